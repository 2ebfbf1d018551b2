// The pixels an aliased clip keeps, read back from Cairo, must be exactly the
// pixels Cairo's own clipped mask changes, so that a stamp across a clip's
// edge can be blended in place with no pixel of difference.
#include "platform/gfx/clip_spans.h"

#include "tests/platform/gfx_clip_shapes.h"
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/path.h"
#include "platform/gfx/region.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace gfxtest {
namespace {

cairo_format_t cairoFormat(PixelFormat f) { return f == PixelFormat::rgb24 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32; }

std::uint32_t at(cairo_surface_t* s, int x, int y) {
  std::uint32_t v;
  std::memcpy(&v, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
  return v;
}

bool kept(const ClipSpans& spans, int x, int y) {
  for (const ClipSpans::Span& s : spans.row(y))
    if (x >= s.from && x < s.to) return true;
  return false;
}

TEST(ClipSpans, KeepExactlyThePixelsCairosClippedMaskChanges) {
  constexpr int kStamp = 21;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, kStamp, kStamp);
  cairo_surface_flush(mask);
  for (int y = 0; y < kStamp; ++y)
    std::memset(cairo_image_surface_get_data(mask) + y * cairo_image_surface_get_stride(mask), 0xFF, kStamp);
  cairo_surface_mark_dirty(mask);
  std::uint64_t version = 1;
  for (const ClipCase& c : clipCases())
    for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::argb32}) {
      const DeviceClip clip{std::make_shared<const std::vector<PathData>>(c.shapes), version++};
      ClipSpans spans;
      ASSERT_TRUE(spans.use(clip, kWidth, kHeight)) << c.name;
      cairo_surface_t* picture = cairo_image_surface_create(cairoFormat(format), kWidth, kHeight);
      cairo_t* cr = cairo_create(picture);
      long keptPixels = 0, wrong = 0;
      // Stamps on a grid over the whole picture: inside, outside, across every edge and corner.
      for (int top = -10; top < kHeight; top += 13)
        for (int left = -10; left < kWidth; left += 11) {
          cairo_reset_clip(cr);
          cairo_identity_matrix(cr);
          cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
          cairo_set_source_rgba(cr, 0.25, 0.28, 0.31, 1);
          cairo_paint(cr);
          cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
          clipToDevice(cr, clip);
          cairo_identity_matrix(cr);
          cairo_set_source_rgba(cr, 1, 1, 1, 1);
          cairo_mask_surface(cr, mask, left, top);
          cairo_surface_flush(picture);
          for (int y = std::max(0, top); y < std::min(kHeight, top + kStamp); ++y)
            for (int x = std::max(0, left); x < std::min(kWidth, left + kStamp); ++x) {
              const bool changed = (at(picture, x, y) & 0xFFFFFF) == 0xFFFFFF;
              keptPixels += changed;
              wrong += changed != kept(spans, x, y);
            }
        }
      EXPECT_GT(keptPixels, 5000) << c.name;
      EXPECT_EQ(wrong, 0) << c.name << " in " << formatName(format);
      cairo_destroy(cr);
      cairo_surface_destroy(picture);
    }
  cairo_surface_destroy(mask);
}

TEST(ClipSpans, FollowTheClipInUseAndKeepNoneOutsideThePicture) {
  const auto box = std::make_shared<const std::vector<PathData>>(
      std::vector<PathData>{polygonOf({{10, 10}, {50, 10}, {50, 40}, {10, 40}})});
  const auto circle = std::make_shared<const std::vector<PathData>>(std::vector<PathData>{roseCircle()});
  ClipSpans spans;
  EXPECT_FALSE(spans.use(DeviceClip{}, kWidth, kHeight));
  ASSERT_TRUE(spans.use(DeviceClip{box, 1}, kWidth, kHeight));
  ASSERT_EQ(spans.row(20).size(), 1u);
  EXPECT_EQ(spans.row(20)[0].from, 10);
  EXPECT_EQ(spans.row(20)[0].to, 50);
  EXPECT_TRUE(spans.row(5).empty());
  EXPECT_TRUE(spans.row(-1).empty());
  EXPECT_TRUE(spans.row(kHeight).empty());
  ASSERT_TRUE(spans.use(DeviceClip{circle, 2}, kWidth, kHeight));
  ASSERT_EQ(spans.row(100).size(), 1u);
  EXPECT_LT(spans.row(100)[0].from, 40);
  // The box again under a new version (a display sets the same outline anew), then a picture of another size.
  ASSERT_TRUE(spans.use(DeviceClip{box, 3}, kWidth, kHeight));
  EXPECT_EQ(spans.row(100).size(), 0u);
  EXPECT_EQ(spans.row(20)[0].to, 50);
  ASSERT_TRUE(spans.use(DeviceClip{box, 3}, 30, 30));
  EXPECT_EQ(spans.row(20)[0].to, 30);
  EXPECT_TRUE(spans.row(35).empty());
  // A shape with no figure, or one that cannot be read, keeps nothing past the picture's edge.
  for (const PathData& odd : {PathData{}, polygonOf({{10, 10}, {NAN, 20}, {40, INFINITY}})}) {
    const auto shapes = std::make_shared<const std::vector<PathData>>(std::vector<PathData>{odd, *box->begin()});
    if (!spans.use(DeviceClip{shapes, 4}, kWidth, kHeight)) continue;
    for (long y = 0; y < kHeight; ++y)
      for (const ClipSpans::Span& s : spans.row(y)) EXPECT_TRUE(s.from >= 0 && s.from < s.to && s.to <= kWidth);
  }
}

// A frame of the PFD sets five clips or more, each under a new version every
// frame: from the second frame on, every one must be found again, not
// rasterised anew (its serial kept), and give its own pixels.
TEST(ClipSpans, KeepEveryClipOfAFrameOfSixFromOneFrameToTheNext) {
  std::vector<std::shared_ptr<const std::vector<PathData>>> clips;
  for (int k = 0; k < 6; ++k) {
    const double left = 10 + 30 * k;
    clips.push_back(std::make_shared<const std::vector<PathData>>(
        std::vector<PathData>{polygonOf({{left, 10}, {left + 20, 10}, {left + 20, 150}, {left, 150}})}));
  }
  ClipSpans spans;
  std::uint64_t version = 1;
  std::vector<std::uint64_t> firstSerials;
  for (int frame = 0; frame < 3; ++frame)
    for (std::size_t k = 0; k < clips.size(); ++k) {
      ASSERT_TRUE(spans.use(DeviceClip{clips[k], version++}, kWidth, kHeight));
      if (frame == 0) firstSerials.push_back(spans.serial());
      else EXPECT_EQ(spans.serial(), firstSerials[k]) << "clip " << k << " rasterised again in frame " << frame;
      ASSERT_EQ(spans.row(100).size(), 1u);
      EXPECT_EQ(spans.row(100)[0].from, 10 + 30 * static_cast<int>(k));
      EXPECT_EQ(spans.row(100)[0].to, 30 + 30 * static_cast<int>(k));
    }
}

// The picture drawn under the clip against the one drawn whole, cut by the
// pixels the clip keeps: its inked pixels, and how many differ.
struct Compared {
  long ink = 0, differing = 0;
};
Compared againstTheWholeCut(const Surface& clipped, const Surface& whole, const Region& clip, Argb background) {
  ClipSpans spans;
  Compared c;
  EXPECT_TRUE(spans.use(DeviceClip{std::make_shared<const std::vector<PathData>>(clip.shapes()), 1}, clipped.width(),
                        clipped.height()));
  for (int y = 0; y < clipped.height(); ++y)
    for (int x = 0; x < clipped.width(); ++x) {
      const Argb expected = kept(spans, x, y) ? whole.pixel(x, y) : background;
      c.ink += expected != background;
      c.differing += clipped.pixel(x, y) != expected;
    }
  return c;
}

class GfxClippedStamps : public GfxTest {
 protected:
  FontFamily sans_{u"Arial"};
};

// Texts are stamped exactly, so a label across a clip's edge blended in place
// must be the label drawn under the clip, pixel for pixel.
TEST_F(GfxClippedStamps, ALabelAcrossAClipsEdgeIsTheLabelDrawnUnderTheClip) {
  const Font font(sans_, 13);
  const SolidBrush brush(0xFFFFFFFF);
  for (const ClipCase& c : clipCases())
    for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::argb32}) {
      std::vector<Path> paths(c.shapes.size());
      for (std::size_t k = 0; k < c.shapes.size(); ++k) {
        const PathData& shape = c.shapes[k];
        if (shape.elements[1].kind == PathElement::Kind::cubic) {
          paths[k].addEllipse(RectF{38.5f, 10.25f, 180, 180});
          continue;
        }
        std::vector<PointF> points;
        for (const PathElement& e : shape.elements)
          if (e.kind != PathElement::Kind::close)
            points.push_back({static_cast<float>(e.p[0].x), static_cast<float>(e.p[0].y)});
        paths[k].addPolygon(points);
      }
      Region clip(paths[0]);
      for (std::size_t k = 1; k < paths.size(); ++k) clip.intersect(paths[k]);
      // Each label three times under the clip (its stamp made, then reused), against the labels
      // drawn whole and cut by the pixels the clip keeps. The labels do not overlap.
      Surface clipped(kWidth, kHeight, format), whole(kWidth, kHeight, format);
      auto scene = [&](Graphics& g, bool underClip) {
        g.clear(0xFF404850);
        g.setTextHint(TextHint::antiAlias);
        if (underClip) g.setClip(clip);
        for (int y = 0; y < kHeight; y += 15)
          for (int x = -20; x < kWidth; x += 52) g.drawString(u"KERAX", -1, font, PointF{x + 0.3f, y + 0.6f}, nullptr, brush);
      };
      for (int i = 0; i < 3; ++i) {
        Graphics g(clipped);
        scene(g, true);
      }
      {
        Graphics g(whole);
        scene(g, false);
      }
      const Compared d = againstTheWholeCut(clipped, whole, clip, 0xFF404850);
      EXPECT_GT(d.ink, 2000) << c.name;
      EXPECT_EQ(d.differing, 0) << c.name << " in " << formatName(format);
    }
}

// A large ring across the clip comes back frame after frame; its runs cut
// to one clip at one place must not be blended under another clip or at
// another place.
TEST_F(GfxClippedStamps, ARingAcrossTheClipFollowsTheClipAndItsPlaceFrameAfterFrame) {
  constexpr int kW = 640, kH = 480;
  const Pen pen(0xFFFFFFFF, 2);
  Path round, corner;
  round.addEllipse(RectF{100.5f, 60.25f, 420, 380});
  corner.addPolygon(std::vector<PointF>{{0, 0}, {400, 0}, {250, 300}, {0, 200}});
  const Region roundClip(round), cornerClip(corner);
  struct Frame {
    const Region* clip;
    float dx;
  } frames[] = {{&roundClip, 0}, {&roundClip, 0}, {&cornerClip, 0}, {&roundClip, 0}, {&roundClip, 1}, {&roundClip, 1}};
  Surface clipped(kW, kH, PixelFormat::rgb24), whole(kW, kH, PixelFormat::rgb24);
  auto ring = [&](Graphics& g, float dx) {
    g.setSmoothing(Smoothing::none);
    g.drawEllipse(pen, RectF{110.25f + dx, 40.5f, 400, 420});
  };
  // One Graphics for every frame, as a display keeps its own.
  Graphics g(clipped);
  for (const Frame& f : frames) {
    g.resetClip();
    g.clear(0xFF000000);
    g.setClip(*f.clip);
    ring(g, f.dx);
    {
      Graphics w(whole);
      w.clear(0xFF000000);
      ring(w, f.dx);
    }
    const Compared d = againstTheWholeCut(clipped, whole, *f.clip, 0xFF000000);
    EXPECT_GT(d.ink, 500);
    EXPECT_EQ(d.differing, 0) << "under the " << (f.clip == &roundClip ? "round" : "corner") << " clip moved by " << f.dx;
  }
}

}  // namespace
}  // namespace gfxtest
