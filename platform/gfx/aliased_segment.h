#pragma once
// One straight segment with flat ends stroked aliased, pixel for pixel as
// Cairo strokes it: the quadrilateral its stroker makes (the end points and
// the half-width offset each rounded to Cairo's 1/256 pixel), filled as its
// aliased rasteriser fills, sampling each row just above the pixel centres.
// A route leg drawn this way costs a few rows of stores instead of Cairo's
// setting up of a stroke, a polygon and a composite.
#include "platform/gfx/geometry.h"

#include <cairo.h>

namespace platform::gfx {

class AliasedSegment {
 public:
  // The segment a -> b in user units under Cairo's matrix `m`, `width` wide in
  // user units; false when Cairo would draw nothing or it lies too far out to tell.
  bool set(const cairo_matrix_t& m, PointD a, PointD b, double width);
  // The rows [first, end) it may cover.
  long firstRow() const { return firstRow_; }
  long endRow() const { return endRow_; }
  // The covered pixels [from, to) of row y; false when none.
  bool row(long y, long& from, long& to) const;

 private:
  struct Corner {
    long long x = 0, y = 0;  // in 1/256 pixel
  };
  Corner corner_[4];
  long firstRow_ = 0, endRow_ = 0;
};

}  // namespace platform::gfx
