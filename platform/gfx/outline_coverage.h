#pragma once
// A glyph outline's grey coverage, as FreeType's smooth renderer computes it:
// each pixel's covered area, the contours' signed areas added and clamped
// (non-zero fill) or folded (even-odd), its conic and cubic arcs cut into the
// same lines at the same 1/256-pixel points. Without FreeType's small cell
// pool, which has a glyph of some thirty rows walked band by band, each band
// going over the whole outline again. A pixel may differ from FreeType's by a
// level or two of 255: the crossings are worked out in floating point here
// and in fixed point there.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::gfx {

struct OutlinePoint {
  long x, y;  // 26.6, y up
};

struct OutlineShape {
  std::span<const OutlinePoint> points;
  std::span<const char> tags;          // FreeType's: bit 0 on the curve, else bit 1 a cubic's control
  std::span<const short> contourEnds;  // the last point of each contour
  bool evenOdd = false;
};

class OutlineCoverage {
 public:
  // The outline's coverage into `out`, `width` by `height` bytes a row
  // `width` apart, its top row the band from y = height * 64 down. Points
  // outside the box are cut off at its sides as FreeType cuts them. False,
  // having left `out` untouched, for an outline FreeType would refuse
  // (a contour's end before its start, or beyond the points, or a cubic
  // control where none may be).
  bool render(const OutlineShape& shape, int width, int height, std::uint8_t* out);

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
