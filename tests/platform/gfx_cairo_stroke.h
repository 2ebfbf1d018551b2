#pragma once
// Cairo's own stroke of a figure, set up as the canvas sets Cairo up to
// stroke (flat ends, miters to ten half-widths, the half-pixel shift), for
// the tests that hold strokes drawn in place to it.
#include "platform/gfx/clip_spans.h"
#include "platform/gfx/draw_call.h"
#include "platform/gfx/path_data.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/surface.h"

#include <cairo.h>

#include <cstring>
#include <functional>
#include <utility>

namespace gfxtest {

using namespace platform::gfx;

// The figure the callback adds to `cr`, stroked `width` world units wide under `m` and the clip.
inline void strokeByCairo(Surface& picture, const Affine& m, double width, bool smoothed, const DeviceClip& clip,
                        Argb colour, const std::function<void(cairo_t*)>& figure) {
  cairo_t* cr = cairo_create(picture.cairoSurface());
  clipToDevice(cr, clip);
  const cairo_matrix_t cm{m.m11, m.m12, m.m21, m.m22, m.dx + 0.5, m.dy + 0.5};
  cairo_set_matrix(cr, &cm);
  cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0, 1);
  cairo_set_antialias(cr, smoothed ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, 10.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  figure(cr);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_flush(picture.cairoSurface());
}

// The canvas's call to stroke the figure with the pen under `m` and the clip.
inline DrawCall strokeCall(RecordOp op, const Pen& pen, double width, PathData figure, const Affine& m,
                           const DeviceClip& clip, bool smoothed) {
  DrawCall call;
  call.op = op;
  call.stroke = true;
  call.pen = &pen;
  call.penWorldWidth = width;
  call.world = std::move(figure);
  call.matrix = m;
  call.clip = clip;
  call.smoothing = smoothed ? Smoothing::antiAlias : Smoothing::none;
  return call;
}

// Every pixel of a 32-bit picture set to the colour, Cairo told.
inline void fillPicture(Surface& s, Argb colour) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) std::memcpy(s.data() + y * s.stride() + 4 * x, &colour, 4);
  cairo_surface_mark_dirty(s.cairoSurface());
}

}  // namespace gfxtest
