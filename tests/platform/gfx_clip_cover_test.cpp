#include "platform/gfx/clip_cover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace platform::gfx {
namespace {

// A regular 64-gon of radius 100 about (200, 200), and a second shape, a box, for the intersection.
DeviceClip clipOf(bool withBox) {
  auto shapes = std::make_shared<std::vector<PathData>>();
  PathData polygon;
  for (int i = 0; i < 64; ++i) {
    const double a = 2 * M_PI * i / 64;
    const PointD p{200 + 100 * std::cos(a), 200 + 100 * std::sin(a)};
    if (i == 0) polygon.moveTo(p);
    else polygon.lineTo(p);
  }
  polygon.close();
  shapes->push_back(polygon);
  if (withBox) {
    PathData box;
    box.moveTo({150, 100});
    box.lineTo({400, 100});
    box.lineTo({400, 400});
    box.lineTo({150, 400});
    box.close();
    shapes->push_back(box);
  }
  return DeviceClip{shapes, withBox ? 2u : 1u};
}

TEST(ClipCover, TellsBoxesWhollyInWhollyOutAndAcrossTheClip) {
  using C = ClipCover::Cover;
  struct Case {
    bool withBox;
    double x0, y0, x1, y1;
    C expected;
  } cases[] = {
      {false, 190, 190, 210, 210, C::inside},   // the middle
      {false, 280, 195, 295, 205, C::inside},   // near the right edge, a few pixels in
      {false, 295, 195, 305, 205, C::across},   // over the right edge
      {false, 400, 400, 420, 420, C::outside},  // beyond the shape's bounds
      {false, 100, 100, 115, 115, C::outside},  // inside its bounds, outside the circle
      {false, 50, 50, 350, 350, C::across},     // a box holding the whole clip
      {true, 190, 190, 210, 210, C::inside},    // in both shapes
      {true, 110, 190, 130, 210, C::outside},   // in the circle, left of the box
      {true, 140, 190, 160, 210, C::across},    // on the box's edge
  };
  for (const Case& c : cases) {
    ClipCover cover;
    cover.use(clipOf(c.withBox));
    EXPECT_EQ(cover.of(c.x0, c.y0, c.x1, c.y1), c.expected) << c.x0 << "," << c.y0 << " " << c.withBox;
  }
}

// The answer from every edge of every shape, as the clip's own even-odd rule gives it.
ClipCover::Cover coverFromEveryEdge(const std::vector<std::vector<std::pair<PointD, PointD>>>& shapes, double x0,
                                    double y0, double x1, double y1) {
  using C = ClipCover::Cover;
  x0 -= 2, y0 -= 2, x1 += 2, y1 += 2;  // the cover's margin
  for (const auto& edges : shapes) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto& [a, b] : edges)
      for (PointD p : {a, b}) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    if (x1 < minX || x0 > maxX || y1 < minY || y0 > maxY) return C::outside;
    for (const auto& [a, b] : edges) {
      if ((a.x < x0 && b.x < x0) || (a.x > x1 && b.x > x1) || (a.y < y0 && b.y < y0) || (a.y > y1 && b.y > y1)) continue;
      bool above = false, below = false;
      for (PointD c : {PointD{x0, y0}, PointD{x1, y0}, PointD{x0, y1}, PointD{x1, y1}}) {
        const double side = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        above |= side >= 0, below |= side <= 0;
      }
      if (above && below) return C::across;
    }
    bool in = false;
    for (const auto& [a, b] : edges)
      if ((a.y > y0) != (b.y > y0) && x0 < a.x + (y0 - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    if (!in) return C::outside;
  }
  return C::inside;
}

TEST(ClipCover, FindsTheEdgesNearABoxAsAScanOfThemAllWould) {
  // A map's clips: a circle of many chords, an ARC's outline under it, a
  // star folded on itself, a sliver; boxes of every size all over and about
  // them, on the shapes' top and bottom rows too.
  auto polygon = [](std::initializer_list<PointD> points) {
    std::vector<std::pair<PointD, PointD>> edges;
    for (auto p = points.begin(); p != points.end(); ++p) edges.push_back({*p, p + 1 == points.end() ? *points.begin() : *(p + 1)});
    return edges;
  };
  std::vector<std::pair<PointD, PointD>> circle, star;
  for (int i = 0; i < 128; ++i) {
    const double a = 2 * M_PI * i / 128, b = 2 * M_PI * (i + 1) / 128;
    circle.push_back({{512 + 400 * std::cos(a), 600 + 400 * std::sin(a)}, {512 + 400 * std::cos(b), 600 + 400 * std::sin(b)}});
  }
  for (int i = 0; i < 7; ++i) {
    const double a = 2 * M_PI * 3 * i / 7, b = 2 * M_PI * 3 * (i + 1) / 7;
    star.push_back({{300 + 250 * std::sin(a), 300 - 250 * std::cos(a)}, {300 + 250 * std::sin(b), 300 - 250 * std::cos(b)}});
  }
  const std::vector<std::vector<std::vector<std::pair<PointD, PointD>>>> clips = {
      {circle},
      {circle, polygon({{0, 0}, {1024, 0}, {1024, 768}, {512, 1000}, {0, 768}})},
      {star},
      {polygon({{10, 500}, {1000, 500.25}, {1000, 501}, {10, 500.5}})},
      {polygon({{100, 100}, {900, 100}, {900, 900}, {100, 900}}), star},
  };
  std::mt19937 random(3);
  std::uniform_real_distribution<double> at(-100, 1100), size(0, 120);
  int told[3] = {0, 0, 0};
  for (std::size_t c = 0; c < clips.size(); ++c) {
    auto shapes = std::make_shared<std::vector<PathData>>();
    for (const auto& edges : clips[c]) {
      PathData path;
      path.moveTo(edges.front().first);
      for (const auto& e : edges) path.lineTo(e.second);
      path.close();
      shapes->push_back(path);
    }
    ClipCover cover;
    cover.use(DeviceClip{shapes, 10 + c});
    for (int i = 0; i < 4000; ++i) {
      double x0 = at(random), y0 = at(random);
      // A quarter of the boxes start on a row of a shape's corner, as the rows at its top and bottom do.
      if (i % 4 == 0) y0 = clips[c].front()[static_cast<std::size_t>(i / 4) % clips[c].front().size()].first.y - 2;
      const double x1 = x0 + size(random), y1 = y0 + size(random);
      const ClipCover::Cover want = coverFromEveryEdge(clips[c], x0, y0, x1, y1);
      ASSERT_EQ(cover.of(x0, y0, x1, y1), want) << "clip " << c << ", box " << x0 << "," << y0 << " " << x1 << "," << y1;
      ++told[static_cast<int>(want)];
    }
  }
  // Boxes of each kind were asked about.
  for (int n : told) EXPECT_GT(n, 500);
}

TEST(ClipCover, FollowsTheClipsVersionAndDoubtsWhatItCannotReadOrNoShape) {
  ClipCover cover;
  cover.use(clipOf(false));
  EXPECT_EQ(cover.of(190, 190, 210, 210), ClipCover::Cover::inside);
  // A new version with another shape is read again.
  auto shapes = std::make_shared<std::vector<PathData>>();
  PathData far;
  far.moveTo({1000, 1000});
  far.lineTo({1100, 1000});
  far.lineTo({1100, 1100});
  far.close();
  shapes->push_back(far);
  cover.use(DeviceClip{shapes, 7});
  EXPECT_EQ(cover.of(190, 190, 210, 210), ClipCover::Cover::outside);
  EXPECT_EQ(cover.of(NAN, 0, 10, 10), ClipCover::Cover::across);
  auto broken = std::make_shared<std::vector<PathData>>(*shapes);
  broken->front().lineTo({INFINITY, 5});
  cover.use(DeviceClip{broken, 8});
  EXPECT_EQ(cover.of(1040, 1010, 1050, 1020), ClipCover::Cover::across);
  // Clips set in turn, more of them than are kept, each answered as its own.
  for (int round = 0; round < 3; ++round) {
    cover.use(clipOf(false));
    EXPECT_EQ(cover.of(190, 190, 210, 210), ClipCover::Cover::inside);
    EXPECT_EQ(cover.of(140, 190, 160, 210), ClipCover::Cover::inside);
    cover.use(DeviceClip{shapes, 7});
    EXPECT_EQ(cover.of(190, 190, 210, 210), ClipCover::Cover::outside);
    cover.use(clipOf(true));
    EXPECT_EQ(cover.of(140, 190, 160, 210), ClipCover::Cover::across);
    cover.use(DeviceClip{broken, 8});
    EXPECT_EQ(cover.of(1040, 1010, 1050, 1020), ClipCover::Cover::across);
    for (std::uint64_t v = 20; v < 20 + (round == 1 ? 6 : 1); ++v) {
      cover.use(DeviceClip{shapes, v});
      EXPECT_EQ(cover.of(1040, 1010, 1050, 1020), ClipCover::Cover::inside) << v;
    }
  }
}

}  // namespace
}  // namespace platform::gfx
