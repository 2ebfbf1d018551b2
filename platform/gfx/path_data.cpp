/*
 * Builds rectangles and elliptical arcs as path elements, maps them through affine transforms and
 * measures their bounds. Arcs turn geometric angles into ellipse parameters, then emit one cubic
 * per quarter turn or less; a whole ellipse from angle 0 takes its sines and cosines from a table
 * kept after first use. The table and the general construction must stay in step, since both
 * describe the same curve.
 */
#include "platform/gfx/path_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::gfx {
namespace {

constexpr double kPi = std::numbers::pi;

double parametric(double rx, double ry, double angleRad) {
  return std::atan2(rx * std::sin(angleRad), ry * std::cos(angleRad));
}

PointD cubicPoint(PointD a, PointD b, PointD c, PointD d, double t) {
  double u = 1 - t;
  double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
  return {w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x, w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y};
}

// The quarter turns of a whole ellipse from angle 0, worked out once as the
// general arc below works them out, to the last bit.
struct QuarterTurns {
  // Five entries for four quarters, so quarter i can read both of its ends, i and i + 1.
  double cosT[5], sinT[5], k;
};

const QuarterTurns& quarterTurns() {
  static const QuarterTurns q = [] {
    QuarterTurns r{};
    const double dt = 2 * kPi, step = dt / 4;
    r.k = 4.0 / 3.0 * std::tan(step / 4.0);
    double t = 0;
    r.cosT[0] = std::cos(t);
    r.sinT[0] = std::sin(t);
    for (int i = 0; i < 4; ++i) {
      const double tn = i == 3 ? 0 + dt : t + step;
      r.cosT[i + 1] = std::cos(tn);
      r.sinT[i + 1] = std::sin(tn);
      t = tn;
    }
    return r;
  }();
  return q;
}

}  // namespace

PathData PathData::transformed(const Affine& m) const {
  PathData out;
  out.elements.reserve(elements.size());
  for (const PathElement& e : elements) {
    PathElement t = e;
    // Slots the element's kind does not use are mapped too, so their contents mean nothing
    // afterwards.
    for (PointD& p : t.p) p = m.apply(p);
    out.elements.push_back(t);
  }
  return out;
}

void BoundsD::add(PointD p) {
  if (!valid) {
    minX = maxX = p.x;
    minY = maxY = p.y;
    valid = true;
    return;
  }
  minX = std::min(minX, p.x);
  minY = std::min(minY, p.y);
  maxX = std::max(maxX, p.x);
  maxY = std::max(maxY, p.y);
}

void BoundsD::add(const BoundsD& b) {
  // An unset box still holds zeros; merging it would pull the origin into the result.
  if (!b.valid) return;
  add(PointD{b.minX, b.minY});
  add(PointD{b.maxX, b.maxY});
}

void BoundsD::inflate(double d) {
  if (!valid) return;
  minX -= d;
  minY -= d;
  maxX += d;
  maxY += d;
}

PathData rectPath(const RectF& r) {
  PathData p;
  appendRectangle(p, r);
  return p;
}

void appendRectangle(PathData& p, const RectF& r) {
  p.moveTo({r.x, r.y});
  p.lineTo({double(r.x) + r.width, r.y});
  p.lineTo({double(r.x) + r.width, double(r.y) + r.height});
  p.lineTo({r.x, double(r.y) + r.height});
  p.close();
}

BoundsD pathBounds(const PathData& path) {
  BoundsD b;
  PointD current{};
  for (const PathElement& e : path.elements) {
    switch (e.kind) {
      case PathElement::Kind::move:
      case PathElement::Kind::line:
        b.add(e.p[0]);
        current = e.p[0];
        break;
      case PathElement::Kind::cubic:
        // Sampling is tight to a small fraction of a pixel for arc segments of
        // a quarter turn or less, which is all the layer produces.
        for (int i = 1; i <= 16; ++i) b.add(cubicPoint(current, e.p[0], e.p[1], e.p[2], i / 16.0));
        current = e.p[2];
        break;
      // The current point stays put here, which suits figures that open with a move, as the
      // builders here make them after a close.
      case PathElement::Kind::close:
        break;
    }
  }
  return b;
}

// Uses the same centre, radii and angle conversion as appendArc, so the point matches where an arc
// at that angle starts.
PointD arcPoint(const RectF& rect, double angleDeg) {
  double rx = rect.width / 2.0, ry = rect.height / 2.0;
  double cx = rect.x + rx, cy = rect.y + ry;
  double t = parametric(rx, ry, angleDeg * kPi / 180.0);
  return {cx + rx * std::cos(t), cy + ry * std::sin(t)};
}

void appendArc(PathData& path, const RectF& rect, double startDeg, double sweepDeg, bool connect) {
  double rx = rect.width / 2.0, ry = rect.height / 2.0;
  double cx = rect.x + rx, cy = rect.y + ry;
  if (startDeg == 0 && sweepDeg >= 360.0 && ry > 0) {
    // A whole ellipse from angle 0 (the symbols' circles): the points the general
    // construction below finds for it (its start angle is 0 then), without the trigonometry.
    const QuarterTurns& q = quarterTurns();
    auto at = [&](int i) { return PointD{cx + rx * q.cosT[i], cy + ry * q.sinT[i]}; };
    auto tangent = [&](int i) { return PointD{-rx * q.sinT[i], ry * q.cosT[i]}; };
    if (connect && !path.empty() && path.elements.back().kind != PathElement::Kind::close)
      path.lineTo(at(0));
    else
      path.moveTo(at(0));
    for (int i = 0; i < 4; ++i) {
      const PointD p0 = at(i), p3 = at(i + 1), d0 = tangent(i), d3 = tangent(i + 1);
      path.cubicTo({p0.x + q.k * d0.x, p0.y + q.k * d0.y}, {p3.x - q.k * d3.x, p3.y - q.k * d3.y}, p3);
    }
    return;
  }
  double t0 = parametric(rx, ry, startDeg * kPi / 180.0);
  double dt;
  if (std::fabs(sweepDeg) >= 360.0) {
    dt = sweepDeg > 0 ? 2 * kPi : -2 * kPi;
  } else {
    // atan2 wraps its result to half a turn either way, so the difference may have the wrong sign
    // and is brought back to the sweep's. On a circle, start 90 and sweep 180 give t1 = -90
    // degrees and dt = -180, which the loop turns into 180.
    double t1 = parametric(rx, ry, (startDeg + sweepDeg) * kPi / 180.0);
    dt = t1 - t0;
    if (sweepDeg > 0) {
      while (dt <= 0) dt += 2 * kPi;
      while (dt > 2 * kPi) dt -= 2 * kPi;
    } else if (sweepDeg < 0) {
      while (dt >= 0) dt -= 2 * kPi;
      while (dt < -2 * kPi) dt += 2 * kPi;
    } else {
      dt = 0;
    }
    // A tiny sweep can land exactly on the start point after rounding and be
    // pushed a whole turn by the loops above; keep it tiny.
    if (std::fabs(dt) > 2 * kPi - 1e-9 && std::fabs(sweepDeg) < 359.0) dt = 0;
  }
  auto at = [&](double t) { return PointD{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };
  auto tangent = [&](double t) { return PointD{-rx * std::sin(t), ry * std::cos(t)}; };

  PointD start = at(t0);
  if (connect && !path.empty() && path.elements.back().kind != PathElement::Kind::close)
    path.lineTo(start);
  else
    path.moveTo(start);
  // A zero sweep still leaves its start point in the path, which Path::addArc relies on when it
  // reads the first element.
  if (dt == 0) return;

  // The small subtraction stops rounding from adding a segment to an exact multiple of a quarter:
  // 180 degrees gives 2, 100 degrees also 2. The minimum of 1 keeps the division below from
  // dividing by zero.
  int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(dt) / (kPi / 2) - 1e-9)));
  double step = dt / segments;
  // Length of the control handles relative to the tangent, about 0.5523 for a quarter turn. It
  // takes the sign of step, so a negative sweep points the handles backwards.
  double k = 4.0 / 3.0 * std::tan(step / 4.0);
  double t = t0;
  for (int i = 0; i < segments; ++i) {
    // The last end is computed from t0 directly, so rounding from repeated steps does not build up
    // in it.
    double tn = (i == segments - 1) ? t0 + dt : t + step;
    PointD p0 = at(t), p3 = at(tn);
    PointD d0 = tangent(t), d3 = tangent(tn);
    path.cubicTo({p0.x + k * d0.x, p0.y + k * d0.y}, {p3.x - k * d3.x, p3.y - k * d3.y}, p3);
    t = tn;
  }
}

}  // namespace platform::gfx
