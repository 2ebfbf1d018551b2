// An opaque box on the device's axes filled in place must be Cairo's own fill
// of it, pixel for pixel: aliased and smoothed, its sides on whole pixels,
// half pixels and any 256th between, over a picture that is not one colour,
// and past the picture's sides.
#include "platform/gfx/box_fill.h"

#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/brush.h"
#include "platform/gfx/surface.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace gfxtest {
namespace {

constexpr int kSide = 96;

// A background of many colours, so that a side's blend shows its rounding.
void paintBackground(Surface& s) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const std::uint32_t p = 0xFF000000u | static_cast<std::uint32_t>((x * 7 + y) & 0xFF) << 16 |
                              static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 | static_cast<std::uint32_t>((x * y) & 0xFF);
      std::memcpy(s.data() + y * s.stride() + 4 * x, &p, 4);
    }
  cairo_surface_mark_dirty(s.cairoSurface());
}

struct Box {
  double x, y, width, height;  // device pixels, as Cairo is given them
};

// Cairo's fill of the box, as the canvas has Cairo fill a shape.
void cairoFill(Surface& s, const Box& b, bool smoothed, Argb colour) {
  cairo_t* cr = cairo_create(s.cairoSurface());
  cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0, 1);
  cairo_set_antialias(cr, smoothed ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_move_to(cr, b.x, b.y);
  cairo_line_to(cr, b.x + b.width, b.y);
  cairo_line_to(cr, b.x + b.width, b.y + b.height);
  cairo_line_to(cr, b.x, b.y + b.height);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s.cairoSurface());
}

std::vector<Box> boxCases() {
  std::vector<Box> boxes = {
      {10, 10, 40, 30},      {10.5, 10.5, 40, 30},    {10.25, 20.75, 33.5, 12.25}, {3.1, 4.9, 0.5, 30},
      {20.3, 20.6, 0.2, 0.3}, {-5.5, -7.25, 30, 20},  {80.5, 70.5, 40, 40},        {0, 0, kSide, kSide},
      {40.99, 40.01, 1.02, 8}, {12.125, 60.875, 70.75, 0.75},
  };
  // A sweep of the sides through the 256ths of a pixel, and the sizes with them.
  for (int i = 0; i < 64; ++i)
    boxes.push_back({5 + i * 0.0390625 + (i % 7) * 0.003, 8 + i * 0.061 + (i % 3) * 0.01, 20 + (i % 11) * 3.07,
                     15 + (i % 5) * 6.13});
  return boxes;
}

TEST(BoxFill, IsCairosOwnFillOfTheBox) {
  const Argb colour = 0xFF30C0F0;
  for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::argb32})
    for (bool smoothed : {false, true}) {
      long ink = 0, differing = 0;
      for (const Box& b : boxCases()) {
        Surface filled(kSide, kSide, format), reference(kSide, kSide, format);
        paintBackground(filled);
        paintBackground(reference);
        cairoFill(reference, b, smoothed, colour);
        using namespace platform::gfx::cairo_fixed;
        const FixedBox box{fixedOf(b.x), fixedOf(b.y), fixedOf(b.x + b.width), fixedOf(b.y + b.height)};
        cairo_surface_flush(filled.cairoSurface());
        const BlendWindow window{filled.data(), filled.stride(), 0, 0, kSide, kSide, nullptr};
        long left = 0, top = 0, right = 0, bottom = 0;
        const bool drew = fillBox(box, smoothed, window, colour, left, top, right, bottom);
        const std::uint32_t channels = format == PixelFormat::rgb24 ? 0x00FFFFFFu : 0xFFFFFFFFu;
        Surface background(kSide, kSide, format);
        paintBackground(background);
        for (int y = 0; y < kSide; ++y)
          for (int x = 0; x < kSide; ++x) {
            std::uint32_t p, q, o;
            std::memcpy(&p, filled.data() + y * filled.stride() + 4 * x, 4);
            std::memcpy(&q, reference.data() + y * reference.stride() + 4 * x, 4);
            std::memcpy(&o, background.data() + y * background.stride() + 4 * x, 4);
            const bool changed = (q & channels) != (o & channels);
            ink += changed;
            differing += (p & channels) != (q & channels);
            // What it drew lies in the pixels it told.
            if ((p & channels) != (o & channels)) {
              EXPECT_TRUE(drew && x >= left && x < right && y >= top && y < bottom)
                  << "box at " << b.x << "," << b.y << ": pixel " << x << "," << y << " outside what it told";
            }
          }
      }
      EXPECT_GT(ink, 20000) << (smoothed ? "smoothed" : "aliased");
      EXPECT_EQ(differing, 0) << (smoothed ? "smoothed" : "aliased") << " in " << formatName(format);
    }
}

// Through the canvas: boxes too large to be stamped, under a scale and a
// move, smoothed or not, filled in place with the caches on and by Cairo
// with them off, give the same picture.
TEST(BoxFill, TheCanvasFillsLargeBoxesInPlaceAsCairoWould) {
  const StartupToken token = startup();
  const SolidBrush brush(0xFFF0A020);
  for (bool smoothed : {false, true}) {
    std::vector<std::uint32_t> pictures[2];
    for (int caches = 0; caches < 2; ++caches) {
      setStampsEnabled(caches == 1);
      Surface s(2 * kSide, 2 * kSide, PixelFormat::rgb24);
      paintBackground(s);
      {
        Graphics g(s);
        g.setSmoothing(smoothed ? Smoothing::antiAlias : Smoothing::none);
        g.scale(1.25f, 0.8f);
        g.translate(3.3f, -2.6f);
        g.fillRectangle(brush, RectF{4.2f, 10.7f, 140.1f, 60.35f});
        g.fillRectangle(brush, RectF{-12.5f, 120.25f, 200.0f, 9.5f});
        g.fillRectangle(brush, RectF{60.0f, 30.0f, 8.2f, 200.0f});
      }
      cairo_surface_flush(s.cairoSurface());
      for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) pictures[caches].push_back(s.pixel(x, y) & 0xFFFFFFu);
    }
    setStampsEnabled(true);
    long differing = 0;
    for (std::size_t i = 0; i < pictures[0].size(); ++i) differing += pictures[0][i] != pictures[1][i];
    EXPECT_EQ(differing, 0) << (smoothed ? "smoothed" : "aliased");
  }
  shutdown(token);
}

}  // namespace
}  // namespace gfxtest
