/*
 * Picks the back end from the surface's mode; a logging mode without a recorder breaks out of the
 * switch to the plain CairoCanvas, so the caller still gets a canvas.
 */
#include "platform/gfx/canvas.h"

#include "platform/gfx/cairo_canvas.h"
#include "platform/gfx/recording_canvas.h"
#include "platform/gfx/tee_canvas.h"

namespace platform::gfx {

std::unique_ptr<Canvas> makeCanvas(Surface& surface) {
  switch (surface.mode()) {
    case CanvasMode::record:
      if (surface.recorder()) return std::make_unique<RecordingCanvas>(surface);
      break;
    case CanvasMode::both:
      if (surface.recorder()) return std::make_unique<TeeCanvas>(surface);
      break;
    case CanvasMode::pixels:
      break;
  }
  return std::make_unique<CairoCanvas>(surface);
}

}  // namespace platform::gfx
