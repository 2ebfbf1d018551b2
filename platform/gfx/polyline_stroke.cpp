#include "platform/gfx/polyline_stroke.h"

#include "platform/gfx/opaque_blend.h"
#include "platform/gfx/row_area.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace platform::gfx {

using namespace cairo_fixed;

namespace {

// Below this a band of a row is too thin to matter, and two crossings are one.
constexpr double kTiny = 1e-9;
// A band whose edges cross is halved this often at most, then taken as it is.
constexpr int kMostHalvings = 4;
// Stretches of a row this close are summed as one.
constexpr int kRunGap = 8;

// The sign of the turn from (ax, ay) to (bx, by), as Cairo's stroker compares slopes.
int turnSign(double ax, double ay, double bx, double by) {
  const double c = ax * by - bx * ay;
  return c > 0 ? 1 : c < 0 ? -1 : 0;
}

}  // namespace

bool PolylineStroke::begin(const cairo_matrix_t& m, double width, double miterLimit) {
  matrix_ = m;
  inverse_ = m;
  half_ = width / 2;
  miterLimit_ = miterLimit;
  edges_.clear();
  minX_ = minY_ = LLONG_MAX;
  maxX_ = maxY_ = LLONG_MIN;
  failed_ = !(half_ > 0) || !std::isfinite(half_) || cairo_matrix_invert(&inverse_) != CAIRO_STATUS_SUCCESS;
  return !failed_;
}

// Cairo's comparison of two slopes: which way the second turns from the
// first, a slope turned straight back counted by the first's direction.
int PolylineStroke::slopeCompare(Fixed adx, Fixed ady, Fixed bdx, Fixed bdy) {
  const Fixed l = ady * bdx, r = bdy * adx;
  if (l != r) return l < r ? -1 : 1;
  if ((adx ^ bdx) < 0 || (ady ^ bdy) < 0) return adx > 0 || (adx == 0 && ady < 0) ? 1 : -1;
  return 0;
}

void PolylineStroke::addEdge(Point a, Point b) {
  minX_ = std::min(minX_, a.x), maxX_ = std::max(maxX_, a.x);
  minY_ = std::min(minY_, a.y), maxY_ = std::max(maxY_, a.y);
  if (a.y == b.y) return;
  const int dir = b.y > a.y ? 1 : -1;
  if (dir < 0) std::swap(a, b);
  edges_.push_back({a.x, a.y, b.x, b.y, dir, pixelsOf(a.y), pixelsOf(b.y), pixelsOf(a.x),
                    static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y)});
}

// The outline as Cairo's stroker draws it round an open figure: along the
// counter-clockwise side of every segment and back along the clockwise side,
// the ends flat. At a join, the outer side runs straight on to the miter's
// point (or is cut across from face to face, a bevel), the inner side goes
// in to the vertex and out to the next face.
bool PolylineStroke::addFigure(const PointD* points, std::size_t count, bool closed) {
  if (failed_ || closed) return failed_ = true, false;  // a closed figure's joins round its start are Cairo's to draw
  std::vector<Point>& ccw = ccw_;
  std::vector<Point>& cw = cw_;
  ccw.clear(), cw.clear();
  struct Face {
    Fixed dx, dy, ox, oy;  // the segment's slope and its offset to the counter-clockwise side
    double ux, uy;         // its direction on the device
  };
  Face current{};
  bool started = false;
  Point at{};
  for (std::size_t i = 0; i < count; ++i) {
    double x = points[i].x, y = points[i].y;
    cairo_matrix_transform_point(&matrix_, &x, &y);
    if (!(std::fabs(x) < kMaxPixels && std::fabs(y) < kMaxPixels)) return failed_ = true, false;
    const Point p{fixedOf(x), fixedOf(y)};
    if (i == 0 || p == at) {  // a segment of no length is passed over
      at = p;
      continue;
    }
    Face start{p.x - at.x, p.y - at.y, 0, 0, 0, 0};
    if (!strokeFace(matrix_, inverse_, start.dx, start.dy, half_, start.ox, start.oy, start.ux, start.uy))
      return failed_ = true, false;
    const Point startCcw{at.x + start.ox, at.y + start.oy}, startCw{at.x - start.ox, at.y - start.oy};
    if (!started) {
      started = true;
      cw.push_back(startCw), ccw.push_back(startCcw);
    } else if (const int turn = slopeCompare(current.dx, current.dy, start.dx, start.dy); turn != 0) {
      const bool clockwise = turn < 0;
      const Point inCcw{at.x + current.ox, at.y + current.oy}, inCw{at.x - current.ox, at.y - current.oy};
      if (!(inCcw == startCcw && inCw == startCw)) {
        std::vector<Point>& outer = clockwise ? cw : ccw;
        const Point in = clockwise ? inCw : inCcw, out = clockwise ? startCw : startCcw;
        bool mitered = false;
        const double dot = current.ux * start.ux + current.uy * start.uy;
        if (2 <= miterLimit_ * miterLimit_ * (1 + dot)) {
          // Where the two outer edges meet, worked out as Cairo's stroker works it out.
          const double x1 = pixelsOf(in.x), y1 = pixelsOf(in.y), x2 = pixelsOf(out.x), y2 = pixelsOf(out.y);
          const double dx1 = current.ux, dy1 = current.uy, dx2 = start.ux, dy2 = start.uy;
          const double my = ((x2 - x1) * dy1 * dy2 - y2 * dx2 * dy1 + y1 * dx1 * dy2) / (dx1 * dy2 - dx2 * dy1);
          const double mx = std::fabs(dy1) >= std::fabs(dy2) ? (my - y1) * dx1 / dy1 + x1 : (my - y2) * dx2 / dy2 + x2;
          const double ix = pixelsOf(at.x), iy = pixelsOf(at.y);
          if (std::fabs(mx) < kMaxPixels && std::fabs(my) < kMaxPixels &&
              turnSign(x1 - ix, y1 - iy, mx - ix, my - iy) != turnSign(x2 - ix, y2 - iy, mx - ix, my - iy)) {
            outer.back() = {fixedOf(mx), fixedOf(my)};
            mitered = true;
          }
        }
        if (!mitered) outer.push_back(out);
        std::vector<Point>& inner = clockwise ? ccw : cw;
        inner.push_back(at);
        inner.push_back(clockwise ? startCcw : startCw);
      }
    }
    current = start;
    at = p;
    cw.push_back({p.x - start.ox, p.y - start.oy}), ccw.push_back({p.x + start.ox, p.y + start.oy});
  }
  if (!started) return true;
  // One loop: out along one side, back along the other.
  ccw.insert(ccw.end(), cw.rbegin(), cw.rend());
  for (std::size_t i = 0; i < ccw.size(); ++i) addEdge(ccw[i], ccw[(i + 1) % ccw.size()]);
  return true;
}

bool PolylineStroke::render(bool smoothed, long width, long height, Stamp& out, long& left, long& top) {
  if (failed_ || edges_.empty()) return false;
  // Only the part inside the picture is made: rows above it are not sampled
  // (an edge entering a row is placed on it from its own line), nor pixels
  // beside it, as Cairo clips its outline's edges to the picture.
  const long x0 = std::max(0L, static_cast<long>(floorDiv(minX_, kOne)));
  const long y0 = std::max(0L, static_cast<long>(floorDiv(minY_, kOne)));
  const long x1 = std::min(width, static_cast<long>(floorDiv(maxX_ + kOne - 1, kOne)) + 1);
  const long y1 = std::min(height, static_cast<long>(floorDiv(maxY_ + kOne - 1, kOne)) + 1);
  if (x0 >= x1 || y0 >= y1 || x1 - x0 > UINT16_MAX || y1 - y0 > UINT16_MAX) return false;
  std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.py < b.py; });
  left = x0, top = y0;
  rowLeft_ = x0;
  out.state = Stamp::State::made;
  out.x = out.y = 0;
  out.width = static_cast<int>(x1 - x0), out.height = static_cast<int>(y1 - y0);
  out.runs.clear();
  out.coverage.clear();
  active_.clear();
  if (smoothed) renderSmoothed(y0, y1, out);
  else renderAliased(y0, y1, out);
  out.coverage.insert(out.coverage.end(), kCoveragePad, 0);
  return !out.runs.empty();
}

void PolylineStroke::addCoveredRun(long row, int from, int to, Stamp& out) {
  out.runs.push_back({static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(from),
                      static_cast<std::uint16_t>(to - from), static_cast<std::uint32_t>(out.coverage.size())});
  out.coverage.insert(out.coverage.end(), static_cast<std::size_t>(to - from), 255);
}

// Each row sampled on one line, as Cairo's aliased rasteriser samples it: the
// pixels from an edge where the winding leaves zero to the one where it comes
// back, a stretch going on over a gap of no more than one pixel.
void PolylineStroke::renderAliased(long top, long bottom, Stamp& out) {
  std::vector<Sampled>& active = sampled_;
  active.clear();
  std::size_t next = 0;
  for (long y = top; y < bottom; ++y) {
    // Each edge's crossing of the row's sample line, stepped from the row
    // before with its remainder: the same as dividing it out anew.
    for (Sampled& s : active) {
      s.x += s.step;
      s.remainder += s.stepRemainder;
      if (s.remainder >= s.height) ++s.x, s.remainder -= s.height;
    }
    const Fixed sample = static_cast<Fixed>(y) * kOne + kHalf;
    for (; next < edges_.size() && rounded(edges_[next].py) <= y; ++next) {
      const Edge& e = edges_[next];
      if (rounded(e.qy) <= y) continue;
      const Fixed height = e.qy - e.py, run = e.qx - e.px, along = (sample - e.py) * run;
      const Fixed x = floorDiv(along, height), step = floorDiv(kOne * run, height);
      active.push_back({&e, e.px + x, along - x * height, step, kOne * run - step * height, height});
    }
    std::erase_if(active, [&](const Sampled& s) { return rounded(s.edge->qy) <= y; });
    // Left to right, edges at one crossing kept in their order (a few at a time).
    for (std::size_t i = 1; i < active.size(); ++i)
      for (std::size_t j = i; j > 0 && active[j].x < active[j - 1].x; --j) std::swap(active[j], active[j - 1]);
    int winding = 0;
    long start = LONG_MIN;
    for (std::size_t i = 0; i < active.size(); ++i) {
      const long x = static_cast<long>(rounded(active[i].x));
      winding += active[i].edge->dir;
      if (winding == 0) {
        if (i + 1 < active.size() && static_cast<long>(rounded(active[i + 1].x)) <= x + 1) continue;
        const long from = std::max(start, rowLeft_), to = std::min<long>(x, rowLeft_ + out.width);
        if (start != LONG_MIN && from < to)
          addCoveredRun(y - top, static_cast<int>(from - rowLeft_), static_cast<int>(to - rowLeft_), out);
        start = LONG_MIN;
      } else if (start == LONG_MIN) {
        start = x;
      }
    }
  }
}

// One band of the current row whose edges neither start nor end inside it:
// the edges across it left to right, each pair that opens and closes a
// stretch of non-zero winding adding its area.
void PolylineStroke::subBand(double ya, double yb, int depth) {
  std::vector<Crossing>& c = crossings_;
  c.clear();
  for (const Edge* e : active_)
    if (e->top <= ya + kTiny && e->bottom >= yb - kTiny)
      c.push_back({e->xTop + (ya - e->top) * e->dxdy, e->xTop + (yb - e->top) * e->dxdy, e->dir});
  if (c.size() < 2) return;
  std::sort(c.begin(), c.end(), [](const Crossing& l, const Crossing& r) { return l.xa + l.xb < r.xa + r.xb; });
  bool crossed = false;
  for (std::size_t i = 1; i < c.size() && !crossed; ++i)
    crossed = c[i].xa < c[i - 1].xa - kTiny || c[i].xb < c[i - 1].xb - kTiny;
  if (crossed && depth < kMostHalvings) {
    const double mid = 0.5 * (ya + yb);
    subBand(ya, mid, depth + 1);
    subBand(mid, yb, depth + 1);
    return;
  }
  const float d = static_cast<float>(yb - ya);
  const double last = static_cast<double>(row_.size() - 2);
  int winding = 0;
  double opened = 0;
  for (const Crossing& k : c) {
    const int before = winding;
    winding += k.dir;
    if ((before == 0) == (winding == 0)) continue;
    const double lo = std::min(k.xa, k.xb) - static_cast<double>(rowLeft_);
    const double hi = std::max(k.xa, k.xb) - static_cast<double>(rowLeft_);
    const double a = std::clamp(lo, 0.0, last), b = std::clamp(hi, 0.0, last);
    const float sd = before == 0 ? d : -d;
    if (a == lo && b == hi) {
      addEdgeArea(row_.data(), static_cast<float>(a), static_cast<float>(b), sd);
    } else {
      // Beside the picture, the part of the band the edge spends there counts
      // as an edge along the side; inside, as it lies.
      const double span = hi - lo;
      const double cuts[] = {lo, std::clamp(0.0, lo, hi), std::clamp(last, lo, hi), hi};
      for (int i = 0; i < 3; ++i)
        if (cuts[i + 1] > cuts[i] || (span == 0 && i == 0))
          addEdgeArea(row_.data(), static_cast<float>(std::clamp(cuts[i], 0.0, last)),
                      static_cast<float>(std::clamp(cuts[i + 1], 0.0, last)),
                      span > 0 ? static_cast<float>(sd * (cuts[i + 1] - cuts[i]) / span) : sd);
    }
    if (before == 0) opened = a;
    else spans_.push_back({static_cast<int>(opened), static_cast<int>(std::ceil(b))});
  }
}

// Each row's covered areas, band by band between the points where its edges start and end.
void PolylineStroke::renderSmoothed(long top, long bottom, Stamp& out) {
  row_.assign(static_cast<std::size_t>(out.width) + 2, 0.0f);
  std::size_t next = 0;
  for (long y = top; y < bottom; ++y) {
    const double rowTop = static_cast<double>(y), rowBottom = rowTop + 1;
    for (; next < edges_.size() && edges_[next].top < rowBottom; ++next) active_.push_back(&edges_[next]);
    std::erase_if(active_, [&](const Edge* e) { return e->bottom <= rowTop; });
    if (active_.empty()) continue;
    events_.assign({rowTop, rowBottom});
    for (const Edge* e : active_) {
      if (e->top > rowTop && e->top < rowBottom) events_.push_back(e->top);
      if (e->bottom > rowTop && e->bottom < rowBottom) events_.push_back(e->bottom);
    }
    std::sort(events_.begin(), events_.end());
    for (std::size_t i = 1; i < events_.size(); ++i)
      if (events_[i] - events_[i - 1] > kTiny) subBand(events_[i - 1], events_[i], 0);

    // The areas summed along each stretch a pair of edges covers (past one,
    // they add up to nothing), its inked pixels made a run.
    std::sort(spans_.begin(), spans_.end());
    std::size_t k = 0;
    while (k < spans_.size()) {
      const int lo = spans_[k].first;
      int hi = spans_[k].second;
      for (++k; k < spans_.size() && spans_[k].first <= hi + kRunGap; ++k) hi = std::max(hi, spans_[k].second);
      hi = std::min(hi, static_cast<int>(row_.size()) - 1);
      // The stretch's coverage written straight into the stamp, then its
      // cells cleared for the next row: the sum runs from cell to cell.
      const int last = std::min(hi, out.width - 1);
      const std::size_t start = out.coverage.size();
      out.coverage.resize(start + static_cast<std::size_t>(std::max(0, last - lo + 1)));
      std::uint8_t* coverage = out.coverage.data() + start;
      float* cells = row_.data();
      float area = 0;
      for (int x = lo; x <= last; ++x) {
        area += cells[x];
        const float v = area * 255.0f + 0.5f;
        const float low = 0.0f < v ? v : 0.0f;
        coverage[x - lo] = static_cast<std::uint8_t>(low < 255.0f ? low : 255.0f);
      }
      std::fill(cells + lo, cells + hi + 1, 0.0f);
      int from = lo, end = last + 1;
      while (from < end && !coverage[from - lo]) ++from;
      while (end > from && !coverage[end - 1 - lo]) --end;
      if (from >= end) {
        out.coverage.resize(start);
        continue;
      }
      out.runs.push_back({static_cast<std::uint16_t>(y - top), static_cast<std::uint16_t>(from),
                          static_cast<std::uint16_t>(end - from),
                          static_cast<std::uint32_t>(start + static_cast<std::size_t>(from - lo))});
    }
    spans_.clear();
  }
}

}  // namespace platform::gfx
