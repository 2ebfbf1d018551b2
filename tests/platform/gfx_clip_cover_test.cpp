#include "platform/gfx/clip_cover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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
}

}  // namespace
}  // namespace platform::gfx
