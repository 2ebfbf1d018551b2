// An aliased straight segment drawn in place must be Cairo's own stroke of it,
// pixel for pixel, in or across a clip and over the picture's edges.
#include "platform/gfx/aliased_segment.h"

#include "tests/platform/gfx_cairo_stroke.h"
#include "tests/platform/gfx_clip_shapes.h"
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/cairo_canvas.h"
#include "platform/gfx/clip_spans.h"
#include "platform/gfx/pen.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace gfxtest {
namespace {

constexpr Argb kBackground = 0xFF404850;

struct Line {
  double degrees, scale, dx, dy;  // the world matrix: turned, scaled, moved
  PointD a, b;
  double width;  // in world units
};

Affine matrixOf(const Line& l) {
  const double r = l.degrees * M_PI / 180, c = std::cos(r) * l.scale, s = std::sin(r) * l.scale;
  return {c, s, -s, c, l.dx, l.dy};
}

// Lines as the map draws its legs (turned with the heading, 3 pixels wide), level and upright ones
// on whole and half pixels, hair lines, wide ones, and ones running off the picture.
std::vector<Line> lineCases() {
  std::vector<Line> lines = {
      {0, 1, 0, 0, {20, 40}, {200, 40}, 3},           {0, 1, 0, 0, {20.5, 60.5}, {200.5, 60.5}, 3},
      {0, 1, 0, 0, {100, 10}, {100, 190}, 1},         {0, 1, 0, 0, {100.5, 10}, {100.5, 190}, 2},
      {90, 1, 128, 100, {-50, 0}, {50, 0}, 3},        {180, 1, 128, 100, {-50, 10}, {50, -10}, 3},
      {0, 1, 0, 0, {-40, -30}, {300, 250}, 3},        {0, 1, 0, 0, {250, 5}, {300, 120}, 4.5},
      {-143.2, 1.02, 128.3, 99.7, {0, 0}, {0, -80}, 3}, {0, 1, 0, 0, {30, 30}, {30.001, 150}, 0.3},
      {12.5, 0.5, 60, 60, {0, 0}, {200, 37}, 6},      {0, 1, 0, 0, {40, 40}, {40, 40}, 3},
  };
  // A sweep through the angles, at pixel phases and the widths the pens use.
  for (int i = 0; i < 60; ++i) {
    const double widths[] = {1, 3, 2.5};
    lines.push_back({143 + 6.1 * i, 1 + 0.013 * (i % 5), 128 + 0.137 * i, 100 + 0.071 * i, {-20.0 - i, 15}, {60, -40.0 - i % 9},
                     widths[i % 3]});
  }
  return lines;
}

// Cairo's stroke of the line into a picture of the same format, under the clip.
void cairoStroke(Surface& picture, const Line& l, const DeviceClip& clip, Argb colour) {
  strokeByCairo(picture, matrixOf(l), l.width, false, clip, colour, [&](cairo_t* cr) {
    cairo_move_to(cr, l.a.x, l.a.y);
    cairo_line_to(cr, l.b.x, l.b.y);
  });
}

class GfxAliasedSegment : public GfxTest {};

TEST_F(GfxAliasedSegment, IsCairosOwnStrokeInAndAcrossTheClip) {
  std::vector<ClipCase> clips = clipCases();
  clips.insert(clips.begin(), ClipCase{"no clip", {}});
  const Argb colour = 0xFF00FFFF;
  const Pen pen(colour, 3);
  std::uint64_t version = 1;
  for (const ClipCase& c : clips)
    for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::argb32}) {
      const DeviceClip clip = c.shapes.empty() ? DeviceClip{}
                                               : DeviceClip{std::make_shared<const std::vector<PathData>>(c.shapes), version++};
      Surface drawn(kWidth, kHeight, format), stroked(kWidth, kHeight, format);
      CairoCanvas canvas(drawn);
      long ink = 0, differing = 0;
      for (const Line& l : lineCases()) {
        fillPicture(drawn, kBackground);
        fillPicture(stroked, kBackground);
        PathData line;
        line.moveTo(l.a);
        line.lineTo(l.b);
        ASSERT_EQ(canvas.submit(strokeCall(RecordOp::line, pen, l.width, std::move(line), matrixOf(l), clip, false)),
                  Status::ok);
        cairoStroke(stroked, l, clip, colour);
        // The colour channels, and the alpha too where the picture has one.
        const std::uint32_t channels = format == PixelFormat::rgb24 ? 0x00FFFFFFu : 0xFFFFFFFFu;
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x) {
            std::uint32_t p, q;
            std::memcpy(&p, drawn.data() + y * drawn.stride() + 4 * x, 4);
            std::memcpy(&q, stroked.data() + y * stroked.stride() + 4 * x, 4);
            ink += (q & channels) != (kBackground & channels);
            differing += (p & channels) != (q & channels);
          }
      }
      EXPECT_GT(ink, 3000) << c.name;
      EXPECT_EQ(differing, 0) << c.name << " in " << formatName(format);
    }
}

// The rows stepped one after another are the rows asked for one by one,
// from the first row or from any row below it, and far off the picture.
TEST(AliasedSegment, RowsSteppedDownAreTheRowsAskedForOneByOne) {
  std::vector<Line> lines = lineCases();
  lines.push_back({0, 1, 0, 0, {-3000.3, -2000.7}, {5000.1, 7000.9}, 3});
  lines.push_back({33.3, 2.5, -900.2, 1200.6, {-100, 40}, {350, -720}, 7});
  // Slopes of small ratios on whole and half pixels, whose crossings fall exactly on a step.
  for (double run : {1.0, 2.0, 3.0, 0.5, 0.25})
    for (double at : {0.0, 0.5, 0.125}) lines.push_back({0, 1, 0, 0, {10 + at, 10}, {10 + at + 60 * run, 70}, 2});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    const Affine m = matrixOf(l);
    const cairo_matrix_t cm{m.m11, m.m12, m.m21, m.m22, m.dx + 0.5, m.dy + 0.5};
    AliasedSegment s;
    if (!s.set(cm, l.a, l.b, l.width)) continue;
    const long first = s.firstRow(), end = s.endRow();
    for (long start : {first, first + 1, first + (end - first) / 3, end - 1}) {
      std::vector<std::array<long, 3>> stepped, asked;
      s.forEachRow(start, end, [&](long y, long from, long to) { stepped.push_back({y, from, to}); });
      for (long y = start; y < end; ++y) {
        long from = 0, to = 0;
        if (s.row(y, from, to)) asked.push_back({y, from, to});
      }
      EXPECT_EQ(stepped, asked) << "line " << i << " from row " << start;
      if (start == first && end - first > 2) {
        EXPECT_FALSE(asked.empty()) << "line " << i;
      }
    }
  }
}

TEST(AliasedSegment, RefusesWhatCairoWouldNotDrawOrCouldNotHold) {
  const cairo_matrix_t identity{1, 0, 0, 1, 0, 0};
  AliasedSegment s;
  EXPECT_FALSE(s.set(identity, {5, 5}, {5, 5}, 3));  // no length
  EXPECT_FALSE(s.set(identity, {0, 0}, {10, 0}, 0));
  EXPECT_FALSE(s.set(identity, {0, 0}, {10, 0}, NAN));
  EXPECT_FALSE(s.set(identity, {0, 0}, {1e9, 0}, 3));
  ASSERT_TRUE(s.set(identity, {2, 10}, {12, 10}, 2));
  // Rows 9 and 10 hold the pixel centres 9.5 and 10.5 within y 9..11; columns 2..11.
  EXPECT_EQ(s.firstRow(), 9);
  EXPECT_EQ(s.endRow(), 11);
  long from = 0, to = 0;
  ASSERT_TRUE(s.row(9, from, to));
  EXPECT_EQ(from, 2);
  EXPECT_EQ(to, 12);
  EXPECT_FALSE(s.row(11, from, to));
}

}  // namespace
}  // namespace gfxtest
