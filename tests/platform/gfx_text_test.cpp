// Fonts and the text layout rule, measured without pixels.
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/recorder.h"
#include "platform/gfx/wide_text.h"
#include "platform/crt/trace.h"

#include <string>
#include <vector>

namespace gfxtest {
namespace {

// Checks how family names resolve to faces and how large a box a string takes under alignment,
// line ends, wrapping and glyph fallback. Most tests go through measure, which also fails the test
// if measuring does not succeed; the rectangle tests draw into a recording surface and read the
// line count, shown text and box back from the Recorder. Expected widths are glyph advances in
// design units of 1/2048 of the font size, plus a padding of two sixths of the size. The GfxTest
// base starts the layer before the members here are built, so they are live.
class GfxText : public GfxTest {
 protected:
  Surface surface{100, 100, PixelFormat::rgb24};
  // Declared after surface because members are built in that order and this one is constructed
  // from it.
  Graphics g{surface};
  FontFamily mono{u"Courier"};
  FontFamily sans{u"Arial"};

  RectF measure(const char16_t* text, const Font& font, PointF at = {0, 0}, const StringFormat* format = nullptr,
                int length = -1) {
    RectF box;
    // A length of -1 means up to the terminator; other lengths are passed through for the tests
    // that cut the text short.
    EXPECT_EQ(g.measureString(text, length, font, at, format, box), Status::ok);
    return box;
  }
};

TEST_F(GfxText, FamilyTableMapsToDejaVuFaces) {
  struct Case {
    const char16_t* requested;
    const char* face;
  } cases[] = {
      {u"Courier", "DejaVu Sans Mono"},   {u"courier new", "DejaVu Sans Mono"}, {u"Arial", "DejaVu Sans"},
      {u"VERDANA", "DejaVu Sans"},        {u"Wingdings", "DejaVu Sans"},        {u"Arial Narrow", "DejaVu Sans Condensed"},
      {u"Quartz", "DejaVu Sans Mono"},    {u"DejaVu Serif", "DejaVu Serif"},
  };
  // Names are matched without regard to case, as VERDANA shows, and a name that is itself an
  // installed face, such as DejaVu Serif, resolves to that face.
  for (const Case& c : cases) {
    FontFamily family(c.requested);
    EXPECT_TRUE(family.isAvailable());
    EXPECT_EQ(family.lastStatus(), Status::ok);
    Font font(family, 12);
    EXPECT_EQ(font.faceName(), c.face);
  }
  FontFamily bold(u"Courier");
  EXPECT_EQ(Font(bold, 12, fontBold).faceName(), "DejaVu Sans Mono Bold");
  EXPECT_EQ(Font(bold, 12, fontBoldItalic).faceName(), "DejaVu Sans Mono Bold Oblique");
  // Only bold and italic choose a different face; underline leaves the choice as it is.
  EXPECT_EQ(Font(sans, 12, fontItalic | fontUnderline).faceName(), "DejaVu Sans Oblique");
}

TEST_F(GfxText, UnknownFamilyFallsBackToSansSerifAndSaysSo) {
  FontFamily missing(u"Helvetica Imaginary");
  EXPECT_FALSE(missing.isAvailable());
  EXPECT_EQ(missing.lastStatus(), Status::familyNotFound);
  Font font(missing, 20);
  // The font takes over the family's status but can still be used, so familyNotFound is a notice
  // here and not a refusal.
  EXPECT_EQ(font.lastStatus(), Status::familyNotFound);
  EXPECT_EQ(font.faceName(), "DejaVu Sans");
  // family() keeps the name that was asked for, while faceName() tells which face really stands
  // in.
  EXPECT_EQ(font.family(), u"Helvetica Imaginary");
  EXPECT_TRUE(font.usable());
  EXPECT_EQ(FontFamily::genericSansSerif().isAvailable(), true);
  // Fontconfig would offer a substitute for this; only an exact name counts.
  EXPECT_FALSE(FontFamily(u"DejaVu").isAvailable());
  EXPECT_FALSE(FontFamily(u"").isAvailable());
}

TEST_F(GfxText, DesignMetricsOfEveryFaceAndStyle) {
  for (const char16_t* name : {u"Courier", u"Arial", u"Arial Narrow"})
    for (int style : {fontRegular, fontBold, fontItalic, fontBoldItalic}) {
      FontFamily f(name);
      EXPECT_EQ(f.emHeight(style), 2048);
      EXPECT_EQ(f.cellAscent(style), 1901);
      EXPECT_EQ(f.cellDescent(style), 483);
      // The line spacing is exactly ascent plus descent, 1901 + 483 = 2384, so lines stack with no
      // extra gap.
      EXPECT_EQ(f.lineSpacing(style), 2384);
    }
}

TEST_F(GfxText, SizeAndStyleAreGivenBackAsAsked) {
  Font font(mono, 13.7f, fontBold | fontUnderline);
  EXPECT_FLOAT_EQ(font.size(), 13.7f);
  // The bold and underline flags combine to 5, and the size comes back as 13.7 without rounding.
  EXPECT_EQ(font.style(), 5);
  Font zero(mono, 0);
  EXPECT_EQ(zero.lastStatus(), Status::invalidArgument);
  SolidBrush b(kWhite);
  EXPECT_EQ(g.drawString(u"A", -1, zero, PointF{10, 10}, nullptr, b), Status::invalidArgument);
  Font negative(mono, -4);
  // Filled with other values first, so that the zero width below proves the failed call overwrote
  // the box.
  RectF box{1, 2, 3, 4};
  EXPECT_EQ(g.measureString(u"A", -1, negative, PointF{5, 6}, nullptr, box), Status::invalidArgument);
  EXPECT_FLOAT_EQ(box.width, 0);
}

TEST_F(GfxText, MeasuredBoxIncludesThePadding) {
  // The worked example: Sans Mono at 75.
  Font font(mono, 75);
  RectF box = measure(u"A", font, {10, 20});
  // The advance is 75 * 1233 / 2048 = 45.15 and the padding 2 * 75 / 6 = 25, together 70.15. The
  // height is 75 * 2384 / 2048 = 87.30, with no padding.
  EXPECT_NEAR(box.width, 70.15, 0.01);
  EXPECT_NEAR(box.height, 87.30, 0.01);
  EXPECT_FLOAT_EQ(box.x, 10);
  EXPECT_FLOAT_EQ(box.y, 20);

  const double s = 2048;  // one design unit per world unit
  Font big(sans, s), bold(sans, s, fontBold);
  struct Case {
    const Font* font;
    const char16_t* text;
    double advance;
  } cases[] = {{&big, u"0", 1303}, {&big, u"A", 1401}, {&bold, u"0", 1425}, {&bold, u"A", 1585},
               {&big, u" A", 651 + 1401}, {&bold, u" 0", 713 + 1425}};
  // At size 2048 the advances can be compared directly: "0" in the regular face gives 1303 +
  // 682.67 = 1985.67. The texts with a leading blank add that blank's own advance, 651 or 713.
  for (const Case& c : cases) EXPECT_NEAR(measure(c.text, *c.font).width, c.advance + 2 * s / 6, 0.05);
}

TEST_F(GfxText, TrailingBlanksDoNotCountLeadingOnesDo) {
  Font font(mono, 60);
  double a = measure(u"O", font).width;
  // The advance is 36.12 and the padding 20, so "O" is 56.12 wide and " O " is 92.24: the leading
  // blank counts and the trailing one does not. In a text of blanks alone they are all trailing.
  double adv = 60 * 1233.0 / 2048;
  EXPECT_NEAR(measure(u"O  ", font).width, a, 1e-3);
  EXPECT_NEAR(measure(u" O ", font).width, a + adv, 1e-3);
  EXPECT_NEAR(measure(u"   ", font).width, 2 * 10.0, 1e-3);  // padding only
}

TEST_F(GfxText, AlignmentPlacesTheBoxAroundThePoint) {
  Font font(mono, 30);
  // Measured without a format as the reference size; the offsets below are multiples of it.
  const RectF n = measure(u"AB", font);
  struct Case {
    StringAlignment h, v;
    double dx, dy;  // box origin relative to the point, in box sizes
  } cases[] = {{StringAlignment::near, StringAlignment::near, 0, 0},
               {StringAlignment::center, StringAlignment::near, -0.5, 0},
               {StringAlignment::far, StringAlignment::center, -1, -0.5},
               {StringAlignment::near, StringAlignment::far, 0, -1},
               {StringAlignment::far, StringAlignment::far, -1, -1}};
  for (const Case& c : cases) {
    StringFormat f;
    f.setAlignment(c.h);
    f.setLineAlignment(c.v);
    RectF box = measure(u"AB", font, {200, 300}, &f);
    // The box is about 46.12 wide, so far alignment at x = 200 starts it near 153.88, with its
    // right edge on the point. Padding is part of the box that gets aligned.
    EXPECT_NEAR(box.x, 200 + c.dx * n.width, 1e-3);
    EXPECT_NEAR(box.y, 300 + c.dy * n.height, 1e-3);
    EXPECT_NEAR(box.width, n.width, 1e-3);
  }
}

TEST_F(GfxText, LinesSplitAtEveryLineEnd) {
  Font font(mono, 20);
  const double h = 20 * 2384.0 / 2048;
  // A carriage return followed by a line feed is one line end; taken as two it would give three
  // lines instead of two.
  for (const char16_t* text : {u"RAM\nAIR", u"RAM\r\nAIR", u"RAM\rAIR"}) EXPECT_NEAR(measure(text, font).height, 2 * h, 1e-3);
  // The empty line in the middle still takes a full line height: 3 * 23.28 = 69.84.
  EXPECT_NEAR(measure(u"A\n\nB", font).height, 3 * h, 1e-3);
  // The widest line sets the width.
  EXPECT_NEAR(measure(u"ANTI\nICE", font).width, measure(u"ANTI", font).width, 1e-3);
}

TEST_F(GfxText, LengthCountsCodeUnits) {
  Font font(mono, 20);
  EXPECT_NEAR(measure(u"123456", font, {0, 0}, nullptr, 3).width, measure(u"123", font).width, 1e-4);
  // A length of zero gives an empty box at the point without even the padding, unlike a text of
  // blanks, which keeps it.
  RectF empty = measure(u"123", font, {7, 8}, nullptr, 0);
  EXPECT_FLOAT_EQ(empty.x, 7);
  EXPECT_FLOAT_EQ(empty.width, 0);
  EXPECT_FLOAT_EQ(empty.height, 0);
}

TEST_F(GfxText, WideTextDecoding) {
  // The emoji takes two UTF-16 units, a surrogate pair, and has to come out as a single code
  // point.
  EXPECT_EQ(decodeUtf16(u"a\U0001F600b"), U"a\U0001F600b");
  const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00, 0};
  // Each unpaired surrogate becomes one replacement character, and the character after it is kept:
  // the y that follows the lone high half is not swallowed.
  EXPECT_EQ(decodeUtf16(lone), U"x\uFFFDy\uFFFD");
  EXPECT_EQ(encodeUtf8(U"\u00B0\u2191\U0001F600"), "\u00B0\u2191\U0001F600");
  EXPECT_TRUE(wideSpan(nullptr, 5).empty());
  EXPECT_EQ(wideSpan(u"abc", -1).size(), 3u);
  // -1 is the one negative length with a meaning; any other negative gives an empty span, as null
  // text does.
  EXPECT_TRUE(wideSpan(u"abc", -2).empty());
  // A length beyond the text stops at its terminator rather than reading on.
  const char16_t shortText[] = {u'A', u'B', 0, u'X', u'X'};
  EXPECT_EQ(wideSpan(shortText, 5), u"AB");
  EXPECT_EQ(wideSpan(u"ABCDEF", 3), u"ABC");
}

TEST_F(GfxText, SymbolFontArrowsUseTheSubstituteArrows) {
  struct Case {
    char32_t code, shown;
  } cases[] = {{0xDF, 0x2190}, {0xE0, 0x2192}, {0xE1, 0x2191}, {0xE2, 0x2193}, {0xF0E1, 0x2191},
               {0xF0DF, 0x2190}, {0x2190, 0x2190}, {0x2192, 0x2192}, {0x41, 0x41}};
  // Codes moved up by 0xF000 map like the plain ones, so 0xF0E1 and 0xE1 both give the up arrow.
  // Real arrow code points and ordinary letters pass through unchanged.
  for (const Case& c : cases) EXPECT_EQ(mapSymbolCode(c.code), c.shown) << std::hex << unsigned(c.code);
  // The arrow glyph is there: the box is an arrow's advance wide, not the missing box's.
  FontFamily wing(u"Wingdings");
  Font font(wing, 2048);
  const char16_t up[] = {0xE1, 0};
  EXPECT_NEAR(measure(up, font).width - 2 * 2048 / 6.0, 1716, 1);  // DejaVu Sans arrow advance
}

TEST_F(GfxText, OtherSymbolCodesAreTracedOncePerCode) {
  std::vector<std::string> lines;
  platform::crt::setTraceLevel(1);
  // The sink holds a reference to the local vector, so it has to be removed before the vector goes
  // out of scope.
  platform::crt::setTraceSink([&lines](const std::string& line) { lines.push_back(line); });
  FontFamily wing(u"Wingdings");
  Font font(wing, 20);
  // 0xA7 is 167 in decimal, the number looked for in the trace line. 0xE1 has an arrow to stand in
  // for it and so is not traced.
  const char16_t text[] = {0xA7, 0xA7, 0xE1, 0};
  measure(text, font);
  measure(text, font);
  platform::crt::setTraceSink(nullptr);
  platform::crt::setTraceLevel(0);
  // The code is met four times, twice in each of two calls, yet traced once, so what has been
  // reported is remembered from one call to the next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("167"), std::string::npos);
  EXPECT_NE(lines[0].find("[GFX]"), std::string::npos);
}

TEST_F(GfxText, MissingGlyphsComeFromSansSerif) {
  Font font(mono, 2048), plainSans(sans, 2048);
  const double pad = 2 * 2048 / 6.0;
  // Sans Mono has no Hebrew; the letter comes from DejaVu Sans with its advance.
  double alef = measure(u"\u05D0", plainSans).width;
  EXPECT_NEAR(measure(u"\u05D0", font).width, alef, 1e-3);
  // Guards the check before it: the letter's advance must differ clearly from Sans Mono's 1233, or
  // equal widths would not show that the glyph came from the other face.
  EXPECT_GT(std::abs(alef - pad - 1233), 10);
  // Neither face has Thai: the face's missing-glyph box with its advance.
  EXPECT_GT(measure(u"\u0E01", font).width, pad + 100);
  // The square mark is in every face used.
  EXPECT_NEAR(measure(u"\u25A1", font).width - pad, 1233, 1);
}

TEST_F(GfxText, RectangleWrapsAtTheLastBlankThatFits) {
  auto recorder = std::make_shared<Recorder>();
  Surface rec(100, 100, PixelFormat::rgb24, "wrap", CanvasMode::record, recorder);
  Graphics gr(rec);
  Font font(mono, 10);  // advance 6.02, padding 1.67
  SolidBrush b(kWhite);
  // 12 characters need 75.6; "ABC DEF" (7) needs 45.5 and fits 50, "ABC DEF GHI" does not.
  gr.drawString(u"ABC DEF GHIJ", -1, font, RectF{0, 0, 50, 100}, nullptr, b);
  gr.drawString(u"NEG", -1, font, RectF{0, 0, 5, 100}, nullptr, b);
  gr.drawString(u"ABC DEF GHIJ", -1, font, RectF{0, 0, 0, 0}, nullptr, b);
  // Strings are found in the order they were drawn, so the indexes below follow the three calls
  // above.
  RecordList s = recorder->find(RecordOp::string);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].text.lineCount, 2);
  // The blank at which the line breaks is dropped: it neither ends the first line nor starts the
  // second.
  EXPECT_EQ(s[0].text.shown, "ABC DEF\nGHIJ");
  EXPECT_EQ(s[1].text.lineCount, 1);  // no blank: never wraps
  EXPECT_EQ(s[2].text.lineCount, 1);  // an empty rectangle sets no width
}

TEST_F(GfxText, RectangleAlignmentUsesItsEdgesAndMiddle) {
  auto recorder = std::make_shared<Recorder>();
  Surface rec(100, 100, PixelFormat::rgb24, "rect", CanvasMode::record, recorder);
  Graphics gr(rec);
  Font font(mono, 20);
  SolidBrush b(kWhite);
  StringFormat f;
  f.setAlignment(StringAlignment::far);
  f.setLineAlignment(StringAlignment::center);
  gr.drawString(u"12", -1, font, RectF{10, 20, 200, 100}, &f, b);
  // Index 0 relies on the string being the first thing recorded on this surface; a draw added
  // before it would shift the index.
  RectF box = recorder->records()[0].text.box;
  // Far alignment puts the box's right edge on the rectangle's, 10 + 200 = 210, and centring puts
  // its middle at 20 + 100 / 2 = 70.
  EXPECT_NEAR(box.right(), 210, 1e-3);
  EXPECT_NEAR(box.y + box.height / 2, 70, 1e-3);
}

TEST_F(GfxText, SharedFormatKeepsWhatWasSet) {
  StringFormat f;
  EXPECT_EQ(f.alignment(), StringAlignment::near);
  f.setAlignment(StringAlignment::center);
  // A copy is independent: it starts with the centred alignment, and changing its line alignment
  // leaves the original at near.
  StringFormat copy = f;
  copy.setLineAlignment(StringAlignment::far);
  EXPECT_EQ(copy.alignment(), StringAlignment::center);
  EXPECT_EQ(f.lineAlignment(), StringAlignment::near);
  EXPECT_EQ(f.setAlignment(static_cast<StringAlignment>(9)), Status::invalidArgument);
  // The refused value has not replaced the earlier one.
  EXPECT_EQ(f.alignment(), StringAlignment::center);
}

TEST_F(GfxText, MetricsDoNotDependOnTheHintOrTheTransform) {
  Font font(mono, 17);
  RectF a = measure(u"FL350", font);
  g.setTextHint(TextHint::singleBitGridFit);
  g.scale(3, 0.5f);
  g.rotate(20);
  RectF b = measure(u"FL350", font);
  // Sizes are given in the units the caller draws in, before the transform. If the scale leaked
  // in, the width would change even though the font is the same.
  EXPECT_FLOAT_EQ(a.width, b.width);
  EXPECT_FLOAT_EQ(a.height, b.height);
}

}  // namespace
}  // namespace gfxtest
