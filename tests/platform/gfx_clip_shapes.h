#pragma once
// Clips the drawing-layer tests draw across: the map's outlines as the
// navigation display makes them, a rectangle, a slanted polygon.
#include "platform/gfx/draw_call.h"
#include "platform/gfx/path_data.h"

#include <cmath>
#include <vector>

namespace gfxtest {

using namespace platform::gfx;

constexpr int kWidth = 256, kHeight = 200;

inline PathData polygonOf(const std::vector<PointD>& points) {
  PathData p;
  for (const PointD& q : points) {
    if (p.empty()) p.moveTo(q);
    else p.lineTo(q);
  }
  p.close();
  return p;
}

// The map's outline in ARC: a 180-gon cut by the convex outline of the plan, as the display builds it.
inline PathData arcOutline() {
  std::vector<PointD> shape;
  for (int i = 0; i < 180; ++i) {
    const double a = 2 * M_PI * i / 180;
    shape.push_back({128 + 150 * std::sin(a), 185 - 150 * std::cos(a)});
  }
  const std::vector<PointD> plan{{8.3, 20.6}, {247.7, 20.6}, {247.7, 150.2}, {128, 196.5}, {8.3, 150.2}};
  for (std::size_t k = 0; k < plan.size(); ++k) {
    const PointD a = plan[k], b = plan[(k + 1) % plan.size()];
    auto side = [&](PointD p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    std::vector<PointD> kept;
    for (std::size_t i = 0; i < shape.size(); ++i) {
      const PointD p = shape[i], q = shape[(i + 1) % shape.size()];
      if (side(p) >= 0) kept.push_back(p);
      if ((side(p) >= 0) != (side(q) >= 0)) {
        const double t = side(p) / (side(p) - side(q));
        kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    shape = std::move(kept);
  }
  return polygonOf(shape);
}

// The compass's circle in ROSE and PLAN: an ellipse of cubic curves.
inline PathData roseCircle() {
  PathData p;
  appendArc(p, RectF{38.5f, 10.25f, 180, 180}, 0, 360, false);
  p.close();
  return p;
}

struct ClipCase {
  const char* name;
  std::vector<PathData> shapes;
};

inline std::vector<ClipCase> clipCases() {
  return {
      {"whole-pixel rectangle", {polygonOf({{40, 30}, {200, 30}, {200, 150}, {40, 150}})}},
      {"fractional rectangle", {polygonOf({{40.5, 30.25}, {199.5, 30.25}, {199.5, 150.75}, {40.5, 150.75}})}},
      {"ARC map outline", {arcOutline()}},
      {"ROSE circle", {roseCircle()}},
      {"slanted polygon", {polygonOf({{30.2, 60.7}, {150.9, 12.3}, {230.4, 120.6}, {90.1, 185.5}})}},
      {"circle within a rectangle", {roseCircle(), polygonOf({{20, 50.5}, {240, 50.5}, {240, 120}, {20, 120}})}},
  };
}

}  // namespace gfxtest
