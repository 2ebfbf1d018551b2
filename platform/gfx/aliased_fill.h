#pragma once
// A closed figure of straight sides filled aliased and even-odd as Cairo's
// aliased rasteriser fills it: on each row, the pixels from where one edge
// crosses the row's sample line to where the next one does, both rounded as
// Cairo rounds them, a stretch going on over a gap of no more than a pixel.
// Cairo's way to the same pixels (a polygon, its scan conversion, a span at a
// time) costs it far more for a turned sky or ground.
#include "platform/gfx/cairo_fixed.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace platform::gfx {

class AliasedFill {
 public:
  struct Point {
    cairo_fixed::Fixed x, y;  // Cairo's 256ths of a pixel
  };
  // The figure's corners, closed back to the first.
  void set(const Point* corners, std::size_t count);
  // The rows [firstRow, endRow) it can fill.
  long firstRow() const { return first_; }
  long endRow() const { return end_; }
  // The row's stretches [from, to), left to right. Rows asked for one after
  // another are cheapest: each edge's crossing is stepped from the last row's.
  const std::vector<std::pair<long, long>>& row(long y);

 private:
  struct Edge {
    cairo_fixed::Fixed px, py, qx, qy;  // from top to bottom
    // Where it crosses the sample line of row `at`, in 256ths and the
    // remainder over its height, and the step from one row to the next.
    long at;
    cairo_fixed::Fixed x, remainder, step, stepRemainder;
  };
  std::vector<Edge> edges_;
  std::vector<long> crossings_;
  std::vector<std::pair<long, long>> spans_;
  long first_ = 0, end_ = 0;
};

}  // namespace platform::gfx
