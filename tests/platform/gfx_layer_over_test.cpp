// A kept layer laid over a picture in place: the same pixels, every channel,
// as Cairo's own composite of the layer, wherever it lies against the
// picture's edges and a clip, and laid anew once the layer changed.
#include "platform/gfx/layer_over.h"

#include "platform/gfx/brush.h"
#include "platform/gfx/region.h"
#include "platform/gfx/stamp_cache.h"
#include "tests/platform/gfx_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace gfxtest {
namespace {

// One channel as pixman rounds x * a / 255.
std::uint32_t timesRounded(std::uint32_t x, std::uint32_t a) {
  const std::uint32_t t = x * a + 0x80;
  return (t + (t >> 8)) >> 8;
}

std::uint32_t overPixel(std::uint32_t source, std::uint32_t dest) {
  std::uint32_t out = 0;
  const std::uint32_t inverse = 255 - (source >> 24);
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sum = ((source >> shift) & 0xFF) + timesRounded((dest >> shift) & 0xFF, inverse);
    out |= std::min<std::uint32_t>(sum, 255) << shift;
  }
  return out;
}

// A premultiplied pixel: transparent, opaque or in between, as a layer's are.
std::uint32_t layerPixel(std::mt19937& random) {
  const int kind = static_cast<int>(random() % 4);
  if (kind == 0) return 0;
  const std::uint32_t a = kind == 1 ? 255 : random() % 256;
  std::uint32_t p = a << 24;
  for (int shift = 0; shift < 24; shift += 8) p |= (a ? random() % (a + 1) : 0) << shift;
  return p;
}

TEST(GfxLayerOver, EveryRowLengthGivesTheRoundedOverAndLeavesItsNeighbours) {
  std::mt19937 random(11);
  for (long count = 1; count <= 37; ++count) {
    std::vector<std::uint32_t> source(count), row(count + 16);
    for (auto& p : source) p = layerPixel(random);
    for (auto& p : row) p = static_cast<std::uint32_t>(random());
    const std::vector<std::uint32_t> before = row;
    for (bool wide : {true, false}) {
      row = before;
      if (wide) LayerOver::overRow(source.data(), row.data() + 8, count);
      else LayerOver::overRowScalar(source.data(), row.data() + 8, count);
      for (long i = 0; i < static_cast<long>(row.size()); ++i) {
        const long at = i - 8;
        const std::uint32_t want = at >= 0 && at < count ? overPixel(source[at], before[i]) : before[i];
        ASSERT_EQ(row[i], want) << (wide ? "wide" : "scalar") << ", " << count << " pixels, at " << at;
      }
    }
  }
}

class GfxLayerOverPictures : public GfxTest {
 protected:
  ~GfxLayerOverPictures() override { setStampsEnabled(true); }

  // A layer of sparse ink: a ring's worth of stretches, a solid block, a translucent wash.
  static void drawLayer(Surface& layer, int variant) {
    Graphics g(layer);
    g.clear(0);
    g.setSmoothing(Smoothing::antiAlias);
    const SolidBrush green(0xFF20E040), wash(0x60FFFFFF), amber(0xC0FF9000);
    const Pen white(kWhite, 2.5f);
    g.drawEllipse(white, RectF{6, 4, 70.0f + variant, 50});
    g.fillRectangle(green, RectF{30, 20, 9, 7});
    g.fillEllipse(wash, RectF{50, 30, 30, 24});
    g.fillRectangle(amber, RectF{2.5f, 57, 40, 3});
  }

  static void background(Surface& s) {
    Graphics g(s);
    g.clear(0xFF182838);
    const SolidBrush red(0xFFC02010);
    g.fillRectangle(red, RectF{40, 30, 60, 40});
  }
};

TEST_F(GfxLayerOverPictures, TheLayerLaidInPlaceIsCairosCompositeWhereverItLies) {
  Surface layer(88, 64, PixelFormat::argb32);
  drawLayer(layer, 0);
  struct Case {
    const char* what;
    int x, y;
    bool clipped;  // under a clip: inside it, or across its edge
  } cases[] = {
      {"inside the picture", 20, 12, false},
      {"past the left and top edges", -30, -20, false},
      {"past the right and bottom edges", 90, 70, false},
      {"wholly outside", 200, 10, false},
      {"wholly inside a clip", 20, 12, true},
      {"across a clip's edge", 60, 40, true},
  };
  for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::argb32})
    for (const Case& c : cases) {
      Surface laid(140, 110, format), composited(140, 110, format);
      for (Surface* s : {&laid, &composited}) {
        setStampsEnabled(s == &laid);
        background(*s);
        Graphics g(*s);
        if (c.clipped) g.setClip(Region(RectF{10, 5, 110, 80}));
        // Twice: the second time from the stretches already found.
        g.drawLayerAt(layer, c.x, c.y);
        g.drawLayerAt(layer, c.x + 3, c.y + 1);
      }
      setStampsEnabled(true);
      ASSERT_EQ(laid.stride(), composited.stride());
      for (int y = 0; y < laid.height(); ++y)
        for (int x = 0; x < laid.width(); ++x)
          ASSERT_EQ(laid.pixel(x, y), composited.pixel(x, y))
              << formatName(format) << ", " << c.what << ", at " << x << "," << y;
    }
}

TEST_F(GfxLayerOverPictures, AChangedLayerIsLaidAsItIsNow) {
  Surface layer(88, 64, PixelFormat::argb32);
  Surface laid(140, 110, PixelFormat::rgb24), composited(140, 110, PixelFormat::rgb24);
  for (int variant : {0, 9, 0}) {
    drawLayer(layer, variant);
    for (Surface* s : {&laid, &composited}) {
      setStampsEnabled(s == &laid);
      background(*s);
      Graphics(*s).drawLayerAt(layer, 20, 12);
    }
    setStampsEnabled(true);
    const PixelDifference d = pixelDifference(laid, composited, 0, 0);
    EXPECT_EQ(d.pixels, 0) << "the layer's variant " << variant;
  }
}

TEST_F(GfxLayerOverPictures, TheNextClearRefillsEveryPixelTheLayerChanged) {
  Surface layer(88, 64, PixelFormat::argb32);
  drawLayer(layer, 0);
  Surface s(140, 110, PixelFormat::rgb24);
  {
    Graphics g(s);
    g.clear(kBlack);
    g.clear(kBlack);  // the clear known, nothing drawn since
    g.drawLayerAt(layer, 37, 21);
    g.clear(kBlack);  // refills only the tiles marked drawn
  }
  EXPECT_FALSE(inkBox(s, kBlack).any());
}

}  // namespace
}  // namespace gfxtest
