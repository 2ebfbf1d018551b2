#include "platform/gfx/aliased_segment.h"

#include "platform/gfx/cairo_fixed.h"

#include <algorithm>
#include <cmath>

namespace platform::gfx {

using namespace cairo_fixed;

bool AliasedSegment::set(const cairo_matrix_t& m, PointD a, PointD b, double width) {
  if (!(width > 0) || !std::isfinite(width)) return false;
  double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
  cairo_matrix_transform_point(&m, &x0, &y0);
  cairo_matrix_transform_point(&m, &x1, &y1);
  for (double v : {x0, y0, x1, y1})
    if (!(std::fabs(v) < kMaxPixels)) return false;
  const Fixed ax = fixedOf(x0), ay = fixedOf(y0), bx = fixedOf(x1), by = fixedOf(y1);
  if (ax == bx && ay == by) return false;  // nothing to stroke with flat ends

  // The offset half the width across the segment: square to it in user units, then to the device.
  Fixed ox, oy;
  double ux, uy;
  if (!strokeFace(m, bx - ax, by - ay, width / 2, ox, oy, ux, uy)) return false;
  corner_[0] = {ax + ox, ay + oy};
  corner_[1] = {bx + ox, by + oy};
  corner_[2] = {bx - ox, by - oy};
  corner_[3] = {ax - ox, ay - oy};
  Fixed top = corner_[0].y, bottom = corner_[0].y;
  for (const Fixed& c : {corner_[1].y, corner_[2].y, corner_[3].y}) top = std::min(top, c), bottom = std::max(bottom, c);
  firstRow_ = static_cast<long>(rounded(top));
  endRow_ = static_cast<long>(rounded(bottom));
  return true;
}

bool AliasedSegment::row(long y, long& from, long& to) const {
  // The edges crossing the row's sample line, with their winding; a quadrilateral crosses it twice
  // (or four times where it folds on itself, at no width).
  Cross crosses[4];
  int n = 0;
  const Fixed sample = static_cast<Fixed>(y) * kOne + kHalf;
  for (int k = 0; k < 4; ++k) {
    Fixed px = corner_[k].x, py = corner_[k].y, qx = corner_[(k + 1) % 4].x, qy = corner_[(k + 1) % 4].y;
    int dir = 1;
    if (py == qy) continue;
    if (py > qy) std::swap(px, qx), std::swap(py, qy), dir = -1;
    if (y < rounded(py) || y >= rounded(qy)) continue;
    crosses[n++] = {px + floorDiv((sample - py) * (qx - px), qy - py), dir};
  }
  return covered(crosses, n, from, to);
}

int AliasedSegment::edgesFrom(long y0, Edge* edges) const {
  int count = 0;
  for (int k = 0; k < 4; ++k) {
    Fixed px = corner_[k].x, py = corner_[k].y, qx = corner_[(k + 1) % 4].x, qy = corner_[(k + 1) % 4].y;
    int dir = 1;
    if (py == qy) continue;
    if (py > qy) std::swap(px, qx), std::swap(py, qy), dir = -1;
    Edge& e = edges[count];
    e.start = std::max(y0, static_cast<long>(rounded(py)));
    e.end = static_cast<long>(rounded(qy));
    if (e.start >= e.end) continue;
    e.dir = dir;
    e.x0 = px;
    e.den = qy - py;
    const Fixed num = (static_cast<Fixed>(e.start) * kOne + kHalf - py) * (qx - px);
    e.q = floorDiv(num, e.den);
    e.r = num - e.q * e.den;
    const Fixed step = kOne * (qx - px);
    e.dq = floorDiv(step, e.den);
    e.dr = step - e.dq * e.den;
    ++count;
  }
  return count;
}

bool AliasedSegment::covered(Cross* crosses, int n, long& from, long& to) {
  for (int i = 1; i < n; ++i)  // left to right
    for (int j = i; j > 0 && crosses[j].x < crosses[j - 1].x; --j) std::swap(crosses[j], crosses[j - 1]);
  // Nonzero winding: the pixels between the first crossing in and the last one out.
  long first = 0, last = 0;
  bool any = false;
  int winding = 0;
  for (int i = 0; i + 1 < n; ++i) {
    winding += crosses[i].dir;
    if (winding == 0) continue;
    const long l = static_cast<long>(rounded(crosses[i].x)), r = static_cast<long>(rounded(crosses[i + 1].x));
    if (l >= r) continue;
    if (!any) first = l, any = true;
    last = r;
  }
  if (!any) return false;
  from = first, to = last;
  return true;
}

}  // namespace platform::gfx
