#pragma once
// Draws through one canvas and logs through another, with the pixel back
// end's status in the log.
#include "platform/gfx/canvas.h"
#include "platform/gfx/cairo_canvas.h"
#include "platform/gfx/recording_canvas.h"

namespace platform::gfx {

class TeeCanvas : public Canvas {
 public:
  explicit TeeCanvas(Surface& surface) : pixels_(surface), log_(surface) {}
  Status submit(const DrawCall& call) override {
    Status s = pixels_.submit(call);
    log_.log(call, s);
    return s;
  }
  bool wantsStateCalls() const override { return log_.wantsStateCalls(); }

 private:
  CairoCanvas pixels_;
  RecordingCanvas log_;
};

}  // namespace platform::gfx
