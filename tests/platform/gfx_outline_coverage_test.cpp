// Outline coverage (platform/gfx/outline_coverage.h) against FreeType's own
// grey renderer on the same outlines: lines, conic arcs with implied points
// and contours starting off the curve, cubic arcs, holes, overlaps under both
// fill rules and a shape reaching past the box. A pixel may differ by a
// level or two; malformed outlines are refused without a byte written.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/outline_coverage.h"

namespace {

using platform::gfx::OutlineCoverage;

// These are FreeType's own values for the low two bits of a point tag, so the tags can be handed
// over as they stand.
constexpr char kOn = 1, kConic = 0, kCubic = 2;

// Owns the arrays that an FT_Outline merely points into. A shape must outlive the outline made
// from it and take no more points meanwhile, as a growing vector moves its memory.
struct Shape {
  explicit Shape(std::string n) : name(std::move(n)) {}
  std::string name;
  std::vector<FT_Vector> points;  // 26.6
  std::vector<char> tags;
  // The index of each contour's last point, counted through the whole shape: two squares give 3
  // and 7.
  std::vector<short> ends;
  bool evenOdd = false;
};

// A contour of points in pixels (to 26.6) with their tags.
void addContour(Shape& s, std::vector<std::pair<double, double>> pts, std::vector<char> tags) {
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // Rounds to the nearest 1/64 pixel, so 17.55 becomes 1123 (1123.2 before rounding). Both
    // renderers get the same rounded points.
    s.points.push_back({std::lround(pts[i].first * 64), std::lround(pts[i].second * 64)});
    s.tags.push_back(tags[i]);
  }
  s.ends.push_back(static_cast<short>(s.points.size() - 1));
}

// A circle as TrueType draws one: eight conic controls, the points on the curve implied between them.
void addCircle(Shape& s, double cx, double cy, double r, bool clockwise) {
  std::vector<std::pair<double, double>> pts;
  // The controls lie outside the circle so that the midpoint of two neighbours falls on it: for r
  // = 12.3, k is about 13.31, and 13.31 * cos(22.5°) is 12.3 again.
  const double k = r / std::cos(M_PI / 8);
  for (int i = 0; i < 8; ++i) {
    const double a = (clockwise ? -1 : 1) * (i * M_PI / 4 + M_PI / 8);
    pts.push_back({cx + k * std::cos(a), cy + k * std::sin(a)});
  }
  addContour(s, pts, std::vector<char>(8, kConic));
}

// Lends the shape's arrays to FreeType's struct without copying them.
FT_Outline outlineOf(Shape& s) {
  FT_Outline outline{};
  outline.n_points = static_cast<short>(s.points.size());
  outline.n_contours = static_cast<short>(s.ends.size());
  outline.points = s.points.data();
  // The cast takes its type from the field, so it holds whether the header declares the tags
  // signed or unsigned.
  outline.tags = reinterpret_cast<decltype(outline.tags)>(s.tags.data());
  outline.contours = s.ends.data();
  outline.flags = s.evenOdd ? FT_OUTLINE_EVEN_ODD_FILL : 0;
  return outline;
}

std::vector<std::uint8_t> freeTypes(FT_Library library, Shape& s, int width, int height) {
  FT_Outline outline = outlineOf(s);
  // Zero to begin with, because FreeType's grey renderer writes only the spans it covers.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
  FT_Bitmap bitmap{};
  bitmap.rows = static_cast<unsigned>(height);
  bitmap.width = static_cast<unsigned>(width);
  // A positive pitch puts the top row first in memory, so the highest y is in row 0. The
  // comparison byte by byte holds the tested renderer to the same order.
  bitmap.pitch = width;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  bitmap.num_grays = 256;
  bitmap.buffer = pixels.data();
  EXPECT_EQ(FT_Outline_Get_Bitmap(library, &outline, &bitmap), 0) << s.name;
  return pixels;
}

class OutlineCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library_), 0); }
  void TearDown() override { FT_Done_FreeType(library_); }
  FT_Library library_ = nullptr;
};

TEST_F(OutlineCoverageTest, CoversEachPixelAsFreeTypesRendererDoes) {
  std::vector<Shape> shapes;
  {
    Shape s("a square off the pixel grid");
    addContour(s, {{3.3, 2.7}, {3.3, 17.55}, {21.1, 17.55}, {21.1, 2.7}}, {kOn, kOn, kOn, kOn});
    shapes.push_back(s);
  }
  {
    Shape s("a narrow turned wedge");
    addContour(s, {{2.2, 1.1}, {30.7, 20.9}, {27.4, 25.6}}, {kOn, kOn, kOn});
    shapes.push_back(s);
  }
  {
    Shape s("a ring: a circle of conics with a hole the other way round");
    // The two circles run opposite ways, so their windings cancel to 0 inside the small one. Run
    // the same way they would add up to 2, and the non-zero rule would fill the hole.
    addCircle(s, 16.4, 15.7, 12.3, true);
    addCircle(s, 16.4, 15.7, 6.1, false);
    shapes.push_back(s);
  }
  {
    Shape s("a contour starting on a control, its last point on the curve");
    // With a control first, the contour has to start from its last point, which is on the curve.
    addContour(s, {{4, 4}, {16, 28}, {28, 4}, {16, 10}}, {kConic, kOn, kConic, kOn});
    shapes.push_back(s);
  }
  {
    Shape s("cubic arcs, one closing the contour");
    // The last two controls have no end point after them: their arc ends at the contour's first
    // point.
    addContour(s, {{3, 3}, {3, 30}, {30, 30}, {30, 3}, {20, 12}, {10, -2}},
               {kOn, kCubic, kCubic, kOn, kCubic, kCubic});
    shapes.push_back(s);
  }
  // Both squares run the same way, so their overlap from 10.5 to 20 has winding 2: filled under
  // non-zero, empty under even-odd.
  for (bool evenOdd : {false, true}) {
    Shape s(evenOdd ? "two overlapping squares, even-odd" : "two overlapping squares, non-zero");
    addContour(s, {{2, 2}, {2, 20}, {20, 20}, {20, 2}}, {kOn, kOn, kOn, kOn});
    addContour(s, {{10.5, 10.5}, {10.5, 29.5}, {29.5, 29.5}, {29.5, 10.5}}, {kOn, kOn, kOn, kOn});
    s.evenOdd = evenOdd;
    shapes.push_back(s);
  }
  {
    Shape s("a triangle reaching past every side of the box");
    addContour(s, {{-6.3, -4.2}, {16.1, 45.5}, {41.8, -3.3}}, {kOn, kOn, kOn});
    shapes.push_back(s);
  }

  constexpr int kWidth = 33, kHeight = 32;
  // One renderer draws all the shapes in turn, so anything left over from one would show in the
  // next.
  OutlineCoverage raster;
  for (Shape& s : shapes) {
    const std::vector<std::uint8_t> expected = freeTypes(library_, s, kWidth, kHeight);
    // The filler is far from 0, so a pixel outside the shape that is left unwritten differs by 90
    // and fails the check.
    std::vector<std::uint8_t> ours(expected.size(), 0x5A);
    ASSERT_TRUE(raster.render(outlineOf(s), kWidth, kHeight, ours.data())) << s.name;
    int largest = 0, full = 0, partial = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      largest = std::max(largest, std::abs(int(ours[i]) - int(expected[i])));
      full += expected[i] == 255;
      partial += expected[i] > 0 && expected[i] < 255;
    }
    EXPECT_LE(largest, 2) << s.name;
    // These two counts keep the comparison from passing on an empty or trivial picture: the
    // reference must hold both solid and edge pixels.
    EXPECT_GT(full, 20) << s.name;
    EXPECT_GT(partial, 20) << s.name;
  }
}

TEST_F(OutlineCoverageTest, RefusesMalformedOutlinesWithoutWritingAByte) {
  struct Case {
    const char* what;
    std::vector<char> tags;
    std::vector<short> ends;
    short contours;  // the count the outline gives
  };
  // Each case has four points, 0 to 3. Ends {2, 1} would have the second contour start at 3 and
  // end at 1, and an end of 4 is one past the last point.
  const Case cases[] = {
      {"a contour ending before it starts", {kOn, kOn, kOn, kOn}, {2, 1}, 2},
      {"a contour ending past the points", {kOn, kOn, kOn, kOn}, {4}, 1},
      {"a contour starting on a cubic's control", {kCubic, kCubic, kOn, kOn}, {3}, 1},
      {"a cubic control without its pair", {kOn, kCubic, kOn, kOn}, {3}, 1},
      {"a negative count of contours", {kOn, kOn, kOn, kOn}, {3}, -1},
  };
  OutlineCoverage raster;
  for (const Case& c : cases) {
    Shape s(c.what);
    addContour(s, {{1, 1}, {10, 1}, {10, 10}, {1, 10}}, c.tags);
    // Replaces the valid end that addContour has just stored.
    s.ends = c.ends;
    FT_Outline outline = outlineOf(s);
    // Set apart from the ends, since a vector's size could not give the count of -1.
    outline.n_contours = c.contours;
    std::vector<std::uint8_t> out(16 * 16, 0x5A);
    EXPECT_FALSE(raster.render(outline, 16, 16, out.data())) << c.what;
    for (std::uint8_t b : out) ASSERT_EQ(b, 0x5A) << c.what;
  }
  // The same points, well formed, are drawn.
  Shape square("a square");
  addContour(square, {{1, 1}, {10, 1}, {10, 10}, {1, 10}}, {kOn, kOn, kOn, kOn});
  std::vector<std::uint8_t> out(16 * 16, 0);
  EXPECT_TRUE(raster.render(outlineOf(square), 16, 16, out.data()));
  // Pixel (8, 8) lies well inside the square whichever way the rows run. The renderer is the one
  // that refused the outlines above, so a refusal must not spoil later work.
  EXPECT_EQ(out[8 * 16 + 8], 255);
}

}  // namespace
