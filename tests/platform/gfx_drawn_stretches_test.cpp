// Large shapes tell the picture the tiles their ink reaches, not their box: a
// map's rings, its route across the picture and a rose's turned labels leave
// most of their boxes empty, and the next clear (and a 16-bit copy) should
// go over only the tiles they inked. A mark may be larger than the ink, never
// smaller: every inked pixel lies in a marked tile, frame after frame.
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/drawn_tiles.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/path.h"
#include "platform/gfx/region.h"

#include <array>
#include <cmath>
#include <vector>

namespace gfxtest {
namespace {

class GfxDrawnStretches : public GfxTest {
 protected:
  static constexpr int kSide = 640;
  FontFamily mono_{u"Courier New"};
};

// The inked pixels outside the tiles the picture says were drawn on since its last clear to `background`.
long inkOutsideMarks(const Surface& s, Argb background) {
  const DrawnTiles* drawn = s.drawnSinceClear(background);
  if (!drawn) return -1;
  std::vector<char> marked(static_cast<std::size_t>(s.width()) * s.height(), 0);
  drawn->forEachRun([&](long x0, long y0, long x1, long y1) {
    for (long y = y0; y < y1; ++y)
      for (long x = x0; x < x1; ++x) marked[static_cast<std::size_t>(y) * s.width() + x] = 1;
  });
  long outside = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      outside += s.pixel(x, y) != background && !marked[static_cast<std::size_t>(y) * s.width() + x];
  return outside;
}

// A map's heavy parts, moving a little every frame: rings smoothed and
// aliased, one across an aliased clip (its runs cut to the clip and kept), a
// long route, and a rose of turned labels.
void mapScene(Graphics& g, int frame, const Font& font) {
  const float shift = 3.25f * static_cast<float>(frame % 8);
  const Pen ring(0xFFFFFFFF, 2), route(0xFF00FF00, 3), magenta(0xFFFF00FF, 2);
  const SolidBrush cyan(0xFF00FFFF);
  g.setSmoothing(Smoothing::antiAlias);
  g.setTextHint(TextHint::antiAlias);
  g.drawEllipse(ring, RectF{20, 20 + shift, 600, 590});
  g.setSmoothing(Smoothing::none);
  g.drawEllipse(ring, RectF{120 + shift, 120, 400, 400});
  g.setSmoothing(Smoothing::antiAlias);
  Path window;
  window.addEllipse(RectF{60, 200, 520, 300});
  g.setClip(Region(window));
  g.drawEllipse(magenta, RectF{100, 100, 440, 440});  // the same place every frame: kept cut
  g.drawEllipse(magenta, RectF{130 + shift, 130, 380, 380});
  g.resetClip();
  const std::array<PointF, 5> legs{{{10, 630}, {200 + shift, 420}, {260, 300}, {480, 180 - shift}, {630, 10}}};
  g.drawLines(route, legs);
  for (int k = 0; k < 12; ++k) {
    const GraphicsContainer turned = g.beginContainer();
    g.translate(320, 320);
    g.rotate(30.0f * static_cast<float>(k) + 1.5f * static_cast<float>(frame));
    g.drawString(k % 3 == 0 ? u"33" : u"6", -1, font, PointF{-10, -280}, nullptr, cyan);
    g.endContainer(turned);
  }
}

TEST_F(GfxDrawnStretches, EveryInkedPixelLiesInAMarkedTileAndTheClearsLeaveNoneBehind) {
  const Font font(mono_, 22);
  for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::argb32}) {
    Surface tracked(kSide, kSide, format), whole(kSide, kSide, format);
    for (int frame = 0; frame < 24; ++frame) {
      for (Surface* s : {&tracked, &whole}) {
        if (s == &whole) s->markDirty();  // forget what was drawn: every pixel cleared
        Graphics g(*s);
        g.clear(kBlack);
        mapScene(g, frame, font);
      }
      ASSERT_EQ(inkOutsideMarks(tracked, kBlack), 0) << formatName(format) << " frame " << frame;
      long differing = 0;
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) differing += tracked.pixel(x, y) != whole.pixel(x, y);
      ASSERT_EQ(differing, 0) << formatName(format) << " frame " << frame;
      ASSERT_GT(inkBox(tracked).count, 10000) << formatName(format) << " frame " << frame;
    }
  }
}

// What the marks cost the clear: each shape alone, the share of the picture's
// tiles it marks against the share its box covers.
TEST_F(GfxDrawnStretches, LargeShapesMarkTheTilesOfTheirStrokeNotOfTheirBox) {
  const Font font(mono_, 22);
  struct Case {
    const char* what;
    void (*draw)(Graphics& g, const Font& font);
    double boxShare;  // of the picture's tiles its box reaches
  };
  const Case cases[] = {
      {"a smoothed ring",
       [](Graphics& g, const Font&) {
         g.setSmoothing(Smoothing::antiAlias);
         g.drawEllipse(Pen(kWhite, 2), RectF{20, 20, 600, 600});
       },
       0.92},
      {"an aliased ring across a clip",
       [](Graphics& g, const Font&) {
         Path window;
         window.addEllipse(RectF{60, 200, 520, 300});
         g.setClip(Region(window));
         g.drawEllipse(Pen(kWhite, 2), RectF{100, 100, 440, 440});
         g.resetClip();
       },
       0.40},
      {"a route across the picture",
       [](Graphics& g, const Font&) {
         g.setSmoothing(Smoothing::antiAlias);
         const std::array<PointF, 3> legs{{{10, 630}, {320, 300}, {630, 10}}};
         g.drawLines(Pen(kGreen, 3), legs);
       },
       0.96},
      {"two filled figures far apart in one path",
       [](Graphics& g, const Font&) {
         g.setSmoothing(Smoothing::antiAlias);
         Path packs;
         for (const float x : {20.0f, 560.0f}) {
           packs.addLine({x, 20}, {x + 60, 20});
           packs.addLine({x + 60, 20}, {x + 60, 480});
           packs.addArc({x, 460, 60, 60}, 0, 180);
           packs.closeFigure();
         }
         g.fillPath(SolidBrush(kGreen), packs);
       },
       0.75},
      {"an underlined title",
       [](Graphics& g, const Font& font) {
         g.setTextHint(TextHint::antiAlias);
         const Font underlined(FontFamily(font.family()), font.size(), fontUnderline);
         g.drawString(u"BLEED", -1, underlined, PointF{300, 300}, nullptr, SolidBrush(kWhite));
       },
       0.04},
      {"a turned label",
       [](Graphics& g, const Font& font) {
         g.setTextHint(TextHint::antiAlias);
         g.translate(320, 320);
         g.rotate(33);
         g.drawString(u"33", -1, font, PointF{-10, -200}, nullptr, SolidBrush(kWhite));
       },
       0.0},
  };
  for (const Case& c : cases) {
    Surface s(kSide, kSide, PixelFormat::rgb24);
    Graphics g(s);
    g.clear(kBlack);
    c.draw(g, font);
    ASSERT_TRUE(inkBox(s).any()) << c.what;
    EXPECT_EQ(inkOutsideMarks(s, kBlack), 0) << c.what;
    const double share = s.drawnSinceClear(kBlack)->share();
    if (c.boxShare > 0) {
      EXPECT_LT(share, c.boxShare / 2) << c.what;
    } else {
      // A glyph's few pixels in a tile or two of each side of it; an em about it would be some twenty.
      EXPECT_LE(share * (kSide / DrawnTiles::kTileWidth) * (kSide / DrawnTiles::kTileHeight), 16) << c.what;
    }
    g.clear(kBlack);
    EXPECT_FALSE(inkBox(s).any()) << c.what << ": the clear left pixels behind";
  }
}

}  // namespace
}  // namespace gfxtest
