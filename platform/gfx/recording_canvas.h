#pragma once
// Logs every call into the surface's recorder, with device and layout
// coordinates worked out from the call's matrix.
#include "platform/gfx/canvas.h"
#include "platform/gfx/recorder.h"

namespace platform::gfx {

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(Surface& surface) : surface_(surface) {}
  Status submit(const DrawCall& call) override {
    log(call, call.status);
    return call.status;
  }
  bool wantsStateCalls() const override { return surface_.recorder() && surface_.recorder()->verbose(); }

  void log(const DrawCall& call, Status status);
  static DrawRecord buildRecord(const DrawCall& call, Status status);

 private:
  Surface& surface_;
};

}  // namespace platform::gfx
