#pragma once
// The back-end interface: Graphics hands every call to its canvas, which turns
// it into pixels (CairoCanvas), a log entry (RecordingCanvas), or both.
#include "platform/gfx/draw_call.h"

#include <memory>

namespace platform::gfx {

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Draws (or logs) the call and returns the back end's status. A call that
  // already failed in the front end is only logged.
  virtual Status submit(const DrawCall& call) = 0;
  // Whether state calls (clips, containers, transforms, measures) are wanted.
  virtual bool wantsStateCalls() const { return false; }
};

// The canvas a surface's mode asks for.
std::unique_ptr<Canvas> makeCanvas(Surface& surface);

}  // namespace platform::gfx
