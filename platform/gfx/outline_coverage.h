#pragma once
// A glyph outline's grey coverage, as FreeType's smooth renderer computes it:
// each pixel's covered area, the contours' signed areas added and clamped
// (non-zero fill) or folded (even-odd), its conic and cubic arcs cut into the
// same lines at the same 1/256-pixel points. Without FreeType's small cell
// pool, which has a glyph of some thirty rows walked band by band, each band
// going over the whole outline again. A pixel may differ from FreeType's by a
// level or two of 255: the crossings are worked out in floating point here
// and in fixed point there.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx {

class OutlineCoverage {
 public:
  // What FT_Outline_Get_Bitmap renders for the outline into a grey bitmap of
  // `width` by `height` pixels at `out`, its rows `width` bytes apart, the
  // top one the band from y = height * 64 down; the outline's even-odd flag
  // is its fill rule. Points outside the box are cut off at its sides as
  // FreeType cuts them. False, having left `out` untouched, for an outline
  // FreeType would refuse (a contour's end before its start, or beyond the
  // points, or a cubic control where none may be).
  bool render(const FT_Outline& outline, int width, int height, std::uint8_t* out);

 private:
  void moveTo(long x, long y);
  void lineTo(long x, long y);
  void conicTo(long cx, long cy, long x, long y);
  void cubicTo(long c1x, long c1y, long c2x, long c2y, long x, long y);
  void line(float x0, float y0, float x1, float y1);  // in pixels
  void cells(float x0, float y0, float x1, float y1);  // within the box's sides

  int width_ = 0, height_ = 0;
  long x_ = 0, y_ = 0;         // the pen, in 1/256 pixels
  std::vector<float> cells_;   // per row width_ + 2 signed area steps
};

}  // namespace platform::gfx
