/*
 * Turns a polygon into horizontal spans, one pixel row at a time, by the even-odd rule. set()
 * loads the edges and the row range, then row() intersects them with one sample line. Asking for
 * rows in ascending order lets each edge step instead of divide. The returned spans are
 * overwritten by the next row() call.
 */
#include "platform/gfx/aliased_fill.h"

#include <algorithm>
#include <climits>

namespace platform::gfx {

using namespace cairo_fixed;

void AliasedFill::set(const Point* corners, std::size_t count) {
  edges_.clear();
  first_ = LONG_MAX, end_ = LONG_MIN;
  for (std::size_t i = 0; i < count; ++i) {
    Point a = corners[i], b = corners[(i + 1) % count];
    if (a.y == b.y) continue;  // a level edge crosses no sample line
    // Pointing edges towards larger y keeps height positive in row().
    if (a.y > b.y) std::swap(a, b);
    edges_.push_back({a.x, a.y, b.x, b.y, LONG_MIN, 0, 0, 0, 0});
    first_ = std::min(first_, static_cast<long>(rounded(a.y)));
    end_ = std::max(end_, static_cast<long>(rounded(b.y)));
  }
  if (edges_.empty()) first_ = end_ = 0;
}

const std::vector<std::pair<long, long>>& AliasedFill::row(long y) {
  spans_.clear();
  crossings_.clear();
  // The row's sample line, as the aliased rasteriser places it.
  const Fixed sample = static_cast<Fixed>(y) * kOne + kHalf;
  for (Edge& e : edges_) {
    // Counting the upper end but not the lower makes two edges meeting midway down a side cross
    // once, not twice.
    if (rounded(e.py) > y || rounded(e.qy) <= y) continue;
    const Fixed height = e.qy - e.py, run = e.qx - e.px;
    if (e.at + 1 == y) {
      // Stepped from the row before with its remainder: the same as dividing it out anew.
      e.x += e.step;
      e.remainder += e.stepRemainder;
      // One carry is enough, both remainders being below height: with height 3, 2 + 2 = 4 moves x
      // by one and leaves 1.
      if (e.remainder >= height) ++e.x, e.remainder -= height;
    } else if (e.at != y) {
      const Fixed along = (sample - e.py) * run, x = floorDiv(along, height);
      e.x = e.px + x, e.remainder = along - x * height;
      e.step = floorDiv(kOne * run, height), e.stepRemainder = kOne * run - e.step * height;
    }
    e.at = y;
    crossings_.push_back(static_cast<long>(rounded(e.x)));
  }
  if (crossings_.size() == 2) {
    if (crossings_[1] < crossings_[0]) std::swap(crossings_[0], crossings_[1]);
  } else {
    std::sort(crossings_.begin(), crossings_.end());
  }
  long start = LONG_MIN;
  bool inside = false;
  for (std::size_t i = 0; i < crossings_.size(); ++i) {
    const long x = crossings_[i];
    inside = !inside;
    if (!inside) {
      // Crossings 2, 5, 6, 9 give the single span 2 to 9, because a gap of at most one pixel is
      // bridged.
      if (i + 1 < crossings_.size() && crossings_[i + 1] <= x + 1) continue;
      if (start < x) spans_.push_back({start, x});
      start = LONG_MIN;
    } else if (start == LONG_MIN) {
      start = x;
    }
  }
  return spans_;
}

}  // namespace platform::gfx
