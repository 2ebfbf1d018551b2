#pragma once
// One straight segment with flat ends stroked aliased, pixel for pixel as
// Cairo strokes it: the quadrilateral its stroker makes (the end points and
// the half-width offset each rounded to Cairo's 1/256 pixel), filled as its
// aliased rasteriser fills, sampling each row just above the pixel centres.
// A route leg drawn this way costs a few rows of stores instead of Cairo's
// setting up of a stroke, a polygon and a composite.
#include "platform/gfx/cairo_fixed.h"
#include "platform/gfx/geometry.h"

#include <cairo.h>

#include <algorithm>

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
  // put(y, from, to) for each covered row of [y0, y1), top to bottom: the
  // pixels row() gives, each edge's crossing stepped exactly from the row
  // above instead of divided anew (a leg across the map has hundreds of rows).
  template <class Put>
  void forEachRow(long y0, long y1, Put&& put) const {
    Edge edges[4];
    const int count = edgesFrom(y0, edges);
    for (long y = y0; y < y1; ++y) {
      Cross crosses[4];
      int n = 0;
      for (int k = 0; k < count; ++k) {
        Edge& e = edges[k];
        if (y < e.start || y >= e.end) continue;
        crosses[n++] = {e.x0 + e.q, e.dir};
        e.q += e.dq, e.r += e.dr;
        if (e.r >= e.den) e.r -= e.den, ++e.q;
      }
      long from, to;
      if (n == 2) {
        // One edge in and one out, as a segment of some width crosses every row.
        const long long l = std::min(crosses[0].x, crosses[1].x), r = std::max(crosses[0].x, crosses[1].x);
        from = static_cast<long>(cairo_fixed::rounded(l)), to = static_cast<long>(cairo_fixed::rounded(r));
        if (from < to) put(y, from, to);
      } else if (covered(crosses, n, from, to)) {
        put(y, from, to);
      }
    }
  }

 private:
  struct Corner {
    long long x = 0, y = 0;  // in 1/256 pixel
  };
  // An edge's crossing of a row's sample line, with its winding.
  struct Cross {
    long long x;
    int dir;
  };
  // A sloping edge from its first row `start` on: its crossing there is
  // x0 + q, the division's remainder r (0 <= r < den); each row down adds
  // dq and dr, carrying into q.
  struct Edge {
    long start, end;
    int dir;
    long long x0, q, r, den, dq, dr;
  };
  int edgesFrom(long y0, Edge* edges) const;
  static bool covered(Cross* crosses, int n, long& from, long& to);
  Corner corner_[4];
  long firstRow_ = 0, endRow_ = 0;
};

}  // namespace platform::gfx
