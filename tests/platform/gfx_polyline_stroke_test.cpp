// A turned polyline stroked in place must be Cairo's own stroke of it:
// aliased, pixel for pixel, in and across a clip; smoothed, to a few levels.
// The figures are the navigation display's needles (barbs drawn back over
// the shaft), closed outlines, turns sharp enough for a bevel, segments of no
// length, and single turned lines.
#include "platform/gfx/polyline_stroke.h"

#include "tests/platform/gfx_cairo_stroke.h"
#include "tests/platform/gfx_clip_shapes.h"
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/cairo_canvas.h"
#include "platform/gfx/opaque_blend.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/stamp_cache.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace gfxtest {
namespace {

constexpr Argb kBackground = 0xFF404850;

struct Figure {
  std::vector<PointD> points;
  bool closed;
};

struct Stroke {
  std::string name;
  double degrees, scale, dx, dy;  // the world matrix: turned, scaled (negative: mirrored), moved
  std::vector<Figure> figures;
  double width;  // in world units
};

Affine matrixOf(const Stroke& s) {
  const double r = s.degrees * M_PI / 180, c = std::cos(r) * std::fabs(s.scale), n = std::sin(r) * std::fabs(s.scale);
  if (s.scale < 0) return {c, n, n, -c, s.dx, s.dy};
  return {c, n, -n, c, s.dx, s.dy};
}

// A needle's head and tail about the centre, as the display's long VOR needle has them (radius 80 here).
std::vector<Figure> needle() {
  const double r = 80;
  auto scaled = [&](std::vector<PointD> p) {
    for (PointD& q : p) q = {q.x * r, q.y * r};
    return p;
  };
  return {{scaled({{0, .5}, {0, .7}, {.1, .8}, {0, .8}, {0, 1}, {0, .8}, {-.1, .8}, {0, .7}}), false},
          {scaled({{.05, -.5}, {.05, -.6}, {.1, -.6}, {0, -.7}, {0, -1}, {0, -.7}, {-.1, -.6}, {-.05, -.6}, {-.05, -.5}}),
           false}};
}

std::vector<Stroke> strokeCases() {
  std::vector<Stroke> cases = {
      {"closed diamond", 33.3, 1, 128, 100, {{{{-30, 0}, {0, -45}, {30, 0}, {0, 45}}, true}}, 3},
      {"closed, its start repeated", 201.7, 1.1, 128.4, 99.6, {{{{-30, -20}, {40, -20}, {0, 40}, {-30, -20}}, true}}, 2},
      {"sharp turns: bevels", 12.25, 1, 128, 100, {{{{-60, 0}, {60, 4}, {-60, 8}, {60, 12}}, false}}, 3},
      {"segments of no length", 77.7, 1, 128.25, 100.75, {{{{-40, 0}, {-40, 0}, {0, 30}, {0, 30}, {40, 0}}, false}}, 2.5},
      {"mirrored needle", 141.3, -1, 128.5, 100.2, needle(), 3},
      {"wide and turned", 300.1, 0.9, 128, 100, {{{{-50, -30}, {10, 20}, {60, -10}}, false}}, 7},
  };
  // Reaching past the picture's sides, as the needles and the compass's ticks
  // do in ARC: only the part inside is drawn.
  std::vector<Figure> ticks;
  for (int a = 0; a < 360; a += 15) {
    const double r = a * M_PI / 180, c = std::cos(r), n = std::sin(r);
    ticks.push_back({{{90 * n, -90 * c}, {120 * n, -120 * c}}, false});
  }
  cases.push_back({"ticks past every side", 4.4, 1, 128.3, 100.6, ticks, 2});
  cases.push_back({"needle past the top and left", 315.4, 1.4, 60.3, 60.8, needle(), 3});
  cases.push_back({"needle past the bottom and right", 134.7, 1.3, 200.6, 150.2, needle(), 2});
  // Single turned lines, as a pitch ladder's rungs and marks are drawn under
  // a bank: one segment a call, at pixel phases and the widths the pens use.
  for (int i = 0; i < 12; ++i) {
    const double half = 20 + 9 * (i % 5), widths[] = {2, 3, 1.5, 4};
    cases.push_back({"single line " + std::to_string(i), -8.5 + 1.77 * i, 1 + 0.013 * (i % 3), 128 + 0.29 * i,
                     100 + 0.113 * (i % 5), {{{{-half, 6.0 * (i % 4) - 9}, {half, 6.0 * (i % 4) - 9}}, false}},
                     widths[i % 4]});
  }
  // The needle through the bearings, at pixel phases and the widths the pens use.
  for (int i = 0; i < 48; ++i) {
    const double widths[] = {3, 2, 1, 2.5};
    cases.push_back({"needle " + std::to_string(i), 3.7 + 7.53 * i, 1 + 0.011 * (i % 4), 128 + 0.137 * i,
                     100 + 0.071 * (i % 7), needle(), widths[i % 4]});
  }
  return cases;
}

PathData pathOf(const Stroke& s) {
  PathData p;
  for (const Figure& f : s.figures) {
    p.moveTo(f.points.front());
    for (std::size_t i = 1; i < f.points.size(); ++i) p.lineTo(f.points[i]);
    if (f.closed) p.close();
  }
  return p;
}

// Cairo's stroke of the figures into a picture of the same format, under the clip.
void cairoStroke(Surface& picture, const Stroke& s, bool smoothed, const DeviceClip& clip, Argb colour) {
  strokeByCairo(picture, matrixOf(s), s.width, smoothed, clip, colour, [&](cairo_t* cr) {
    for (const Figure& f : s.figures) {
      cairo_move_to(cr, f.points.front().x, f.points.front().y);
      for (std::size_t i = 1; i < f.points.size(); ++i) cairo_line_to(cr, f.points[i].x, f.points[i].y);
      if (f.closed) cairo_close_path(cr);
    }
  });
}

struct Compared {
  long ink = 0, differing = 0, drawnHere = 0;
  int largest = 0;
};

void tally(const Surface& drawn, const Surface& stroked, Compared& c) {
  const std::uint32_t channels = drawn.format() == PixelFormat::rgb24 ? 0x00FFFFFFu : 0xFFFFFFFFu;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t p, q;
      std::memcpy(&p, drawn.data() + y * drawn.stride() + 4 * x, 4);
      std::memcpy(&q, stroked.data() + y * stroked.stride() + 4 * x, 4);
      c.ink += (q & channels) != (kBackground & channels);
      if ((p & channels) == (q & channels)) continue;
      ++c.differing;
      for (int shift = 0; shift < 32; shift += 8)
        c.largest = std::max(c.largest, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
    }
}

constexpr Argb kColour = 0xFF00FFFF;

// Each case drawn through the canvas and by Cairo, under the clip; what the pixels' channels differ by.
Compared throughTheCanvas(PixelFormat format, bool smoothed, const DeviceClip& clip) {
  const Pen pen(kColour, 3);
  Surface drawn(kWidth, kHeight, format), stroked(kWidth, kHeight, format);
  CairoCanvas canvas(drawn);
  Compared c;
  for (const Stroke& s : strokeCases()) {
    fillPicture(drawn, kBackground);
    fillPicture(stroked, kBackground);
    EXPECT_EQ(canvas.submit(strokeCall(RecordOp::path, pen, s.width, pathOf(s), matrixOf(s), clip, smoothed)),
              Status::ok)
        << s.name;
    cairoStroke(stroked, s, smoothed, clip, kColour);
    tally(drawn, stroked, c);
  }
  return c;
}

// The open, unmirrored cases rasterised here alone and blended by hand, against Cairo's strokes.
Compared byTheStrokeAlone(bool smoothed) {
  Surface drawn(kWidth, kHeight, PixelFormat::rgb24), stroked(kWidth, kHeight, PixelFormat::rgb24);
  PolylineStroke stroke;
  Stamp stamp;
  Compared c;
  for (const Stroke& s : strokeCases()) {
    if (s.scale < 0 || s.figures.front().closed) continue;
    fillPicture(drawn, kBackground);
    fillPicture(stroked, kBackground);
    const Affine m = matrixOf(s);
    const cairo_matrix_t cm{m.m11, m.m12, m.m21, m.m22, m.dx + 0.5, m.dy + 0.5};
    EXPECT_TRUE(stroke.begin(cm, s.width, 10.0)) << s.name;
    for (const Figure& f : s.figures) EXPECT_TRUE(stroke.addFigure(f.points.data(), f.points.size(), false)) << s.name;
    long left = 0, top = 0;
    if (!stroke.render(smoothed, kWidth, kHeight, stamp, left, top)) {
      ADD_FAILURE() << s.name << " was not drawn";
      continue;
    }
    ++c.drawnHere;
    for (const StampRun& run : stamp.runs)
      blendOpaqueRowOn(BlendPath::scalar, stamp.coverage.data() + run.offset,
                       reinterpret_cast<std::uint32_t*>(drawn.data() + (top + run.row) * drawn.stride()) + left + run.x,
                       run.length, kColour);
    cairo_surface_mark_dirty(drawn.cairoSurface());
    cairoStroke(stroked, s, smoothed, {}, kColour);
    tally(drawn, stroked, c);
  }
  return c;
}

class GfxPolylineStroke : public GfxTest {};

TEST_F(GfxPolylineStroke, AliasedIsCairosOwnStrokeInAndAcrossTheClip) {
  const Compared alone = byTheStrokeAlone(false);
  EXPECT_GE(alone.drawnHere, 50);
  EXPECT_GT(alone.ink, 8000);
  EXPECT_EQ(alone.differing, 0);
  // Through the canvas, cut by the clips, and left to Cairo where the figure is closed or mirrored.
  std::vector<ClipCase> clips = clipCases();
  clips.insert(clips.begin(), ClipCase{"no clip", {}});
  std::uint64_t version = 1;
  for (const ClipCase& c : clips)
    for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::argb32}) {
      const DeviceClip clip = c.shapes.empty() ? DeviceClip{}
                                               : DeviceClip{std::make_shared<const std::vector<PathData>>(c.shapes), version++};
      const Compared d = throughTheCanvas(format, false, clip);
      EXPECT_GT(d.ink, 8000) << c.name;
      EXPECT_EQ(d.differing, 0) << c.name << " in " << formatName(format);
    }
}

// Cairo samples fifteen lines of each row; the area here is exact. A level of
// 16 is a sixteenth of a pixel's coverage.
TEST_F(GfxPolylineStroke, SmoothedIsCairosStrokeToAFewLevels) {
  const Compared alone = byTheStrokeAlone(true);
  EXPECT_GE(alone.drawnHere, 50);
  EXPECT_GT(alone.ink, 20000);
  EXPECT_LE(alone.largest, 16) << alone.differing << " pixels differ";
  const Compared d = throughTheCanvas(PixelFormat::rgb24, true, {});
  EXPECT_GT(d.ink, 20000);
  EXPECT_GT(d.differing, 0) << "the canvas left every smoothed stroke to Cairo";
  EXPECT_LE(d.largest, 16) << d.differing << " pixels differ";
}

TEST(PolylineStroke, DrawsItsRowsAndRefusesWhatItCannotHold) {
  const cairo_matrix_t identity{1, 0, 0, 1, 0, 0};
  PolylineStroke s;
  Stamp stamp;
  long left = 0, top = 0;
  EXPECT_FALSE(s.begin(identity, 0, 10));
  EXPECT_FALSE(s.begin(identity, NAN, 10));
  // A level line two pixels wide from x 2 to 12 at y 10: rows 9 and 10, columns 2 to 11.
  ASSERT_TRUE(s.begin(identity, 2, 10));
  const PointD level[] = {{2, 10}, {12, 10}};
  ASSERT_TRUE(s.addFigure(level, 2, false));
  ASSERT_TRUE(s.render(false, 64, 64, stamp, left, top));
  ASSERT_EQ(stamp.runs.size(), 2u);
  for (const StampRun& run : stamp.runs) {
    EXPECT_EQ(left + run.x, 2);
    EXPECT_EQ(run.length, 10);
  }
  EXPECT_EQ(top + stamp.runs[0].row, 9);
  EXPECT_EQ(top + stamp.runs[1].row, 10);
  // Smoothed on whole pixels: the same two rows fully covered.
  ASSERT_TRUE(s.render(true, 64, 64, stamp, left, top));
  long covered = 0;
  for (const StampRun& run : stamp.runs)
    for (int k = 0; k < run.length; ++k) covered += stamp.coverage[run.offset + k] == 255;
  EXPECT_EQ(covered, 20);
  // Past the picture's side, the part inside; none of it inside, nothing; too far out to hold: left to Cairo.
  ASSERT_TRUE(s.render(false, 7, 64, stamp, left, top));
  ASSERT_EQ(stamp.runs.size(), 2u);
  EXPECT_EQ(left + stamp.runs[0].x, 2);
  EXPECT_EQ(stamp.runs[0].length, 5);
  EXPECT_EQ(stamp.runs[1].length, 5);
  ASSERT_TRUE(s.render(true, 64, 10, stamp, left, top));
  ASSERT_EQ(stamp.runs.size(), 1u);
  EXPECT_EQ(top + stamp.runs[0].row, 9);
  EXPECT_FALSE(s.render(false, 64, 8, stamp, left, top));
  ASSERT_TRUE(s.begin(identity, 2, 10));
  const PointD far[] = {{2, 10}, {1e9, 10}};
  EXPECT_FALSE(s.addFigure(far, 2, false));
  EXPECT_FALSE(s.render(false, 64, 64, stamp, left, top));
  // A closed figure's joins round its start are Cairo's to draw.
  ASSERT_TRUE(s.begin(identity, 2, 10));
  EXPECT_FALSE(s.addFigure(level, 2, true));
  EXPECT_FALSE(s.render(false, 64, 64, stamp, left, top));
  // Nothing but one point: nothing to draw.
  ASSERT_TRUE(s.begin(identity, 2, 10));
  const PointD once[] = {{5, 5}, {5, 5}};
  EXPECT_TRUE(s.addFigure(once, 2, false));
  EXPECT_FALSE(s.render(false, 64, 64, stamp, left, top));
}

}  // namespace
}  // namespace gfxtest
