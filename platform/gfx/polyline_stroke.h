#pragma once
// A stroked open polyline drawn row by row from the outline Cairo's stroker
// makes of it: along both sides of its segments, mitered at the joins (a
// bevel past the miter limit), the ends flat, every point on Cairo's 1/256
// pixel. Where the outline runs over itself (at a join, or where a needle's
// barb is drawn back over its shaft) the edges across a row are paired by
// their winding, so a pixel is covered once, as Cairo's rasterisers cover it.
// - Aliased, a row's pixels are the ones whose sample point lies inside, as
//   Cairo's aliased rasteriser picks them: the same pixels.
// - Smoothed, each pixel's covered area is exact, where Cairo samples fifteen
//   lines a row of a slanted stroke: the two agree to a few levels of 255.
// Cairo's own stroke of a long turned polyline costs it far more.
#include "platform/gfx/cairo_fixed.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/stamp_cache.h"

#include <cairo.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace platform::gfx {

class PolylineStroke {
 public:
  // Starts a stroke `width` user units wide under Cairo's matrix `m`, which
  // must keep the pen round (a turn and an even scale), its miters reaching
  // at most `miterLimit` half-widths.
  bool begin(const cairo_matrix_t& m, double width, double miterLimit);
  // An open figure in user units. False, and the stroke given up, for a
  // closed one or where a point lies too far out to hold.
  bool addFigure(const PointD* points, std::size_t count, bool closed);

  // The stroke's part inside [0, width) x [0, height) as a stamp whose corner
  // is at (left, top), its runs the inked stretches of its rows. False, with
  // nothing made, when no pixel of it is inside.
  bool render(bool smoothed, long width, long height, Stamp& out, long& left, long& top);

 private:
  using Fixed = cairo_fixed::Fixed;
  struct Point {
    Fixed x, y;
    bool operator==(const Point&) const = default;
  };
  struct Edge {
    Fixed px, py, qx, qy;  // from top to bottom
    int dir;
    double top, bottom, xTop, dxdy;  // in pixels
  };
  struct Crossing {
    double xa, xb;
    int dir;
  };
  static int slopeCompare(Fixed adx, Fixed ady, Fixed bdx, Fixed bdy);
  void addEdge(Point a, Point b);
  void renderAliased(long top, long bottom, Stamp& out);
  void renderSmoothed(long top, long bottom, Stamp& out);
  void subBand(double ya, double yb, int depth);
  void addCoveredRun(long row, int from, int to, Stamp& out);  // a run of full coverage

  cairo_matrix_t matrix_{}, inverse_{};
  double half_ = 0, miterLimit_ = 10;
  bool failed_ = false;
  std::vector<Edge> edges_;
  std::vector<Point> ccw_, cw_;  // the outline's two sides, as it is made
  Fixed minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  // Rendering: the edges across the current row, what crosses one band of
  // it, and its area steps with the stretches of cells they cover.
  std::vector<const Edge*> active_;
  std::vector<double> events_;
  std::vector<Crossing> crossings_;
  // An edge across the aliased rows: where it crosses the current row's
  // sample line, in 256ths and the remainder over its height, and the step
  // from one row to the next.
  struct Sampled {
    const Edge* edge;
    Fixed x, remainder, step, stepRemainder, height;
  };
  std::vector<Sampled> sampled_;
  std::vector<float> row_;
  std::vector<std::pair<int, int>> spans_;
  long rowLeft_ = 0;
};

}  // namespace platform::gfx
