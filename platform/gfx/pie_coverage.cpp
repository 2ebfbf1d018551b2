#include "platform/gfx/pie_coverage.h"

#include "platform/gfx/cairo_path.h"
#include "platform/gfx/opaque_blend.h"
#include "platform/gfx/path_data.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>

namespace platform::gfx {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Below this a circle is a few pixels, all of them cut; above it the kept
// coverage would cost more memory than the pie saves.
constexpr double kLeastRadius = 3;
constexpr double kMostRadius = 256;
// Pixels whose centre lies this close to the pie's centre are cut by both radii.
constexpr double kCentreReach = 1.5;
// A stretch of a row outside the wedge shorter than this is blended through, at no coverage.
constexpr long kRunGap = 8;

struct Point {
  double x, y;
};

// One radius of the pie: its direction and its line's reach into a pixel.
struct Radius {
  Point u{};
  double reach = 0;               // the farthest a pixel's corner lies from its centre across the line
  double flat = 0, inverseA = 0;  // the stretch of distances where a pixel's area grows evenly, and its rate
  double inverseCorners = 0;      // 1 / (2ab): the area in a corner grows with its depth squared
  double across = 0, reachAcross = 0;  // where the line crosses a row, x / y, and the reach along the row

  explicit Radius(double radians) : u{std::cos(radians), std::sin(radians)} {
    const double a = std::max(std::fabs(u.x), std::fabs(u.y)), b = std::min(std::fabs(u.x), std::fabs(u.y));
    reach = (a + b) / 2;
    flat = (a - b) / 2;
    inverseA = 1 / a;
    inverseCorners = b > 0 ? 1 / (2 * a * b) : 0;
    if (std::fabs(u.y) >= 1e-12) across = u.x / u.y, reachAcross = std::fabs(reach / u.y);
  }
  // The area of a unit pixel on the inner side of the line, its centre at distance d inside.
  double areaBeside(double d) const {
    if (d >= reach) return 1;
    if (d <= -reach) return 0;
    if (std::fabs(d) <= flat) return 0.5 + d * inverseA;
    const double depth = reach - std::fabs(d);
    const double corner = depth * depth * inverseCorners;
    return d > 0 ? 1 - corner : corner;
  }
  // Whether the pixel centred at (x, y) from the pie's centre lies along the radius, not the line's other half.
  bool ahead(double x, double y) const { return u.x * x + u.y * y > 0; }
};

// The wedge between the two radii, about the pie's centre: a pixel's share of it.
class Wedge {
 public:
  Wedge(double startDeg, double sweepDeg)
      : whole_(std::fabs(sweepDeg) >= 360), within_(std::fabs(sweepDeg) <= 180),
        r0_((sweepDeg < 0 ? startDeg + sweepDeg : startDeg) * kPi / 180),
        r1_((sweepDeg < 0 ? startDeg : startDeg + sweepDeg) * kPi / 180) {
    // How far up and down from the centre the wedge reaches on a unit circle:
    // its radii's ends, and straight up or down where it turns past them.
    low_ = std::min({0.0, r0_.u.y, r1_.u.y});
    high_ = std::max({0.0, r0_.u.y, r1_.u.y});
    const double from = std::fmod(std::fmod(sweepDeg < 0 ? startDeg + sweepDeg : startDeg, 360) + 360, 360);
    const double to = from + std::min(std::fabs(sweepDeg), 360.0);
    auto passes = [&](double degrees) { return (from <= degrees && degrees <= to) || (from <= degrees + 360 && degrees + 360 <= to); };
    if (whole_ || passes(90)) high_ = 1;
    if (whole_ || passes(270)) low_ = -1;
  }
  bool whole() const { return whole_; }
  // The wedge's reach up (negative) and down from the centre, on a circle of radius 1.
  double low() const { return low_; }
  double high() const { return high_; }

  // How far the first radius's line lies from a point on the wedge's side of
  // it, and the second's: both positive inside a wedge of up to half a turn,
  // either of them inside a wider one.
  double side0(double x, double y) const { return r0_.u.x * y - r0_.u.y * x; }
  double side1(double x, double y) const { return x * r1_.u.y - y * r1_.u.x; }
  bool inside(double x, double y) const {
    const bool a = side0(x, y) >= 0, b = side1(x, y) >= 0;
    return within_ ? a && b : a || b;
  }

  // The pixels of the row whose centre lies at height y from the pie's centre,
  // x0 being the first pixel's centre from it, that a radius or the centre
  // reach: up to three index ranges [from, to).
  int reached(double y, double x0, std::pair<long, long>* ranges) const {
    int n = 0;
    auto along = [&](const Radius& r) {
      // Rows the radius does not go into; |u.x * y - u.y * x| < reach on the others.
      if (r.u.y * y < -(r.reach + kCentreReach)) return;
      if (std::fabs(r.u.y) < 1e-12) {
        if (std::fabs(r.u.x * y) < r.reach) ranges[n++] = {LONG_MIN / 2, LONG_MAX / 2};
        return;
      }
      const double at = y * r.across - x0;
      ranges[n++] = {static_cast<long>(std::floor(at - r.reachAcross)), static_cast<long>(std::ceil(at + r.reachAcross)) + 1};
    };
    along(r0_);
    along(r1_);
    if (std::fabs(y) < kCentreReach + 1)
      ranges[n++] = {static_cast<long>(std::floor(-x0 - kCentreReach)) - 1,
                     static_cast<long>(std::ceil(-x0 + kCentreReach)) + 2};
    return n;
  }

  // The share of the pixel centred at (x, y) from the pie's centre inside the wedge.
  double share(double x, double y) const {
    if (x * x + y * y < kCentreReach * kCentreReach) return cutByBoth(x, y);
    const double d0 = side0(x, y), d1 = side1(x, y);
    const bool near0 = std::fabs(d0) < r0_.reach && r0_.ahead(x, y);
    const bool near1 = std::fabs(d1) < r1_.reach && r1_.ahead(x, y);
    if (near0 && near1) {
      // Radii all but one, or a whole turn but a sliver: away from the
      // centre their lines do not cross in the pixel, and the part the
      // other two sides of them share lies far off.
      const double both = r0_.areaBeside(d0) + r1_.areaBeside(d1);
      return within_ ? std::max(0.0, both - 1) : std::min(1.0, both);
    }
    if (near0) return r0_.areaBeside(d0);
    if (near1) return r1_.areaBeside(d1);
    return inside(x, y) ? 1 : 0;
  }

 private:
  // The pixel cut by both lines: its part inside both (a narrow wedge), or
  // all but its part outside both (a wide one).
  double cutByBoth(double x, double y) const {
    Point square[8] = {{x - 0.5, y - 0.5}, {x + 0.5, y - 0.5}, {x + 0.5, y + 0.5}, {x - 0.5, y + 0.5}};
    Point cut[8];
    int n = 4;
    const double sign = within_ ? 1 : -1;
    n = clip(square, n, cut, [&](Point p) { return sign * side0(p.x, p.y); });
    n = clip(cut, n, square, [&](Point p) { return sign * side1(p.x, p.y); });
    double area = 0;
    for (int i = 0; i < n; ++i) {
      const Point& p = square[i];
      const Point& q = square[(i + 1) % n];
      area += p.x * q.y - q.x * p.y;
    }
    area = std::fabs(area) / 2;
    return within_ ? area : 1 - area;
  }

  // A convex polygon's part where f >= 0 (f linear): at most one more corner.
  template <typename F>
  static int clip(const Point* in, int n, Point* out, F f) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const Point& p = in[i];
      const Point& q = in[(i + 1) % n];
      const double fp = f(p), fq = f(q);
      if (fp >= 0) out[m++] = p;
      if ((fp >= 0) != (fq >= 0)) {
        const double t = fp / (fp - fq);
        out[m++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
      }
    }
    return m;
  }

  bool whole_, within_;
  Radius r0_, r1_;
  double low_ = -1, high_ = 1;
};

bool sameCircle(const PieCoverage::Disc& d, const Affine& m, const RectF& rect, double startDeg) {
  return d.made && d.m.m11 == m.m11 && d.m.m22 == m.m22 && d.m.dx == m.dx && d.m.dy == m.dy && d.rect.x == rect.x &&
         d.rect.y == rect.y && d.rect.width == rect.width && d.rect.height == rect.height && d.start == startDeg;
}

}  // namespace

PieCoverage::Disc* PieCoverage::disc(const Affine& m, const RectF& rect, double startDeg) {
  for (Disc& d : kept_)
    if (sameCircle(d, m, rect, startDeg)) return &d;
  Disc& d = kept_[next_];
  next_ = (next_ + 1) % kept_.size();
  d.made = false;
  const double r = m.m11 * rect.width / 2;
  const double cx = m.m11 * (rect.x + rect.width / 2.0) + m.dx + 0.5;
  const double cy = m.m22 * (rect.y + rect.height / 2.0) + m.dy + 0.5;
  d.left = static_cast<long>(std::floor(cx - r)) - 2, d.top = static_cast<long>(std::floor(cy - r)) - 2;
  d.width = static_cast<int>(std::ceil(cx + r) + 2 - static_cast<double>(d.left));
  d.height = static_cast<int>(std::ceil(cy + r) + 2 - static_cast<double>(d.top));
  // The circle filled as the canvas has Cairo fill a shape, from the pie's own start.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, d.width, d.height);
  cairo_t* cr = cairo_create(mask);
  const cairo_matrix_t cm{m.m11, 0, 0, m.m22, m.dx + 0.5 - static_cast<double>(d.left),
                          m.dy + 0.5 - static_cast<double>(d.top)};
  cairo_set_matrix(cr, &cm);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  PathData circle;
  appendArc(circle, rect, startDeg, 360, false);
  circle.close();
  appendPathTo(cr, circle);
  cairo_fill(cr);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  if (drawn) {
    const int stride = cairo_image_surface_get_stride(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const std::size_t pixels = static_cast<std::size_t>(d.width) * d.height;
    d.pie.coverage.resize(pixels);
    d.rows.assign(static_cast<std::size_t>(d.height), {0, 0});
    for (int y = 0; y < d.height; ++y) {
      const unsigned char* row = data + static_cast<long>(y) * stride;
      std::memcpy(d.pie.coverage.data() + static_cast<std::size_t>(y) * d.width, row, d.width);
      int from = 0, to = d.width;
      while (from < to && !row[from]) ++from;
      while (to > from && !row[to - 1]) --to;
      d.rows[y] = {from, to};
    }
    d.m = m, d.rect = rect, d.start = startDeg;
    d.pie.state = Stamp::State::made;
    d.pie.x = d.pie.y = 0;
    d.pie.width = d.width, d.pie.height = d.height;
    d.pieSweep = 0;
    d.made = true;
  }
  cairo_surface_destroy(mask);
  return d.made ? &d : nullptr;
}

const Stamp* PieCoverage::render(const Affine& m, const RectF& rect, double startDeg, double sweepDeg, long& left,
                                 long& top) {
  if (!(sweepDeg != 0) || !std::isfinite(sweepDeg) || !std::isfinite(startDeg) || m.m12 != 0 || m.m21 != 0 ||
      m.m11 != m.m22 || rect.width != rect.height)
    return nullptr;
  const double r = m.m11 * rect.width / 2;
  const double cx = m.m11 * (rect.x + rect.width / 2.0) + m.dx + 0.5;
  const double cy = m.m22 * (rect.y + rect.height / 2.0) + m.dy + 0.5;
  if (!(r >= kLeastRadius && r <= kMostRadius) || !std::isfinite(cx) || !std::isfinite(cy) ||
      std::fabs(cx) > 1e6 || std::fabs(cy) > 1e6)
    return nullptr;
  Disc* d = disc(m, rect, startDeg);
  if (!d) return nullptr;
  left = d->left, top = d->top;
  Stamp& pie = d->pie;
  // A value that stayed where it was (an engine at rest, a frame drawn again) has its pie already cut.
  if (d->pieSweep == sweepDeg) return pie.runs.empty() ? nullptr : &pie;
  d->pieSweep = sweepDeg;
  const Wedge wedge(startDeg, sweepDeg);
  const std::size_t circlePixels = static_cast<std::size_t>(d->width) * d->height;
  pie.coverage.resize(circlePixels);
  pie.coverage.reserve(2 * circlePixels + kCoveragePad);  // the pie's rows never outgrow their circle's
  pie.runs.clear();
  auto run = [&](int y, long from, long to, std::size_t offset) {
    pie.runs.push_back({static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(from),
                        static_cast<std::uint16_t>(to - from), static_cast<std::uint32_t>(offset)});
  };
  // The first pixel's centre, from the pie's centre.
  const double x0 = static_cast<double>(d->left) + 0.5 - cx;
  // Only the rows the wedge reaches: a narrow pie is a few of its circle's.
  const int firstRow = std::max(0, static_cast<int>(std::floor(cy + r * wedge.low() - static_cast<double>(d->top))) - 2);
  const int endRow =
      std::min(d->height, static_cast<int>(std::ceil(cy + r * wedge.high() - static_cast<double>(d->top))) + 3);
  for (int y = firstRow; y < endRow; ++y) {
    const auto [inkFrom, inkTo] = d->rows[static_cast<std::size_t>(y)];
    if (inkFrom >= inkTo) continue;
    const std::size_t rowStart = static_cast<std::size_t>(y) * d->width;
    if (wedge.whole()) {
      run(y, inkFrom, inkTo, rowStart + inkFrom);
      continue;
    }
    const double py = static_cast<double>(d->top + y) + 0.5 - cy;
    std::pair<long, long> ranges[3];
    const int n = wedge.reached(py, x0, ranges);
    // The row's stretch of ink, cut where a radius or the centre reaches it.
    std::pair<long, long> cuts[3];
    int k = 0;
    for (int i = 0; i < n; ++i) {
      const long from = std::max<long>(ranges[i].first, inkFrom), to = std::min<long>(ranges[i].second, inkTo);
      if (from < to) cuts[k++] = {from, to};
    }
    for (int i = 1; i < k; ++i)
      for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    int merged = 0;
    for (int i = 0; i < k; ++i) {
      if (merged && cuts[i].first <= cuts[merged - 1].second)
        cuts[merged - 1].second = std::max(cuts[merged - 1].second, cuts[i].second);
      else
        cuts[merged++] = cuts[i];
    }
    if (merged == 0) {
      // No radius reaches the row: all of its ink is in the wedge or none.
      if (wedge.inside(x0 + static_cast<double>(inkFrom), py)) run(y, inkFrom, inkTo, rowStart + inkFrom);
      continue;
    }
    // The row's pie as one run, or two where the wedge leaves a long
    // stretch out: a run costs its blend a set-up of its own.
    long runFrom = -1;
    std::size_t runOffset = 0;
    auto open = [&](long at) {
      if (runFrom < 0) runFrom = at, runOffset = pie.coverage.size();
    };
    auto close = [&](long at) {
      if (runFrom >= 0 && at > runFrom) run(y, runFrom, at, runOffset);
      runFrom = -1;
    };
    const std::uint8_t* circle = pie.coverage.data() + rowStart;
    long x = inkFrom;
    for (int i = 0; i <= merged; ++i) {
      const long plainTo = i < merged ? cuts[i].first : inkTo;
      // Between the cuts no radius passes: the whole stretch is in the wedge or out of it.
      if (x < plainTo) {
        if (wedge.inside(x0 + static_cast<double>(x), py)) {
          open(x);
          pie.coverage.insert(pie.coverage.end(), circle + x, circle + plainTo);
          circle = pie.coverage.data() + rowStart;
        } else if (runFrom >= 0 && plainTo - x < kRunGap && i < merged) {
          pie.coverage.insert(pie.coverage.end(), static_cast<std::size_t>(plainTo - x), 0);
          circle = pie.coverage.data() + rowStart;
        } else {
          close(x);
        }
        x = plainTo;
      }
      if (i == merged) break;
      open(cuts[i].first);
      const std::size_t at = pie.coverage.size();
      pie.coverage.resize(at + static_cast<std::size_t>(cuts[i].second - cuts[i].first));
      circle = pie.coverage.data() + rowStart;
      std::uint8_t* out = pie.coverage.data() + at - cuts[i].first;
      for (long c = cuts[i].first; c < cuts[i].second; ++c)
        out[c] = static_cast<std::uint8_t>(circle[c] * wedge.share(x0 + static_cast<double>(c), py) + 0.5);
      x = cuts[i].second;
    }
    close(x);
  }
  pie.coverage.insert(pie.coverage.end(), kCoveragePad, 0);
  return pie.runs.empty() ? nullptr : &pie;
}

}  // namespace platform::gfx
