// Pixel checks of the Cairo back end, each over a 32-bit and a 16-bit target.
#include "tests/platform/gfx_test_support.h"
#include "tests/platform/temp_folder.h"

#include "platform/gfx/text_engine.h"

#include <cstring>
#include <numbers>
#include <vector>

namespace gfxtest {
namespace {

// Each TEST_P below runs once for each pixel format, on a new surface and canvas. Colours are
// compared exactly where both formats can hold them, and with a tolerance where 16 bits round.
class GfxPixels : public GfxTest, public ::testing::WithParamInterface<PixelFormat> {
 protected:
  Surface surface{200, 200, GetParam(), "pixels"};
  // Declared after the surface it draws on, so it is built later and destroyed first.
  Graphics g{surface};
  Argb at(int x, int y) const { return surface.pixel(x, y); }
};

// Puts the format's name into the test's name, so a failure tells which target it came from.
INSTANTIATE_TEST_SUITE_P(Formats, GfxPixels, ::testing::Values(PixelFormat::rgb24, PixelFormat::rgb565),
                         [](const auto& info) { return std::string(formatName(info.param)); });

// ---- clip in nested containers ----------------------------------------------

TEST_P(GfxPixels, ClipInNestedContainersKeepsBothRegionsAndStaysOnTheDevice) {
  const float R = 70;
  g.clear(kBlack);
  GraphicsContainer a = g.beginContainer();
  g.translate(100, 100);
  Path p1;
  p1.addArc({-R, -R, 2 * R, 2 * R}, 180, 180);  // closed by the region into the upper half disc
  p1.addRectangle({-R, 0, 2 * R, 35});
  // The clip is taken under the transform of this moment. On the device it is a half disc from y
  // 30 to 100 and a band from there to 135, both from x 30 to 170.
  ASSERT_EQ(g.setClip(Region(p1)), Status::ok);

  GraphicsContainer b = g.beginContainer();
  // The container starts from the transform around it, so the strip covers x 70 to 130 and y 20 to
  // 180 on the device.
  ASSERT_EQ(g.setClip(Region(RectF{-30, -80, 60, 160})), Status::ok);
  g.rotate(45);  // must not turn the clip set before it
  SolidBrush red(kRed);
  // Large enough to cover the whole surface even when turned, so the clip alone decides what
  // becomes red.
  g.fillRectangle(red, {-1000, -1000, 2000, 2000});

  EXPECT_EQ(at(100, 50), kRed);    // half disc and strip
  EXPECT_EQ(at(100, 125), kRed);   // band and strip
  // 45 right of and 20 above the centre is about 49 away, inside the radius of 70, but the strip
  // ends at x 130.
  EXPECT_EQ(at(145, 80), kBlack);  // half disc only
  EXPECT_EQ(at(100, 160), kBlack); // strip only
  EXPECT_EQ(at(140, 60), kBlack);  // inside the strip only if it had turned
  EXPECT_EQ(at(60, 60), kBlack);

  // Resetting inside B gives back A's clip, not the whole surface.
  ASSERT_EQ(g.resetClip(), Status::ok);
  SolidBrush green(kGreen);
  g.fillRectangle(green, {-1000, -1000, 2000, 2000});
  // Black until now: the strip kept it out, and only A's clip remains.
  EXPECT_EQ(at(145, 80), kGreen);
  EXPECT_EQ(at(100, 50), kGreen);
  EXPECT_EQ(at(100, 160), kBlack);
  EXPECT_EQ(at(10, 10), kBlack);

  // Containers are ended innermost first. After both, the clip and the translation must be gone:
  // with the translation still set, the blue fill would start at (100, 100) and miss (10, 10).
  ASSERT_EQ(g.endContainer(b), Status::ok);
  ASSERT_EQ(g.endContainer(a), Status::ok);
  SolidBrush blue(kBlue);
  g.fillRectangle(blue, {0, 0, 200, 200});
  for (auto [x, y] : {std::pair{10, 10}, {100, 160}, {145, 80}, {190, 190}}) EXPECT_EQ(at(x, y), kBlue) << x << "," << y;
}

TEST_P(GfxPixels, IntersectCombinesWithTheLocalClip) {
  g.clear(kBlack);
  g.setClip(Region(RectF{20, 20, 100, 100}));
  // The first clip covers 20 to 120 and the second 60 to 160, so 60 to 120 is left. The three
  // points checked lie in both, in the first only and in the second only.
  g.setClip(Region(RectF{60, 60, 100, 100}), CombineMode::intersect);
  SolidBrush red(kRed);
  g.fillRectangle(red, {0, 0, 200, 200});
  EXPECT_EQ(at(80, 80), kRed);
  EXPECT_EQ(at(40, 40), kBlack);
  EXPECT_EQ(at(140, 140), kBlack);
}

TEST_P(GfxPixels, ClipsAreAliasedEvenWithSmoothing) {
  g.clear(kBlack);
  g.setSmoothing(Smoothing::antiAlias);
  // At 10.3 the edges cut through pixels, which is where a smoothed clip would leave grey ones.
  g.setClip(Region(RectF{10.3f, 10.3f, 50, 50}));
  SolidBrush white(kWhite);
  g.fillRectangle(white, {0, 0, 200, 200});
  // Only full-colour or untouched pixels: no partial coverage at the clip edge.
  for (int y = 5; y < 70; ++y)
    for (int x = 5; x < 70; ++x) ASSERT_TRUE(at(x, y) == kWhite || at(x, y) == kBlack) << x << "," << y;
}

TEST_P(GfxPixels, ClearFillsTheEffectiveClipOnly) {
  g.clear(kBlue);
  g.setClip(Region(RectF{50, 50, 20, 20}));
  // Also shows that the clip stays where it was set. Were either the clip or the clear moved by
  // 500, nothing on this surface would turn red.
  g.translate(500, 500);  // clear ignores the transform
  g.clear(kRed);
  EXPECT_EQ(at(60, 60), kRed);
  EXPECT_EQ(at(10, 10), kBlue);
}

// ---- hatch alignment ---------------------------------------------------------

struct HatchCase {
  const char* name;
  int style;
  // A plain function pointer, which the lambdas in the table can become because they capture
  // nothing.
  void (*setup)(Graphics&);
};

TEST_P(GfxPixels, HatchIsAnchoredToTheDeviceGridUnderAnyTransform) {
  const HatchCase cases[] = {
      {"translate", 2, [](Graphics& gr) { gr.translate(3.3f, 5.7f); }},
      {"scale", 2, [](Graphics& gr) { gr.scale(1.7f, 0.9f); }},
      {"rotate", 2, [](Graphics& gr) { gr.rotate(17); }},
      {"container", 2, [](Graphics& gr) { gr.translate(1.5f, 2.25f); gr.beginContainer(); gr.rotate(33); }},
      {"vertical translate", 24, [](Graphics& gr) { gr.translate(3.3f, 5.7f); }},
      {"vertical rotate", 24, [](Graphics& gr) { gr.scale(1.3f, 1.1f); gr.rotate(-21); }},
  };
  for (const HatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(64, 64, GetParam());
    Graphics gr(s);
    gr.clear(kBlack);
    c.setup(gr);
    // A solid fill first leaves the transform set on the back end.
    SolidBrush blue(kBlue);
    gr.fillRectangle(blue, {-500, -500, 1000, 1000});
    // The background colour has alpha 0, so the blue of the fill before must stay between the
    // hatch lines.
    HatchBrush hatch(c.style, kWhite, 0);
    ASSERT_EQ(gr.fillRectangle(hatch, {-500, -500, 1000, 1000}), Status::ok);
    for (int y = 2; y < 62; ++y)
      for (int x = 2; x < 62; ++x) {
        // The expected pattern depends on device pixels alone, never on the case's transform.
        // Style 2 sets pixels whose x and y differ by a multiple of 8, such as (10, 2), and style
        // 24 sets every fourth column.
        bool set = c.style == 2 ? ((x - y) % 8 + 8) % 8 == 0 : x % 4 == 0;
        ASSERT_EQ(s.pixel(x, y), set ? kWhite : kBlue) << x << "," << y;
      }
  }
}

TEST_P(GfxPixels, UnsupportedHatchStyleFillsNothing) {
  g.clear(kBlack);
  HatchBrush hatch(5, kWhite, 0);
  // An unknown style is reported and leaves the target as it was, with no solid fill in its place.
  EXPECT_EQ(g.fillRectangle(hatch, {0, 0, 200, 200}), Status::notImplemented);
  EXPECT_FALSE(inkBox(surface).any());
}

// ---- dashes ------------------------------------------------------------------

// Lengths of the on and off runs along a row, from the first on pixel.
std::vector<int> runs(const Surface& s, int y, int x0, int x1) {
  // Expects a black background. A row without ink gives an empty list. Otherwise even indices are
  // dashes and odd ones gaps.
  std::vector<int> out;
  int x = x0;
  while (x < x1 && s.pixel(x, y) == kBlack) ++x;
  while (x < x1) {
    bool on = s.pixel(x, y) != kBlack;
    int n = 0;
    // Counts on while the pixels stay in the state the run began with. The last run may be cut
    // short by the line's end or by x1, and after a final dash it is the blank rest of the row.
    while (x < x1 && (s.pixel(x, y) != kBlack) == on) {
      ++n;
      ++x;
    }
    out.push_back(n);
  }
  return out;
}

struct DashCase {
  const char* name;
  float scale;
  float width;
  // Only refers to its numbers. They live as long as the table built in the test, so a case copied
  // out of the table must not outlive it.
  std::initializer_list<float> pattern;
  // The expected run in device pixels: the pattern's number times the pen's width on the device,
  // which counts as at least one pixel. 4 * 3 at scale 2 gives 24, and 4 at width 0.3 gives 4.
  int run;
};

TEST_P(GfxPixels, DashRunsAreMultiplesOfTheEffectiveWidth) {
  const DashCase cases[] = {
      {"4-4 width 3", 1, 3, {4, 4}, 12},
      {"2-2 width 3", 1, 3, {2, 2}, 6},
      {"4-4 at scale 2", 2, 3, {4, 4}, 24},
      {"thin pen gets one pixel", 1, 0.3f, {4, 4}, 4},
      {"zero width gets one pixel", 1, 0, {2, 2}, 2},
  };
  for (const DashCase& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(200, 20, GetParam());
    Graphics gr(s);
    gr.clear(kBlack);
    gr.scale(c.scale, c.scale);
    Pen pen(kWhite, c.width);
    pen.setDashPattern(c.pattern);
    // Dividing by the scale keeps the line from 10 to 190 on the device in every case.
    ASSERT_EQ(gr.drawLine(pen, {10 / c.scale, 10 / c.scale}, {190 / c.scale, 10 / c.scale}), Status::ok);
    std::vector<int> r = runs(s, 10, 0, 200);
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(s.pixel(10, 10), kWhite);  // starts with a dash
    // Leaves out the last run, which need not be whole: 180 pixels hold seven and a half runs of
    // 24.
    for (std::size_t i = 0; i + 1 < r.size(); ++i) EXPECT_EQ(r[i], c.run) << "run " << i;
  }
}

TEST_P(GfxPixels, EachLineStartsWithADash) {
  g.clear(kBlack);
  Pen pen(kWhite, 3);
  pen.setDashPattern({4, 4});
  g.drawLine(pen, {10, 10}, {27, 10});  // ends 5 pixels into a gap
  g.drawLine(pen, {27, 10}, {60, 10});
  // If the pattern ran on from the first line, the gap begun at 22 would last until 34, and 27, 28
  // and 30 would be black.
  for (int x : {27, 28, 30, 37}) EXPECT_EQ(at(x, 10), kWhite) << x;
  EXPECT_EQ(at(24, 10), kBlack);
}

TEST_P(GfxPixels, DashRunsOnAcrossPolylineVertices) {
  g.clear(kBlack);
  Pen pen(kWhite, 1);
  pen.setDashPattern({4, 4});
  // The first leg is 6 long: a whole dash and 2 of the gap; the gap goes on round the corner.
  PointF pts[] = {{10, 10}, {16, 10}, {16, 40}};
  g.drawLines(pen, pts);
  // One pixel down is 7 along the path, inside the gap from 4 to 8. The next check is 9 along, in
  // the second dash. A pattern begun afresh at the corner would ink the first of them.
  EXPECT_EQ(at(16, 11), kBlack);
  EXPECT_EQ(at(16, 13), kWhite);
}

// ---- arrow cap ---------------------------------------------------------------

TEST_P(GfxPixels, ArrowCapDrawsAHeadAtTheEndAndFlatClearsIt) {
  g.clear(kBlack);
  Pen pen(kWhite, 4);
  ASSERT_EQ(pen.setEndCap(LineCap::arrow), Status::ok);
  g.drawLine(pen, {20, 50}, {120, 50});
  // Head: tip at x 120, base at 112, half-width 2w/sqrt(3) = 4.62.
  EXPECT_EQ(at(114, 53), kWhite);   // wider than the stroke's half width of 2
  EXPECT_EQ(at(114, 47), kWhite);
  EXPECT_EQ(at(118, 50), kWhite);
  EXPECT_EQ(at(112, 54), kWhite);
  // The head's full width starts only at its base. Two pixels before it, 4 off the axis is outside
  // the stroke, which reaches 2 to each side.
  EXPECT_EQ(at(110, 54), kBlack);   // before the base only the stroke
  EXPECT_EQ(at(118, 54), kBlack);   // outside the narrowing head
  for (int x = 122; x < 130; ++x)
    for (int y = 44; y < 57; ++y) ASSERT_EQ(at(x, y), kBlack) << "beyond the tip " << x << "," << y;

  // The same pen is used again, so the arrow must not linger in it: (114, 103) is the place inked
  // beside the first line's end.
  pen.setEndCap(LineCap::flat);
  g.drawLine(pen, {20, 100}, {120, 100});
  EXPECT_EQ(at(114, 103), kBlack);
  EXPECT_EQ(at(118, 100), kWhite);
  EXPECT_EQ(at(119, 101), kWhite);
}

// ---- text --------------------------------------------------------------------

struct Align {
  StringAlignment h, v;
};

TEST_P(GfxPixels, TextInkLiesInItsMeasuredBoxForEveryAlignment) {
  const float s = 40;
  FontFamily mono(u"Courier");
  Font font(mono, s);
  SolidBrush white(kWhite);
  const StringAlignment all[] = {StringAlignment::near, StringAlignment::center, StringAlignment::far};
  // Nine pairs of alignments, each with a text that stays on the baseline and one with a
  // descender.
  for (StringAlignment h : all)
    for (StringAlignment v : all) {
      SCOPED_TRACE(testing::Message() << "h " << int(h) << " v " << int(v));
      StringFormat format;
      format.setAlignment(h);
      format.setLineAlignment(v);
      for (const char16_t* text : {u"A", u"Ag"}) {
        g.clear(kBlack);
        RectF box;
        // Measured with the same point and format as the drawing below, so the two must agree on
        // where the text goes.
        ASSERT_EQ(g.measureString(text, -1, font, PointF{100, 100}, &format, box), Status::ok);
        ASSERT_EQ(g.drawString(text, -1, font, PointF{100, 100}, &format, white), Status::ok);
        InkBox ink = inkBox(surface);
        ASSERT_TRUE(ink.any());
        // One pixel of slack on each side, for smoothing and rounding at the glyphs' edges.
        EXPECT_GE(ink.minX, box.x - 1);
        EXPECT_LE(ink.maxX, box.right() + 1);
        EXPECT_GE(ink.minY, box.y - 1);
        EXPECT_LE(ink.maxY, box.bottom() + 1);
        // Only "A" goes on from here, as its second character is the terminator.
        if (text[1] != 0) continue;
        // "A" is nearly symmetric in its cell, so its ink shows the padding.
        if (h == StringAlignment::near) {
          // The padding is a sixth of the size, 6.67 here. Near ink therefore starts at about
          // 106.7, and far ink ends at about 93.3.
          EXPECT_NEAR(ink.minX, 100 + s / 6, 2);
        } else if (h == StringAlignment::far) {
          EXPECT_NEAR(ink.maxX, 100 - s / 6, 2);
        } else {
          EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 100, 1.5);
        }
      }
    }
}

TEST_P(GfxPixels, BaselineSitsAtTopPlusScaledAscent) {
  // Drawing at y - s*A/E with near alignment puts the baseline on y.
  const float s = 40;
  FontFamily mono(u"Courier");
  Font font(mono, s);
  SolidBrush white(kWhite);
  g.clear(kBlack);
  const float y = 120;
  // The ascent is 40 * 1901 / 2048 = 37.13, so the text's top is put at 82.87. "H" stands on the
  // baseline, which makes its lowest ink row the one to measure.
  g.drawString(u"H", -1, font, PointF{50, y - s * 1901.0f / 2048.0f}, nullptr, white);
  InkBox ink = inkBox(surface);
  ASSERT_TRUE(ink.any());
  EXPECT_NEAR(ink.maxY, y, 1);
}

TEST_P(GfxPixels, LinesAreOneLineSpacingApart) {
  const float s = 30;
  FontFamily mono(u"Courier");
  Font font(mono, s);
  SolidBrush white(kWhite);
  g.clear(kBlack);
  g.drawString(u"RAM\nAIR", -1, font, PointF{20, 20}, nullptr, white);
  // Cap tops of both lines: first ink row of each half.
  InkBox all = inkBox(surface);
  int firstTop = all.minY, secondTop = -1;
  // Starts 24 rows below the first top, to get past the first line's capitals. If no second line
  // is found, secondTop stays -1 and the check at the end fails.
  for (int y = firstTop + int(s * 0.8); y < 200 && secondTop < 0; ++y) {
    bool gapAbove = true;
    for (int x = 0; x < 200; ++x) gapAbove = gapAbove && at(x, y - 1) == kBlack;
    bool inkHere = false;
    for (int x = 0; x < 200; ++x) inkHere = inkHere || at(x, y) != kBlack;
    // A line's top is an inked row with an empty one above it, so the lower rows of a letter are
    // not taken for it.
    if (gapAbove && inkHere) secondTop = y;
  }
  // 1.1641 * 30 is about 34.9 rows.
  EXPECT_NEAR(secondTop - firstTop, 1.1641 * s, 1);
}

TEST_P(GfxPixels, TextInARectangleIsCentredAndClipped) {
  FontFamily mono(u"Courier");
  Font font(mono, 40);  // "NEG" is 85.6 wide with padding, the box 60
  SolidBrush white(kWhite);
  StringFormat format;
  format.setAlignment(StringAlignment::center);
  format.setLineAlignment(StringAlignment::center);
  g.clear(kBlack);
  const RectF rect{70, 80, 60, 40};
  // The rectangle ends at x 130 and y 120, so the last pixels that may be inked are 129 and 119.
  ASSERT_EQ(g.drawString(u"NEG", -1, font, rect, &format, white), Status::ok);
  InkBox ink = inkBox(surface);
  ASSERT_TRUE(ink.any());
  EXPECT_GE(ink.minX, 70);
  EXPECT_LE(ink.maxX, 129);
  EXPECT_GE(ink.minY, 80);
  EXPECT_LE(ink.maxY, 119);
  // It overflows on both sides evenly, so the clip cuts ink at both edges.
  EXPECT_EQ(ink.minX, 70);
  EXPECT_EQ(ink.maxX, 129);
  EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 100, 4);
}

TEST_P(GfxPixels, UnderlineIsDrawnUnderEachLine) {
  FontFamily mono(u"Courier");
  Font plain(mono, 40), underlined(mono, 40, fontRegular | fontUnderline);
  SolidBrush white(kWhite);
  g.clear(kBlack);
  g.drawString(u"ab", -1, plain, PointF{10, 10}, nullptr, white);
  InkBox a = inkBox(surface);
  g.clear(kBlack);
  g.drawString(u"ab", -1, underlined, PointF{10, 10}, nullptr, white);
  InkBox b = inkBox(surface);
  const double baseline = 10 + 40 * 1901.0 / 2048.0;
  // The band starts 40/2048 s under the baseline, below the letters' feet.
  EXPECT_GT(b.count, a.count);
  // The middle of the band: it starts 40/2048 of the size below the baseline and is 90/2048 thick,
  // so its centre is 85/2048 down. At size 40 that is 47.13 + 1.66, row 49.
  EXPECT_EQ(at(30, int(std::lround(baseline + 40 * 85.0 / 2048.0))), kWhite);
}

// ---- elliptical arcs ---------------------------------------------------------

struct ArcCase {
  const char* name;
  RectF box;
  // In degrees from the positive x axis. As y grows downwards, a positive sweep runs clockwise on
  // the screen.
  float start, sweep;
};

// An angle is that of the ray from the centre, not the ellipse's parameter. On the 200 x 100
// ellipse the ray at 45° meets the curve at parameter 63.4°. Taking 45 as the parameter would put
// the ink at 26.6°, outside the 42° to 58° allowed here.
TEST_P(GfxPixels, ArcAnglesOnAnEllipseAreGeometric) {
  const ArcCase cases[] = {
      {"45 sweeping 10", {0, 50, 200, 100}, 45, 10},
      {"attitude frame", {10, 40, 180, 120}, -60, -60},
      {"tall ellipse, anticlockwise", {70, 20, 60, 160}, 200, -40},
      {"tall ellipse, across 0", {70, 20, 60, 160}, -20, 50},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    g.clear(kBlack);
    Pen pen(kWhite, 2);
    ASSERT_EQ(g.drawArc(pen, c.box, c.start, c.sweep), Status::ok);
    double cx = c.box.x + c.box.width / 2, cy = c.box.y + c.box.height / 2;
    // A negative sweep starts at the high end: -60 by -60 covers -120 to -60.
    double lo = std::min(c.start, c.start + c.sweep), hi = std::max(c.start, c.start + c.sweep);
    long count = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        if (at(x, y) == kBlack) continue;
        ++count;
        // atan2 gives angles from -180 to 180, while an arc may pass beyond them. The two loops
        // bring the angle to within half a turn of lo: for the arc from 160 to 200, a pixel at
        // -170 counts as 190.
        double a = std::atan2(y - cy, x - cx) * 180 / std::numbers::pi;
        while (a < lo - 180) a += 360;
        while (a > lo + 180) a -= 360;
        // The three degrees of slack allow for the pen's width and for whole pixels at the arc's
        // ends.
        ASSERT_GE(a, lo - 3) << x << "," << y;
        ASSERT_LE(a, hi + 3) << x << "," << y;
      }
    // Without this, an arc that drew nothing would pass the checks above.
    EXPECT_GT(count, 5);
    // Ink at both ray points.
    for (double deg : {double(c.start), double(c.start) + c.sweep}) {
      PointD p = arcPoint(c.box, deg);
      // The end point seldom falls on a pixel's centre, so ink anywhere in the 5 x 5 pixels around
      // it will do.
      bool found = false;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          found = found || at(int(std::lround(p.x)) + dx, int(std::lround(p.y)) + dy) != kBlack;
      EXPECT_TRUE(found) << deg;
    }
  }
}

TEST_P(GfxPixels, ZeroSweepDrawsNothingAndFullSweepIsTheWholeEllipse) {
  g.clear(kBlack);
  Pen pen(kWhite, 2);
  EXPECT_EQ(g.drawArc(pen, {20, 20, 100, 60}, 30, 0), Status::ok);
  EXPECT_FALSE(inkBox(surface).any());
  // More than a full turn counts as one turn, and the ink must reach all four sides of the
  // ellipse's box.
  g.drawArc(pen, {20, 20, 100, 60}, 30, 400);
  InkBox ink = inkBox(surface);
  EXPECT_NEAR(ink.minX, 20, 1.5);
  EXPECT_NEAR(ink.maxX, 120, 1.5);
  EXPECT_NEAR(ink.minY, 20, 1.5);
  EXPECT_NEAR(ink.maxY, 80, 1.5);
}

TEST_P(GfxPixels, PieRunsFromTheCentreAlongTheArc) {
  g.clear(kBlack);
  SolidBrush white(kWhite);
  g.fillPie(white, {0, 0, 200, 200}, 0, 90);  // lower right quarter
  EXPECT_EQ(at(150, 150), kWhite);
  EXPECT_EQ(at(50, 150), kBlack);
  EXPECT_EQ(at(150, 50), kBlack);
  g.clear(kBlack);
  g.fillPie(white, {0, 0, 200, 200}, 0, -90);  // anticlockwise: upper right
  EXPECT_EQ(at(150, 50), kWhite);
  EXPECT_EQ(at(150, 150), kBlack);
}

TEST_P(GfxPixels, RoundedRectangleFromFourArcsAndTheJoiningRule) {
  // Four quarter arcs of d x d squares; the straight sides come from the joins.
  const float x = 40, y = 50, w = 120, h = 80, d = 40;
  Path p;
  // Each arc is joined to the one before by a straight line. This one ends at (60, 50) and the
  // next starts at (140, 50), which makes the top side. closeFigure adds the left side, from (40,
  // 110) up to (40, 70).
  p.addArc({x, y, d, d}, 180, 90);
  p.addArc({x + w - d, y, d, d}, 270, 90);
  p.addArc({x + w - d, y + h - d, d, d}, 0, 90);
  p.addArc({x, y + h - d, d, d}, 90, 90);
  p.closeFigure();
  g.clear(kBlack);
  SolidBrush white(kWhite);
  ASSERT_EQ(g.fillPath(white, p), Status::ok);
  EXPECT_EQ(at(100, 52), kWhite);   // top side
  EXPECT_EQ(at(42, 90), kWhite);    // left side
  EXPECT_EQ(at(100, 128), kWhite);  // bottom side
  EXPECT_EQ(at(158, 90), kWhite);   // right side
  // (42, 52) is 25.5 from the corner's centre at (60, 70), beyond the radius of 20. The point
  // checked inside the arc, (46, 56), is 19.8 from it.
  EXPECT_EQ(at(42, 52), kBlack);    // cut corners
  EXPECT_EQ(at(158, 128), kBlack);
  EXPECT_EQ(at(x + 6, y + 6), kWhite);  // inside the corner arc (radius 20 about (60, 70))

  // As a clip region it keeps the same shape.
  g.clear(kBlack);
  g.setClip(Region(p));
  g.fillRectangle(white, {0, 0, 200, 200});
  EXPECT_EQ(at(42, 52), kBlack);
  EXPECT_EQ(at(100, 90), kWhite);
  EXPECT_EQ(at(20, 20), kBlack);
}

TEST_P(GfxPixels, StartFigureKeepsLinesApartInOnePath) {
  // Two lines meeting at a corner: joined, the miter fills the corner's outside;
  // as figures of their own each ends square there, as two drawLine calls do.
  Pen wide(kWhite, 10);
  // Without startFigure the second line goes on from the first, so their shared corner gets a join
  // instead of two ends.
  for (bool apart : {false, true}) {
    SCOPED_TRACE(apart);
    Path p;
    p.addLine({20, 100}, {100, 100});
    if (apart) {
      ASSERT_EQ(p.startFigure(), Status::ok);
    }
    p.addLine({100, 100}, {100, 20});
    g.clear(kBlack);
    ASSERT_EQ(g.drawPath(wide, p), Status::ok);
    EXPECT_EQ(at(60, 100), kWhite);
    EXPECT_EQ(at(100, 60), kWhite);
    // Each stroke reaches 5 to its side and stops at the corner, so neither covers (103, 103)
    // alone. Only the miter does.
    EXPECT_EQ(at(103, 103), apart ? kBlack : kWhite) << "the corner's outside";
  }
  g.clear(kBlack);
  g.drawLine(wide, {20, 100}, {100, 100});
  g.drawLine(wide, {100, 100}, {100, 20});
  EXPECT_EQ(at(103, 103), kBlack);
}

TEST_P(GfxPixels, PolygonsFillWithTheAlternateRule) {
  g.clear(kBlack);
  SolidBrush white(kWhite);
  // A five-pointed star: the centre is covered twice and stays empty.
  PointF star[5];
  for (int i = 0; i < 5; ++i) {
    // Steps of 144° go to every second of the five corners, so the sides cross and wind twice
    // around the centre. The rule counts crossings: two leave it empty, one fills the tips.
    double a = (-90 + i * 144) * std::numbers::pi / 180;
    star[i] = {float(100 + 80 * std::cos(a)), float(100 + 80 * std::sin(a))};
  }
  g.fillPolygon(white, star);
  EXPECT_EQ(at(100, 100), kBlack);
  EXPECT_EQ(at(100, 35), kWhite);
}

// ---- pixel centres, bitmaps --------------------------------------------------

TEST_P(GfxPixels, OneWideLineAtIntegerYFillsExactlyOneRow) {
  // Whole coordinates are pixel centres, so the line covers y 39.5 to 40.5, all of row 40. Were
  // they pixel edges, the smoothed pass would leave two rows half covered.
  for (Smoothing mode : {Smoothing::none, Smoothing::antiAlias}) {
    g.clear(kBlack);
    g.setSmoothing(mode);
    Pen pen(kWhite, 1);
    g.drawLine(pen, {10, 40}, {150, 40});
    // Stays clear of the ends, where the line covers its first and last pixel only in part.
    for (int x = 12; x < 148; ++x) {
      ASSERT_EQ(at(x, 40), kWhite) << x;
      ASSERT_EQ(at(x, 39), kBlack) << x;
      ASSERT_EQ(at(x, 41), kBlack) << x;
    }
  }
}

TEST_P(GfxPixels, RectangleCornersAreAtTheirPixelCentres) {
  g.clear(kBlack);
  SolidBrush white(kWhite);
  g.fillRectangle(white, {10, 10, 5, 5});
  // Corners on pixel centres: the half-covered edge pixels go one way only.
  InkBox ink = inkBox(surface);
  // The sides run through the centres of pixels 10 and 15. Taking both edge columns would give 6
  // and neither 4, so just one of them may be filled.
  EXPECT_EQ(ink.maxX - ink.minX + 1, 5);
  EXPECT_EQ(ink.maxY - ink.minY + 1, 5);
}

TEST_P(GfxPixels, Locked565BitmapWriteShowsAfterTheCopy) {
  Bitmap bitmap(16, 16, PixelFormat::rgb565);
  BitmapData data;
  ASSERT_EQ(bitmap.lockBits({0, 0, 16, 16}, ImageLockMode::write, data), Status::ok);
  ASSERT_NE(data.scan0, nullptr);
  EXPECT_EQ(data.format, PixelFormat::rgb565);
  // In 565 layout red is the top five bits, green the middle six and blue the low five.
  std::uint16_t green = 0x07E0, red = 0xF800;
  // Pixel (5, 7). Rows are a stride apart, which may be more than the width times two bytes.
  std::memcpy(data.scan0 + 7 * data.stride + 2 * 5, &green, 2);
  std::memcpy(data.scan0 + 9 * data.stride + 2 * 3, &red, 2);

  Graphics onBitmap(bitmap);
  SolidBrush white(kWhite);
  // While the bits are locked, the bitmap can be neither drawn on nor copied from, nor locked
  // again. Measuring and state changes touch no pixels, so they still work.
  EXPECT_EQ(onBitmap.fillRectangle(white, {0, 0, 16, 16}), Status::wrongState);
  FontFamily mono(u"Courier");
  RectF box;
  EXPECT_EQ(onBitmap.measureString(u"A", -1, Font(mono, 10), PointF{0, 0}, nullptr, box), Status::ok);  // no pixels
  EXPECT_GT(box.width, 0);
  EXPECT_EQ(onBitmap.translate(1, 1), Status::ok);  // state changes are not drawing
  EXPECT_EQ(g.drawImage(bitmap, 0, 0), Status::wrongState);
  BitmapData again;
  EXPECT_EQ(bitmap.lockBits({0, 0, 16, 16}, ImageLockMode::write, again), Status::wrongState);
  ASSERT_EQ(bitmap.unlockBits(data), Status::ok);

  g.clear(kBlue);
  g.translate(20, 30);
  ASSERT_EQ(g.drawImage(bitmap, 0, 0), Status::ok);
  // The canvas is moved by (20, 30), so bitmap pixel (5, 7) lands here and (3, 9) lands on (23,
  // 39).
  EXPECT_EQ(at(25, 37), kGreen);
  EXPECT_EQ(at(23, 39), kRed);
  EXPECT_EQ(at(26, 37), kBlack);  // the rest of the bitmap is its zero fill
  EXPECT_EQ(at(19, 37), kBlue);
  // The copy is 16 wide from x 20, so 36 is the first column past it and keeps the background.
  EXPECT_EQ(at(36, 37), kBlue);
}

TEST_P(GfxPixels, LockedRectangleMustLieInsideTheBitmap) {
  Bitmap bitmap(16, 8, PixelFormat::rgb565);
  BitmapData data;
  // In turn: off the left side, too wide, one column too far right (10 + 7 = 17), without width,
  // not on whole pixels, and not a number.
  const RectF bad[] = {{-1, 0, 4, 4}, {0, 0, 17, 8}, {10, 4, 7, 4}, {0, 0, 0, 4}, {0.5f, 0, 4, 4}, {NAN, 0, 4, 4}};
  for (const RectF& r : bad) EXPECT_EQ(bitmap.lockBits(r, ImageLockMode::write, data), Status::invalidArgument);
  ASSERT_EQ(bitmap.lockBits({4, 2, 8, 4}, ImageLockMode::write, data), Status::ok);
  EXPECT_EQ(data.width, 8);
  EXPECT_EQ(data.height, 4);
  // Points at the rectangle's first pixel, not the bitmap's: two rows down and four pixels of two
  // bytes along. The stride remains that of the whole bitmap.
  EXPECT_EQ(data.scan0, bitmap.surface().data() + 2 * data.stride + 8);
  EXPECT_EQ(bitmap.unlockBits(data), Status::ok);
  // A lock can be given back once only.
  EXPECT_EQ(bitmap.unlockBits(data), Status::wrongState);
}

TEST_P(GfxPixels, BitmapIsBlackAndCopiesExactlyAtWholePixels) {
  Bitmap bitmap(40, 30, GetParam());
  Graphics off(bitmap);
  SolidBrush red(kRed);
  off.fillRectangle(red, {5, 5, 10, 10});
  g.clear(kBlue);
  ASSERT_EQ(g.drawImage(bitmap, 100, 100), Status::ok);
  EXPECT_EQ(at(101, 101), kBlack);
  // Bitmap pixel (10, 10), inside the square drawn from 5 to 15.
  EXPECT_EQ(at(110, 110), kRed);
  EXPECT_EQ(at(99, 101), kBlue);
  // The bitmap's last pixel, (39, 29). One further on each axis is background again, so the copy
  // is neither stretched nor shifted.
  EXPECT_EQ(at(139, 129), kBlack);
  EXPECT_EQ(at(140, 130), kBlue);
}

TEST_P(GfxPixels, ColoursBlendSourceOverAndAlphaZeroDrawsNothing) {
  g.clear(kBlue);
  g.fillRectangle(SolidBrush(0x80FF0000), {0, 0, 100, 200});
  g.fillRectangle(SolidBrush(0x00FFFFFF), {100, 0, 100, 200});
  Argb mixed = at(50, 50);
  // Alpha 0x80 is 128 of 255, which leaves 127 of the blue. The tolerance of 8 is there for the
  // 16-bit target, whose five-bit channels step by about 8.
  EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 8);
  EXPECT_NEAR(int(mixed & 0xFF), 127, 8);
  EXPECT_EQ(at(150, 50), kBlue);
}

TEST_P(GfxPixels, ArtworkWithAlphaIsCopiedOver) {
  Surface art(4, 4, PixelFormat::argb32, "artwork");
  // Premultiplied ARGB written straight into the memory: opaque green, then clear.
  const std::uint32_t green = 0xFF00FF00, clear = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) std::memcpy(art.data() + y * art.stride() + 4 * x, x < 2 ? &green : &clear, 4);
  // Cairo has to be told of pixels written behind its back before it next uses the surface.
  art.markDirty();
  EXPECT_EQ(art.pixel(1, 1), kGreen);
  g.clear(kBlue);
  ASSERT_EQ(g.drawImage(art, 10, 10), Status::ok);
  EXPECT_EQ(at(11, 12), kGreen);
  // Artwork pixel (3, 2) is clear. A copy that ignored alpha would turn it black.
  EXPECT_EQ(at(13, 12), kBlue);
}

TEST_P(GfxPixels, ExtremeTransformsAndSizesDrawNothingAndHarmNothing) {
  FontFamily mono(u"Courier");
  Font normal(mono, 30), huge(mono, 1e7f);
  SolidBrush white(kWhite);
  g.clear(kBlack);
  // A scale of 0 has no inverse, and Cairo puts a context given such a matrix into a lasting error
  // state. Drawing must therefore report success, leave no ink and keep the canvas usable.
  g.scale(0, 0);
  EXPECT_EQ(g.fillRectangle(white, {0, 0, 100, 100}), Status::ok);
  EXPECT_EQ(g.drawString(u"A", -1, normal, PointF{1, 1}, nullptr, white), Status::ok);
  g.resetTransform();
  EXPECT_EQ(g.drawString(u"AB", -1, huge, PointF{-1e7f, -1e7f}, nullptr, white), Status::ok);
  g.scale(5000, 0.01f);  // a stretch FreeType cannot render
  EXPECT_EQ(g.drawString(u"AB", -1, normal, PointF{0, 0}, nullptr, white), Status::ok);
  g.resetTransform();
  EXPECT_FALSE(inkBox(surface).any());
  // Text with the same faces still draws afterwards.
  ASSERT_EQ(g.drawString(u"AB", -1, normal, PointF{10, 10}, nullptr, white), Status::ok);
  EXPECT_TRUE(inkBox(surface).any());
}

TEST_P(GfxPixels, AFailedCairoFaceIsReplaced) {
#if defined(__SANITIZE_ADDRESS__)
  // Cairo loses the scaled font it fails to create here, and with the short
  // stacks of a sanitizer run the leak cannot be told apart from ours.
  GTEST_SKIP() << "provokes a leak inside Cairo";
#endif
  FontFamily narrow(u"Arial Narrow");
  // No other test in this file draws with this face, which is about to be broken on purpose.
  Font font(narrow, 30, fontBoldItalic);
  // Break the shared face the way an oversized glyph would.
  cairo_font_face_t* face = TextEngine::instance().cairoFace(font.faceId());
  ASSERT_NE(face, nullptr);
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
  cairo_t* cr = cairo_create(scratch);
  cairo_set_font_face(cr, face);
  // The size makes Cairo fail on the glyph, and the error then stays with the face object, beyond
  // the context and the surface destroyed below.
  cairo_set_font_size(cr, 1e7);
  cairo_glyph_t glyph{36, 0, 0};
  cairo_show_glyphs(cr, &glyph, 1);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  // Makes sure the face really is broken. Otherwise the drawing below would prove nothing.
  ASSERT_NE(cairo_font_face_status(face), CAIRO_STATUS_SUCCESS);

  g.clear(kBlack);
  ASSERT_EQ(g.drawString(u"AB", -1, font, PointF{10, 10}, nullptr, SolidBrush(kWhite)), Status::ok);
  EXPECT_TRUE(inkBox(surface).any());
}

// Whether any pixel is neither of the two colours drawn with.
bool hasPartialPixels(const Surface& s, Argb a, Argb b) {
  // Reads the whole surface, so the callers clear it before each drawing they judge.
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) != a && s.pixel(x, y) != b) return true;
  return false;
}

TEST_P(GfxPixels, SmoothingAndTextHintChooseTheEdges) {
  SolidBrush white(kWhite);
  FontFamily sans(u"Arial");
  Font font(sans, 24);
  struct Case {
    Smoothing smoothing;
    TextHint hint;
    // Shapes follow the smoothing and text follows the hint. The last case sets the two apart,
    // with hard shapes beside smoothed text.
    bool shapesPartial, textPartial;
  } cases[] = {{Smoothing::none, TextHint::singleBitGridFit, false, false},
               {Smoothing::antiAlias, TextHint::antiAlias, true, true},
               {Smoothing::none, TextHint::systemDefault, false, true}};
  for (const Case& c : cases) {
    g.setSmoothing(c.smoothing);
    g.setTextHint(c.hint);
    g.clear(kBlack);
    // Slanted sides are needed here: sides along whole pixels could be free of partial ones even
    // when smoothed.
    PointF tri[] = {{10, 10}, {150, 40}, {30, 120}};
    g.fillPolygon(white, tri);
    EXPECT_EQ(hasPartialPixels(surface, kBlack, kWhite), c.shapesPartial) << int(c.smoothing);
    g.clear(kBlack);
    g.drawString(u"Swirly", -1, font, PointF{10, 10}, nullptr, white);
    EXPECT_EQ(hasPartialPixels(surface, kBlack, kWhite), c.textPartial) << int(c.hint);
  }
}

TEST_P(GfxPixels, UnderlineKeepsOneDevicePixelWhenScaledDown) {
  FontFamily mono(u"Courier");
  Font underlined(mono, 40, fontUnderline);
  g.clear(kBlack);
  g.scale(0.25f, 0.25f);  // 40 * 90/2048 = 1.76 world units, 0.44 px
  g.drawString(u"_ _", -1, underlined, PointF{40, 40}, nullptr, SolidBrush(kWhite));
  g.resetTransform();
  // The band spans the blank between the low lines, which has no ink of its own.
  const int x = int(10 + (40 / 6.0 + 40 * 1233.0 / 2048 * 1.5) * 0.25);
  bool found = false;
  // The column is the middle of the second character's cell, x 20 on the device. The baseline is
  // near y 19, so these rows take in the band without fixing its exact row, and any ink counts.
  for (int y = 15; y < 35; ++y) found = found || at(x, y) != kBlack;
  EXPECT_TRUE(found);
}

TEST_P(GfxPixels, WritesASnapshot) {
  g.clear(kRed);
  veltra_test::TempFolder folder{"veltra-gfx-"};
  // The format is part of the name, so the snapshots of the two targets are told apart.
  std::string path = (folder / (std::string("gfx_snapshot_") + formatName(GetParam()) + ".png")).string();
  ASSERT_EQ(surface.writePng(path), Status::ok);
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  // A PNG file starts with an eight-byte signature whose second to fourth bytes spell the format's
  // name.
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_EQ(sig[3], 'G');
}

}  // namespace
}  // namespace gfxtest
