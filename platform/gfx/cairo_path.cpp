/*
 * Replays a path's elements in order as Cairo path calls; it neither starts a new path nor fills
 * or strokes, so the figures join whatever the context already holds.
 */
#include "platform/gfx/cairo_path.h"

namespace platform::gfx {

void appendPathTo(cairo_t* cr, const PathData& path) {
  for (const PathElement& e : path.elements) {
    switch (e.kind) {
      case PathElement::Kind::move: cairo_move_to(cr, e.p[0].x, e.p[0].y); break;
      case PathElement::Kind::line: cairo_line_to(cr, e.p[0].x, e.p[0].y); break;
      case PathElement::Kind::cubic:
        cairo_curve_to(cr, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y);
        break;
      case PathElement::Kind::close: cairo_close_path(cr); break;
    }
  }
}

}  // namespace platform::gfx
