// A whole clear refills only the tiles drawn on since the last one: frame
// after frame, the picture must be the one a clear of every pixel gives.
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/drawn_tiles.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/path.h"
#include "platform/gfx/region.h"
#include "platform/gfx/tiled_rgb565_copy.h"

#include <array>
#include <cstring>
#include <span>
#include <vector>

namespace gfxtest {
namespace {

struct Box {
  long x0, y0, x1, y1;
  bool operator==(const Box&) const = default;
};

std::vector<Box> runsOf(const DrawnTiles& tiles) {
  std::vector<Box> runs;
  tiles.forEachRun([&](long x0, long y0, long x1, long y1) { runs.push_back({x0, y0, x1, y1}); });
  return runs;
}

// The same pixels band by band: each band's stretches as boxes.
std::vector<Box> bandsOf(const DrawnTiles& tiles) {
  std::vector<Box> runs;
  tiles.forEachBand([&](long y0, long y1, std::span<const DrawnTiles::Stretch> stretches) {
    for (const auto& [x0, x1] : stretches) runs.push_back({x0, y0, x1, y1});
  });
  return runs;
}

TEST(DrawnTiles, MarksCoverTheirBoxInWholeTilesCutToThePicture) {
  // 100 x 20: four columns of tiles, the last 4 pixels wide, and three bands, the last 4 rows high.
  struct Case {
    const char* what;
    std::vector<Box> marks;
    std::vector<Box> runs;
  } cases[] = {
      {"nothing drawn", {}, {}},
      {"one pixel", {{0, 0, 1, 1}}, {{0, 0, 32, 8}}},
      {"across four tiles", {{31, 7, 33, 9}}, {{0, 0, 64, 8}, {0, 8, 64, 16}}},
      {"past the corner", {{90, 18, 200, 50}}, {{64, 16, 100, 20}}},
      {"before the corner", {{-50, -50, 5, 5}}, {{0, 0, 32, 8}}},
      {"no width", {{10, 10, 10, 12}}, {}},
      {"inverted", {{5, 5, 1, 1}}, {}},
      {"wholly outside", {{100, 0, 120, 5}, {0, -9, 5, 0}}, {}},
      {"apart in one band", {{0, 0, 32, 4}, {64, 0, 65, 1}}, {{0, 0, 32, 8}, {64, 0, 96, 8}}},
      {"the whole picture", {{0, 0, 100, 20}}, {{0, 0, 100, 8}, {0, 8, 100, 16}, {0, 16, 100, 20}}},
  };
  for (const Case& c : cases) {
    DrawnTiles tiles;
    tiles.reset(100, 20);
    for (const Box& b : c.marks) tiles.mark(b.x0, b.y0, b.x1, b.y1);
    EXPECT_EQ(runsOf(tiles), c.runs) << c.what;
    EXPECT_EQ(bandsOf(tiles), c.runs) << c.what;
    DrawnTiles added;
    added.reset(100, 20);
    added.add(tiles);
    EXPECT_EQ(runsOf(added), c.runs) << c.what << ", added to none";
    tiles.clear();
    EXPECT_TRUE(runsOf(tiles).empty()) << c.what;
  }
}

TEST(DrawnTiles, RunsCrossTheWordsOfWidePicturesAndTheShareCountsTiles) {
  DrawnTiles tiles;
  tiles.reset(2100, 16);  // 66 columns: two words a band
  tiles.mark(2040, 0, 2090, 1);
  EXPECT_EQ(runsOf(tiles), (std::vector<Box>{{2016, 0, 2100, 8}}));
  EXPECT_NEAR(tiles.share(), 3.0 / (66 * 2), 1e-12);
  DrawnTiles other;
  other.reset(2100, 16);
  other.mark(0, 8, 1, 9);
  other.add(tiles);
  EXPECT_EQ(runsOf(other), (std::vector<Box>{{2016, 0, 2100, 8}, {0, 8, 32, 16}}));
  DrawnTiles smaller;
  smaller.reset(2000, 16);
  other.add(smaller);
  EXPECT_DOUBLE_EQ(other.share(), 1.0) << "tiles of another picture's size mark all";
  tiles.markAll();
  EXPECT_DOUBLE_EQ(tiles.share(), 1.0);
  EXPECT_EQ(runsOf(tiles), (std::vector<Box>{{0, 0, 2100, 8}, {0, 8, 2100, 16}}));
  // Runs that end with a word's last tile, with the picture's last one, or go on into the next word.
  DrawnTiles even;
  even.reset(4096, 8);  // 128 columns: two whole words
  even.mark(1990, 0, 2048, 1);
  even.mark(4000, 0, 4096, 1);
  EXPECT_EQ(runsOf(even), (std::vector<Box>{{1984, 0, 2048, 8}, {4000, 0, 4096, 8}}));
  EXPECT_EQ(bandsOf(even), runsOf(even));
  even.mark(2048, 0, 2049, 1);
  even.mark(0, 0, 1, 1);
  EXPECT_EQ(runsOf(even), (std::vector<Box>{{0, 0, 32, 8}, {1984, 0, 2080, 8}, {4000, 0, 4096, 8}}));
  even.markAll();
  EXPECT_EQ(bandsOf(even), (std::vector<Box>{{0, 0, 4096, 8}}));
}

TEST(DrawnTiles, UnmarkingLeavesOnlyTheTilesWhollyInsideTheBox) {
  // 100 x 20: four columns of tiles, the last 4 pixels wide, and three bands, the last 4 rows high.
  struct Case {
    const char* what;
    Box box;
    std::vector<Box> runs;  // left of the whole picture marked
  } cases[] = {
      {"one whole tile", {32, 8, 64, 16}, {{0, 0, 100, 8}, {0, 8, 32, 16}, {64, 8, 100, 16}, {0, 16, 100, 20}}},
      {"a pixel short of a tile", {33, 8, 64, 16}, {{0, 0, 100, 8}, {0, 8, 100, 16}, {0, 16, 100, 20}}},
      {"through the tiles cut by the picture's corner", {60, 10, 500, 500},
       {{0, 0, 100, 8}, {0, 8, 100, 16}, {0, 16, 64, 20}}},
      {"the whole picture and more", {-5, -5, 105, 25}, {}},
      {"inverted", {64, 16, 32, 8}, {{0, 0, 100, 8}, {0, 8, 100, 16}, {0, 16, 100, 20}}},
  };
  for (const Case& c : cases) {
    DrawnTiles tiles;
    tiles.reset(100, 20);
    tiles.markAll();
    tiles.unmarkWithin(c.box.x0, c.box.y0, c.box.x1, c.box.y1);
    EXPECT_EQ(runsOf(tiles), c.runs) << c.what;
  }
  // Across the words of a wide picture.
  DrawnTiles wide;
  wide.reset(2100, 8);
  wide.markAll();
  wide.unmarkWithin(64, 0, 2080, 8);
  EXPECT_EQ(runsOf(wide), (std::vector<Box>{{0, 0, 64, 8}, {2080, 0, 2100, 8}}));
}

class GfxDrawnClear : public GfxTest {
 protected:
  // The scenes below keep to the top left quarter: the clears refill only what they drew.
  static constexpr int kWidth = 640, kHeight = 400;
  FontFamily sans_{u"Arial"};
};

// Every kind of call the canvas draws, moving a little every frame so that
// last frame's pixels are left wherever a clear misses them.
void movingScene(Graphics& g, int frame, const Font& font, const Surface& image) {
  const float shift = 9.5f * static_cast<float>(frame % 24);
  const Pen pen(0xFF00FF00, 2), wide(0xFFFFFF00, 5), thin(0xFF00FFFF, 1);
  const SolidBrush white(kWhite), magenta(0xFFFF00FF), translucent(0x8000FF00);
  g.setSmoothing(Smoothing::antiAlias);
  g.setTextHint(TextHint::antiAlias);
  g.drawString(u"WPT01 FL120", -1, font, PointF{10 + shift, 12 + shift / 3}, nullptr, white);  // stamped
  g.drawString(u"     ", -1, font, PointF{200, 150}, nullptr, white);                          // no ink
  {
    const GraphicsContainer turned = g.beginContainer();
    g.translate(160, 100);
    g.rotate(7.0f * static_cast<float>(frame));
    g.drawString(u"27", -1, font, PointF{60, 0}, nullptr, magenta);  // turned glyphs
    const HatchBrush hatched(2, kWhite, 0xFF000080);
    g.drawString(u"33", -1, font, PointF{-60, 40}, nullptr, hatched);  // turned glyphs through Cairo's mask
    g.drawLine(wide, PointF{-90, 0}, PointF{-20, 0});               // a turned stroke
    g.endContainer(turned);
  }
  {
    // Turned, the route is stroked by Cairo rather than stamped.
    const GraphicsContainer turned = g.beginContainer();
    g.rotate(0.5f + 0.01f * static_cast<float>(frame));
    const std::array<PointF, 4> route{{{5 + shift, 195}, {120, 90 - shift / 4}, {200, 150}, {315 - shift, 5}}};
    g.drawLines(pen, route);  // a polyline
    g.setSmoothing(Smoothing::none);
    g.drawLine(pen, PointF{0, 100 + shift / 2}, PointF{300, 110 + shift / 2});  // aliased, drawn in place
    g.setSmoothing(Smoothing::antiAlias);
    g.endContainer(turned);
  }
  g.drawEllipse(thin, RectF{40 + shift, 40, 150, 110});                          // curves
  const std::array<PointF, 3> triangle{{{250 - shift, 120}, {280 - shift, 170}, {220 - shift, 170}}};
  g.fillPolygon(translucent, triangle);                                          // translucent
  Path oval;
  oval.addEllipse(RectF{180, 20, 120 - shift / 2, 90});
  g.setClip(Region(oval));
  g.fillRectangle(white, RectF{150 + shift / 2, 0, 200, 200});                   // across a clip
  g.resetClip();
  g.setSmoothing(Smoothing::none);
  g.drawLine(pen, PointF{0, 60 + shift / 2}, PointF{319, 70 + shift / 2});       // aliased, drawn in place
  g.drawImage(image, 20.5f + shift, 150.25f);                                    // an image between pixels
  g.drawLayerAt(image, static_cast<int>(260 - shift), 30);                       // a layer
}

TEST_F(GfxDrawnClear, FrameAfterFrameThePictureIsTheOneAWholeClearGives) {
  const Font font(sans_, 14);
  Surface image(24, 16, PixelFormat::argb32);
  {
    Graphics g(image);
    g.clear(0x80FF8000);
  }
  for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::argb32}) {
    Surface tracked(kWidth, kHeight, format), whole(kWidth, kHeight, format);
    for (int frame = 0; frame < 40; ++frame) {
      // The colour changes once, and one clear is under a clip.
      const Argb colour = frame < 25 ? kBlack : 0xFF102030;
      for (Surface* s : {&tracked, &whole}) {
        if (s == &whole) s->markDirty();  // forget what was drawn: every pixel cleared
        Graphics g(*s);
        g.clear(colour);
        if (frame == 30) {
          g.setClip(Region(RectF{100, 50, 60, 40}));
          g.clear(kBlue);
          g.resetClip();
        }
        movingScene(g, frame, font, image);
      }
      long differing = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differing += tracked.pixel(x, y) != whole.pixel(x, y);
      ASSERT_EQ(differing, 0) << formatName(format) << " frame " << frame;
      ASSERT_GT(inkBox(tracked, colour).count, 2000) << formatName(format) << " frame " << frame;
    }
  }
}

// A display's 24-bit frames converted onto its 16-bit picture tile by tile:
// frame after frame, the picture must be the one converting every pixel
// gives, whatever was drawn the frame before, whatever else wrote into the
// picture, when the colour changes, when the frame had no whole clear.
TEST_F(GfxDrawnClear, FramesConvertedTileByTileAreTheWholeConversion) {
  const Font font(sans_, 14);
  Surface image(24, 16, PixelFormat::argb32);
  {
    Graphics g(image);
    g.clear(0x80FF8000);
  }
  Surface deep(kWidth, kHeight, PixelFormat::rgb24), wholeDeep(kWidth, kHeight, PixelFormat::rgb24);
  Surface shown(kWidth, kHeight, PixelFormat::rgb565), wholeShown(kWidth, kHeight, PixelFormat::rgb565);
  TiledRgb565Copy copy;
  long framesLeftCleared = 0;
  for (int frame = 0; frame < 40; ++frame) {
    const Argb colour = frame < 25 ? kBlack : 0xFF102030;
    const bool cleared = frame != 12;  // drawn over the last frame's refill, with no clear of its own
    for (Surface* s : {&deep, &wholeDeep}) {
      Graphics g(*s);
      if (cleared) g.clear(colour);
      // Drawn every other frame only in places, so last frame's tiles must be converted again.
      if (frame % 3 != 1) movingScene(g, frame, font, image);
      else g.fillRectangle(SolidBrush(kWhite), RectF{300, 200 + static_cast<float>(frame), 40, 30});
    }
    if (frame == 20) {
      // Another writer on the shown picture.
      Graphics g(shown);
      g.fillRectangle(SolidBrush(kRed), RectF{500, 300, 60, 50});
    }
    const Argb* refill = cleared ? &colour : nullptr;
    ASSERT_EQ(copy.copy(deep, shown, refill), Status::ok);
    ASSERT_EQ(copyPixels(wholeDeep, wholeShown, refill), Status::ok);
    wholeDeep.markDirty();  // the whole conversion's picture is drawn as if cold every frame
    long differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) differing += shown.pixel(x, y) != wholeShown.pixel(x, y);
    ASSERT_EQ(differing, 0) << "frame " << frame;
    ASSERT_GT(inkBox(shown, colour).count, 500) << "frame " << frame;
    if (!refill) continue;
    // The 24-bit picture is left wholly in the colour, known to be so with nothing drawn on it.
    ASSERT_EQ(inkBox(deep, colour).count, 0) << "frame " << frame;
    const DrawnTiles* left = deep.drawnSinceClear(colour);
    framesLeftCleared += left && left->share() == 0.0;
  }
  EXPECT_GT(framesLeftCleared, 30) << "the copy did not go tile by tile";
}

// A direct write outside any drawing call (here one the contract forbids,
// without markDirty) shows which pixels a clear rewrites.
TEST_F(GfxDrawnClear, AClearRewritesOnlyTheTilesDrawnOnUnlessThePictureWasDrawnNearlyAllOver) {
  Surface s(kWidth, kHeight, PixelFormat::rgb24);
  Graphics g(s);
  const SolidBrush white(kWhite);
  auto poke = [&](int x, int y) {
    const std::uint32_t red = 0xFFFF0000u;
    std::memcpy(s.data() + static_cast<std::size_t>(y) * s.stride() + 4 * static_cast<std::size_t>(x), &red, 4);
  };
  g.clear(kBlack);
  g.fillRectangle(white, RectF{10, 10, 20, 20});
  poke(600, 390);
  g.clear(kBlack);
  EXPECT_EQ(s.pixel(15, 15), kBlack);
  EXPECT_EQ(s.pixel(600, 390), kRed) << "a tile nothing was drawn on was rewritten";
  g.fillRectangle(white, RectF{0, 0, kWidth, kHeight});
  g.clear(kBlack);
  EXPECT_EQ(s.pixel(600, 390), kBlack) << "a picture drawn all over is cleared whole";
}

// What the caller says its next calls cover opaquely is left as it is, in
// whole tiles; the rest of what was drawn is refilled.
TEST_F(GfxDrawnClear, AClearLeavesTheWholeTilesTheNextCallsCover) {
  Surface s(kWidth, kHeight, PixelFormat::rgb24);
  Graphics g(s);
  const SolidBrush white(kWhite);
  g.clear(kBlack);
  g.fillRectangle(white, RectF{0, 0, 200, 100});
  const PixelBox covered[] = {{64, 16, 160, 48}, {10, 70, 70, 90}};
  g.clear(kBlack, covered);
  EXPECT_EQ(s.pixel(64, 16), kWhite);
  EXPECT_EQ(s.pixel(159, 47), kWhite);
  EXPECT_EQ(s.pixel(63, 16), kBlack) << "outside the box";
  EXPECT_EQ(s.pixel(64, 48), kBlack) << "outside the box";
  EXPECT_EQ(s.pixel(40, 80), kWhite) << "the tiles 32..64 x 72..88 lie within 10..70 x 70..90";
  EXPECT_EQ(s.pixel(20, 80), kBlack) << "a tile the box covers only in part is refilled";
  EXPECT_EQ(s.pixel(150, 95), kBlack);
  // The tiles left are not drawn on as far as the next clear knows: the
  // caller's calls mark them when they cover them.
  g.fillRectangle(white, RectF{64, 16, 96, 32});
  g.clear(kBlack);
  EXPECT_EQ(s.pixel(100, 30), kBlack);
  EXPECT_EQ(s.pixel(40, 80), kWhite) << "left, and not drawn on since";
  // A picture whose last clear is not known is cleared whole, boxes or not.
  s.markDirty();
  g.clear(kBlack, covered);
  EXPECT_EQ(s.pixel(40, 80), kBlack);
}

TEST_F(GfxDrawnClear, PixelsWrittenThroughALockedBitmapAreClearedNextTime) {
  Bitmap bitmap(kWidth, kHeight, PixelFormat::rgb24);
  Graphics g(bitmap);
  g.clear(kBlack);
  g.clear(kBlack);  // the last whole clear is known from here on
  BitmapData data;
  ASSERT_EQ(bitmap.lockBits(RectF{0, 0, kWidth, kHeight}, ImageLockMode::write, data), Status::ok);
  const std::uint32_t white = 0xFFFFFFFFu;
  std::memcpy(data.scan0 + 350 * data.stride + 4 * 550, &white, 4);
  ASSERT_EQ(bitmap.unlockBits(data), Status::ok);
  g.clear(kBlack);
  EXPECT_EQ(bitmap.surface().pixel(550, 350), kBlack);
}

}  // namespace
}  // namespace gfxtest
