// Whole ellipses, which take a way of their own through the arc builder, come
// out point for point as the general quarter-turn construction gives them:
// four cubics from angle 0, for circles and flat ellipses, anywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/gfx/path_data.h"

namespace {

using namespace platform::gfx;

// The quarter-turn construction, written out for a whole turn from 0.
PathData wholeTurn(const RectF& rect) {
  const double rx = rect.width / 2.0, ry = rect.height / 2.0, cx = rect.x + rx, cy = rect.y + ry;
  const double dt = 2 * std::numbers::pi, step = dt / 4, k = 4.0 / 3.0 * std::tan(step / 4.0);
  auto at = [&](double t) { return PointD{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };
  auto tangent = [&](double t) { return PointD{-rx * std::sin(t), ry * std::cos(t)}; };
  PathData p;
  p.moveTo(at(0));
  double t = 0;
  for (int i = 0; i < 4; ++i) {
    const double tn = i == 3 ? dt : t + step;
    const PointD p0 = at(t), p3 = at(tn), d0 = tangent(t), d3 = tangent(tn);
    p.cubicTo({p0.x + k * d0.x, p0.y + k * d0.y}, {p3.x - k * d3.x, p3.y - k * d3.y}, p3);
    t = tn;
  }
  return p;
}

TEST(GfxPathData, AWholeEllipseIsTheQuarterTurnsToTheLastBit) {
  const RectF rects[] = {{-5, -5, 10, 10}, {100.25f, 37.5f, 13.125f, 13.125f}, {-300, 20, 40, 7.5f}, {0, 0, 0.5f, 900}};
  for (const RectF& r : rects)
    for (double sweep : {360.0, 720.0}) {
      PathData got;
      appendArc(got, r, 0, sweep, false);
      const PathData want = wholeTurn(r);
      ASSERT_EQ(got.elements.size(), want.elements.size());
      for (std::size_t i = 0; i < want.elements.size(); ++i) {
        EXPECT_EQ(got.elements[i].kind, want.elements[i].kind);
        for (int j = 0; j < 3; ++j) {
          EXPECT_EQ(got.elements[i].p[j].x, want.elements[i].p[j].x) << r.x << " element " << i;
          EXPECT_EQ(got.elements[i].p[j].y, want.elements[i].p[j].y) << r.x << " element " << i;
        }
      }
    }
  // Joined to an open figure, it starts with a line to its first point.
  PathData joined;
  joined.moveTo({0, 0});
  appendArc(joined, rects[0], 0, 360, true);
  ASSERT_EQ(joined.elements.size(), 6u);
  EXPECT_EQ(joined.elements[1].kind, PathElement::Kind::line);
  EXPECT_EQ(joined.elements[1].p[0].x, 5.0);
}

}  // namespace
