// Turned text drawn from the glyphs' outlines kept per canvas
// (platform/gfx/turned_glyphs.h) against Cairo's own show_glyphs, which the
// back end uses with its caches switched off: the same pixels at every angle,
// size and hint up to a level or two of coverage (the glyphs' areas are worked
// out in floating point here, in fixed point by FreeType), and unturned text
// left to the back end as it was.
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/region.h"
#include "platform/gfx/stamp_cache.h"
#include "platform/gfx/turned_glyphs.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace gfxtest {
namespace {

constexpr Argb kGrey = 0xFF303840;

class GfxTurnedText : public GfxTest {
 protected:
  ~GfxTurnedText() override { setStampsEnabled(true); }

  // The scene twice with the caches on (outlines loaded, then reused) against once without.
  void drawBothWays(PixelFormat format, const std::function<void(Graphics&)>& scene) {
    ours_ = std::make_unique<Surface>(kSide, kSide, format);
    cairos_ = std::make_unique<Surface>(kSide, kSide, format);
    setStampsEnabled(true);
    {
      Graphics g(*ours_);
      for (int i = 0; i < 2; ++i) {
        g.resetTransform();
        g.clear(kGrey);
        scene(g);
      }
    }
    setStampsEnabled(false);
    Graphics g(*cairos_);
    g.clear(kGrey);
    scene(g);
    setStampsEnabled(true);
  }
  PixelDifference compare() const { return pixelDifference(*ours_, *cairos_, kGrey, 16); }

  static constexpr int kSide = 200;
  std::unique_ptr<Surface> ours_, cairos_;
  FontFamily sans_{u"Arial"}, mono_{u"Courier New"};
};

TEST_F(GfxTurnedText, IsCairosOwnAtEveryAngleSizeAndHint) {
  const TextHint hints[] = {TextHint::antiAlias, TextHint::clearTypeGridFit, TextHint::singleBitGridFit};
  const float sizes[] = {8, 13, 22, 40};
  // Turned every way, quarter turns among them (exactly unturned text is the stamps' own).
  const float angles[] = {0.37f, 7.5f, 45, 90, 133.61f, 179.9f, 222.05f, 270, 301.9f, -12.25f};
  for (const FontFamily* family : {&sans_, &mono_})
    for (TextHint hint : hints)
      for (float size : sizes)
        for (float angle : angles) {
          const Font font(*family, size, fontBold * (size == 22));
          const SolidBrush brush(size == 13 ? 0x90FFFF00 : 0xFF00FF80);  // one of them translucent
          drawBothWays(PixelFormat::rgb24, [&](Graphics& g) {
            g.setTextHint(hint);
            g.translate(100.3f, 100.6f);
            g.rotate(angle);
            g.drawString(u"N 33 W\u00e9", -1, font, PointF{-30.2f, -8.7f}, nullptr, brush);
            g.drawString(u"fi", -1, font, PointF{4.6f, 20.1f}, nullptr, brush);
          });
          const PixelDifference d = compare();
          const std::string what = std::to_string(size) + " px at " + std::to_string(angle) + " degrees, hint " +
                                   std::to_string(static_cast<int>(hint));
          EXPECT_GT(d.ink, 20) << what;
          EXPECT_LE(d.largest, 2) << what << ": " << d.pixels << " pixels differ";
        }
}

// A pitch ladder's figures under one bank: every "0" and "1" after the
// first is taken from the glyph rasterised for it, at its own place.
TEST_F(GfxTurnedText, ALaddersFiguresUnderOneBankAreCairosOwn) {
  const Font font(sans_, 19);
  const SolidBrush white(0xFFFFFFFF);
  for (float bank : {2.75f, -0.6f, 17.3f, -33.9f}) {
    drawBothWays(PixelFormat::rgb24, [&](Graphics& g) {
      g.translate(100.4f, 99.7f);
      g.rotate(-bank);
      g.translate(0, 3.37f);
      for (int pitch = -40; pitch <= 40; pitch += 10) {
        if (pitch == 0) continue;
        const std::u16string text = pitch < 0 ? std::u16string(1, u'0' + (-pitch / 10)) + u"0"
                                              : std::u16string(1, u'0' + pitch / 10) + u"0";
        const float y = -pitch * 2.1f;
        g.drawString(text.c_str(), -1, font, PointF{38.2f, y - 9.5f}, nullptr, white);
        g.drawString(text.c_str(), -1, font, PointF{-60.6f, y - 9.5f}, nullptr, white);
      }
    });
    const PixelDifference d = compare();
    EXPECT_GT(d.ink, 400) << bank;
    EXPECT_LE(d.largest, 2) << bank << " degrees: " << d.pixels << " pixels differ";
  }
}

TEST_F(GfxTurnedText, KeepsToTheClipAndTheTextRectangleInEveryFormat) {
  const Font font(sans_, 24);
  const Region clip(RectF{60, 40, 70, 90});
  for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::argb32, PixelFormat::rgb565}) {
    for (int part = 0; part < 2; ++part) {
      drawBothWays(format, [&](Graphics& g) {
        g.setSmoothing(Smoothing::antiAlias);
        if (part == 0) g.setClip(clip);
        g.translate(100, 100);
        g.rotate(33.3f);
        if (part == 0) {
          g.drawString(u"CLIPPED 120", -1, font, PointF{-70, -12}, nullptr, SolidBrush(0xFFFFFFFF));
        } else {
          g.drawString(u"RECT TEXT WRAPS", -1, font, RectF{-60, 10, 80, 60}, nullptr, SolidBrush(0xFF00FFFF));
        }
      });
      const PixelDifference d = compare();
      EXPECT_GT(d.ink, 50) << formatName(format) << " part " << part << ": " << d.ink;
      // At 16 bits a level of coverage can tip a channel over one step (8 or 9 once expanded).
      EXPECT_LE(d.largest, format == PixelFormat::rgb565 ? 9 : 2)
          << formatName(format) << " part " << part << ": " << d.pixels << " pixels differ";
    }
  }
}

class TurnedGlyphsAlone : public GfxTest {
 protected:
  DrawCall call(const Font& font, const TextLayout& layout, const Affine& m) {
    DrawCall c;
    c.op = RecordOp::string;
    c.font = &font;
    c.layout = &layout;
    c.matrix = m;
    c.hint = TextHint::antiAlias;
    return c;
  }
  FontFamily sans_{u"Arial"};
};

TEST_F(TurnedGlyphsAlone, LeavesUnturnedAndHintedTextToCairoAndKeepsOneOutlinePerGlyphForEveryAngle) {
  const Font font(sans_, 20);
  const TextLayout layout = layoutText(u"0330", font, PointF{0, 0}, nullptr, nullptr);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 64);
  cairo_t* cr = cairo_create(surface);
  TurnedGlyphs glyphs;
  for (const Affine& m : {Affine{}, Affine{1.5, 0, 0, 2, 10.25, 7.5}, Affine{-1, 0, 0, -1, 40, 40}}) {
    EXPECT_FALSE(glyphs.draw(cr, call(font, layout, m)));
  }
  // Turned, but hinted: Cairo's to draw.
  for (TextHint hint : {TextHint::clearTypeGridFit, TextHint::singleBitGridFit}) {
    DrawCall hinted = call(font, layout, Affine::rotation(30));
    hinted.hint = hint;
    EXPECT_FALSE(glyphs.draw(cr, hinted));
  }
  EXPECT_EQ(glyphs.outlinesKept(), 0u);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int i = 0; i < cairo_image_surface_get_stride(surface) * 64; ++i) ASSERT_EQ(data[i], 0) << "drew unturned text";

  // The rose's label at forty angles: its two glyphs' outlines, loaded once.
  for (int step = 0; step < 40; ++step) {
    Affine m = Affine::rotation(3.7 + 8.9 * step);
    m.dx = 32, m.dy = 32;
    EXPECT_TRUE(glyphs.draw(cr, call(font, layout, m))) << step;
  }
  EXPECT_EQ(glyphs.outlinesKept(), 2u);
  cairo_surface_flush(surface);
  long inked = 0;
  for (int i = 0; i < cairo_image_surface_get_stride(surface) * 64; ++i) inked += data[i] != 0;
  EXPECT_GT(inked, 200) << "the label at its angles";
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST_F(TurnedGlyphsAlone, RasterisesAGlyphOnceUnderOneTurnWhereverItIsPlaced) {
  const Font font(sans_, 20);
  const TextLayout layout = layoutText(u"0330", font, PointF{0, 0}, nullptr, nullptr);
  auto drawn = [&](TurnedGlyphs& glyphs, const Affine& m) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 96, 96);
    cairo_t* cr = cairo_create(surface);
    EXPECT_TRUE(glyphs.draw(cr, call(font, layout, m)));
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> pixels(data, data + cairo_image_surface_get_stride(surface) * 96);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
  };
  auto at = [](double degrees, double x, double y) {
    Affine m = Affine::rotation(degrees);
    m.dx = x, m.dy = y;
    return m;
  };
  TurnedGlyphs glyphs;
  drawn(glyphs, at(12.5, 30.2, 40.7));
  EXPECT_EQ(glyphs.glyphsRasterised(), 2u) << "the 0 and the 3, each once";
  // Elsewhere under the same turn: the same pixels a canvas of its own rasterises there.
  const std::vector<unsigned char> kept = drawn(glyphs, at(12.5, 47.9, 21.3));
  EXPECT_EQ(glyphs.glyphsRasterised(), 2u);
  TurnedGlyphs fresh;
  EXPECT_EQ(kept, drawn(fresh, at(12.5, 47.9, 21.3)));
  long inked = 0;
  for (unsigned char c : kept) inked += c != 0;
  EXPECT_GT(inked, 100);
  // Another turn rasterises its own; the first one's are kept beside them.
  const std::vector<unsigned char> other = drawn(glyphs, at(12.75, 30.2, 40.7));
  EXPECT_EQ(glyphs.glyphsRasterised(), 4u);
  EXPECT_EQ(other, drawn(fresh, at(12.75, 30.2, 40.7))) << "not the first turn's glyphs";
  EXPECT_EQ(kept, drawn(glyphs, at(12.5, 47.9, 21.3)));
  EXPECT_EQ(glyphs.glyphsRasterised(), 4u) << "the first turn met again";
}

// A run's stamp, as the canvas is handed it: its box's place and size, its runs and their coverage.
struct HandedStamp {
  long left, top;
  int width, height;
  std::vector<std::array<long, 4>> runs;  // row, x, length, first coverage byte's offset
  std::vector<std::uint8_t> coverage;
  bool operator==(const HandedStamp&) const = default;
};

TEST_F(TurnedGlyphsAlone, HandsARunMetAgainUnderItsTurnTheStampItsGlyphsMake) {
  const Font font(sans_, 20);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
  cairo_t* cr = cairo_create(surface);
  auto handed = [&](TurnedGlyphs& glyphs, std::u16string_view text, double degrees, double x, double y) {
    std::vector<HandedStamp> stamps;
    const TurnedGlyphs::StampBlend take = [&](const Stamp& st, long left, long top) {
      HandedStamp h{left, top, st.width, st.height, {}, {}};
      for (const StampRun& r : st.runs) {
        h.runs.push_back({r.row, r.x, r.length, static_cast<long>(r.offset)});
        h.coverage.insert(h.coverage.end(), st.coverage.begin() + r.offset, st.coverage.begin() + r.offset + r.length);
      }
      stamps.push_back(std::move(h));
      return true;
    };
    const TextLayout layout = layoutText(std::u16string(text), font, PointF{0, 0}, nullptr, nullptr);
    Affine m = Affine::rotation(degrees);
    m.dx = x, m.dy = y;
    EXPECT_TRUE(glyphs.draw(cr, call(font, layout, m), &take));
    return stamps;
  };
  struct Case {
    const char* name;
    std::u16string_view first, then;
    double firstDegrees, thenDegrees;
  };
  // The second draw is made at another place; each must hand what a fresh one hands there.
  const Case cases[] = {
      {"the same label under the same turn", u"24", u"24", 31.0, 31.0},
      {"its figures the other way round", u"24", u"42", 31.0, 31.0},
      {"one figure more", u"24", u"240", 31.0, 31.0},
      {"the same label under another turn", u"24", u"24", 31.0, 41.0},
      {"a label of one figure", u"7", u"7", -12.5, -12.5},
  };
  for (const Case& c : cases) {
    TurnedGlyphs glyphs, fresh;
    const std::vector<HandedStamp> first = handed(glyphs, c.first, c.firstDegrees, 40.3, 52.8);
    ASSERT_FALSE(first.empty()) << c.name;
    const std::vector<HandedStamp> then = handed(glyphs, c.then, c.thenDegrees, 17.6, 33.1);
    EXPECT_EQ(then, handed(fresh, c.then, c.thenDegrees, 17.6, 33.1)) << c.name;
    EXPECT_NE(then.front().left, first.front().left) << c.name;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST_F(TurnedGlyphsAlone, ForgetsTheGlyphsOfTheTurnKeptLongest) {
  const Font font(sans_, 20);
  const TextLayout layout = layoutText(u"7", font, PointF{0, 0}, nullptr, nullptr);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 64);
  cairo_t* cr = cairo_create(surface);
  auto turnedBy = [&](TurnedGlyphs& glyphs, double degrees) {
    Affine m = Affine::rotation(degrees);
    m.dx = 30, m.dy = 30;
    EXPECT_TRUE(glyphs.draw(cr, call(font, layout, m)));
  };
  TurnedGlyphs glyphs;
  for (std::size_t i = 0; i < TurnedGlyphs::kKeptTurns; ++i) turnedBy(glyphs, 1.0 + static_cast<double>(i));
  ASSERT_EQ(glyphs.glyphsRasterised(), TurnedGlyphs::kKeptTurns);
  // Every one of them is still kept, the first and the last alike.
  turnedBy(glyphs, 1.0);
  turnedBy(glyphs, static_cast<double>(TurnedGlyphs::kKeptTurns));
  EXPECT_EQ(glyphs.glyphsRasterised(), TurnedGlyphs::kKeptTurns);
  // One turn more takes the place of the turn kept first, met again or not, and only of it.
  turnedBy(glyphs, 100.0);
  EXPECT_EQ(glyphs.glyphsRasterised(), TurnedGlyphs::kKeptTurns + 1);
  turnedBy(glyphs, 2.0);
  EXPECT_EQ(glyphs.glyphsRasterised(), TurnedGlyphs::kKeptTurns + 1);
  turnedBy(glyphs, 1.0);
  EXPECT_EQ(glyphs.glyphsRasterised(), TurnedGlyphs::kKeptTurns + 2);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace gfxtest
