// An aliased figure of straight sides filled in place must be Cairo's own
// fill of it, pixel for pixel: turned skies and grounds far larger than the
// picture, small turned boxes, triangles, a star that crosses itself (even
// and odd), in and across the clip.
#include "platform/gfx/aliased_fill.h"

#include "tests/platform/gfx_cairo_stroke.h"
#include "tests/platform/gfx_clip_shapes.h"
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/brush.h"
#include "platform/gfx/cairo_canvas.h"
#include "platform/gfx/clip_spans.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace gfxtest {
namespace {

constexpr Argb kBackground = 0xFF404850;

struct Figure {
  double degrees, dx, dy;  // the world matrix: turned, then moved
  std::vector<PointD> corners;
};

Affine matrixOf(const Figure& f) {
  const double r = f.degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, f.dx, f.dy};
}

std::vector<PointD> box(double x, double y, double w, double h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

std::vector<Figure> figureCases() {
  std::vector<Figure> figures = {
      {0, 0, 0, box(20, 30, 150, 80)},                 // on the axes: no turn
      {3.0, 128.4, 101.7, box(-414, -1495, 828, 1495)},  // a sky over the horizon, far past the picture
      {3.0, 128.4, 101.7, box(-414, 0, 828, 1495)},      // and its ground
      {-37.25, 100.3, 80.6, box(-230, -60, 460, 40)},    // a band across
      {179.5, 128, 100, box(-50, -20, 100, 40)},
      {12, 60.25, 50.75, {{0, 0}, {90, 10}, {30, 70}}},
      {0, 0, 0, {{128, 10}, {150, 180}, {40, 60}, {216, 60}, {106, 180}}},  // a star crossing itself
      {-90, 200, 150, {{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 90}, {0, 90}}},
      {45, 128, 100, box(-0.3, -40, 0.6, 80)},  // thinner than a pixel
  };
  // A sweep through the turns and the pixel phases.
  for (int i = 0; i < 40; ++i)
    figures.push_back({-20 + 1.37 * i, 120 + 0.173 * i, 95 + 0.091 * i, box(-90.0 - i, -30, 180 + 2.0 * i, 50.0 + i % 7)});
  return figures;
}

PathData pathOf(const Figure& f) { return polygonOf(f.corners); }

void cairoFill(Surface& picture, const Figure& f, const DeviceClip& clip, Argb colour) {
  cairo_t* cr = cairo_create(picture.cairoSurface());
  clipToDevice(cr, clip);
  const Affine m = matrixOf(f);
  const cairo_matrix_t cm{m.m11, m.m12, m.m21, m.m22, m.dx + 0.5, m.dy + 0.5};
  cairo_set_matrix(cr, &cm);
  cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0, 1);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (std::size_t i = 0; i < f.corners.size(); ++i)
    (i ? cairo_line_to : cairo_move_to)(cr, f.corners[i].x, f.corners[i].y);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(picture.cairoSurface());
}

class GfxAliasedFill : public GfxTest {};

TEST_F(GfxAliasedFill, IsCairosOwnFillInAndAcrossTheClip) {
  std::vector<ClipCase> clips = clipCases();
  clips.insert(clips.begin(), ClipCase{"no clip", {}});
  const Argb colour = 0xFF0082DC;
  const SolidBrush brush(colour);
  std::uint64_t version = 1;
  for (const ClipCase& c : clips)
    for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::argb32}) {
      const DeviceClip clip = c.shapes.empty() ? DeviceClip{}
                                               : DeviceClip{std::make_shared<const std::vector<PathData>>(c.shapes), version++};
      Surface drawn(kWidth, kHeight, format), filled(kWidth, kHeight, format);
      CairoCanvas canvas(drawn);
      long ink = 0, differing = 0;
      for (const Figure& f : figureCases()) {
        fillPicture(drawn, kBackground);
        fillPicture(filled, kBackground);
        DrawCall call;
        call.op = RecordOp::fillPolygon;
        call.fill = true;
        call.brush = &brush;
        call.world = pathOf(f);
        call.matrix = matrixOf(f);
        call.clip = clip;
        call.smoothing = Smoothing::none;
        ASSERT_EQ(canvas.submit(call), Status::ok);
        cairoFill(filled, f, clip, colour);
        const std::uint32_t channels = format == PixelFormat::rgb24 ? 0x00FFFFFFu : 0xFFFFFFFFu;
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x) {
            std::uint32_t p, q;
            std::memcpy(&p, drawn.data() + y * drawn.stride() + 4 * x, 4);
            std::memcpy(&q, filled.data() + y * filled.stride() + 4 * x, 4);
            ink += (q & channels) != (kBackground & channels);
            differing += (p & channels) != (q & channels);
          }
      }
      EXPECT_GT(ink, 20000) << c.name;
      EXPECT_EQ(differing, 0) << c.name << " in " << formatName(format);
    }
}

TEST(AliasedFill, RowsHoldThePixelsWhoseCentresTheFigureHolds) {
  // A box from (2.25, 3.75) to (10.75, 8.25): rows 4 to 7 (centres 4.5 .. 7.5)
  // and columns 2 to 10 (centres 2.5 .. 10.5), as Cairo rounds them.
  using cairo_fixed::fixedOf;
  const AliasedFill::Point corners[] = {{fixedOf(2.25), fixedOf(3.75)}, {fixedOf(10.75), fixedOf(3.75)},
                                        {fixedOf(10.75), fixedOf(8.25)}, {fixedOf(2.25), fixedOf(8.25)}};
  AliasedFill f;
  f.set(corners, 4);
  EXPECT_EQ(f.firstRow(), 4);
  EXPECT_EQ(f.endRow(), 8);
  for (long y = 4; y < 8; ++y) {
    const auto& spans = f.row(y);
    ASSERT_EQ(spans.size(), 1u) << y;
    EXPECT_EQ(spans[0].first, 2) << y;
    EXPECT_EQ(spans[0].second, 11) << y;
  }
  // Rows asked for out of order, and again, are the same as in order.
  EXPECT_EQ(f.row(5), f.row(5));
  EXPECT_EQ(f.row(4).size(), 1u);
  EXPECT_TRUE(f.row(8).empty());
}

}  // namespace
}  // namespace gfxtest
