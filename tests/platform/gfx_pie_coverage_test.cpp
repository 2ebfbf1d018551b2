// A smoothed pie cut from its circle's kept coverage must be Cairo's own fill
// of the same pie to a few levels: along the radii (Cairo samples fifteen
// lines a row, the area here is exact), at the centre (cut by both radii),
// on the arc (the circle's chords against the pie's own), across a clip,
// under a scale, for narrow, half-turn, wide and whole sweeps either way.
#include "platform/gfx/pie_coverage.h"

#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/brush.h"
#include "platform/gfx/opaque_blend.h"
#include "platform/gfx/path.h"
#include "platform/gfx/region.h"
#include "platform/gfx/stamp_cache.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace gfxtest {
namespace {

constexpr int kSide = 420;
constexpr Argb kBackground = 0xFF202830;
constexpr Argb kPieColour = 0xFF10E040;

struct Pie {
  RectF rect;
  float start, sweep;
};

std::vector<Pie> pieCases() {
  std::vector<Pie> pies;
  const RectF circles[] = {{40.3f, 52.7f, 190, 190}, {250, 250, 120.6f, 120.6f}, {17.55f, 300.2f, 34, 34},
                           {300.1f, 40.9f, 9, 9}};
  const float starts[] = {-90, 135, 210.5f, 0};
  const float sweeps[] = {0.4f, 10, 45, 89.9f, 90, 135, 179.9f, 180, 180.2f, 217, 270, 359, 360, -45, -200};
  for (const RectF& c : circles)
    for (float start : starts)
      for (float sweep : sweeps) pies.push_back({c, start, sweep});
  return pies;
}

// The pie drawn on a fresh background through the canvas, with its drawing
// caches on or (Cairo's own fill of the call) off.
void drawPie(Surface& picture, const Pie& p, bool caches, float scale, const Region* clip) {
  setStampsEnabled(caches);
  Graphics g(picture);
  g.clear(kBackground);
  g.setSmoothing(Smoothing::antiAlias);
  if (scale != 1) g.scale(scale, scale);
  if (clip) g.setClip(*clip);
  g.fillPie(SolidBrush(kPieColour), p.rect, p.start, p.sweep);
  setStampsEnabled(true);
}

class GfxPieCoverage : public GfxTest {
 protected:
  ~GfxPieCoverage() override { setStampsEnabled(true); }
};

TEST_F(GfxPieCoverage, IsCairosFillOfThePieToAFewLevels) {
  Surface cut(kSide, kSide, PixelFormat::rgb24), filled(kSide, kSide, PixelFormat::rgb24);
  const Region across(RectF{0, 0, 160.5f, 420});
  struct Way {
    std::string name;
    float scale;
    const Region* clip;
  } ways[] = {{"as drawn", 1, nullptr}, {"scaled", 0.8f, nullptr}, {"across a clip", 1, &across}};
  for (const Way& way : ways) {
    long ink = 0, far = 0, differing = 0;
    int largest = 0;
    for (const Pie& p : pieCases()) {
      drawPie(cut, p, true, way.scale, way.clip);
      drawPie(filled, p, false, way.scale, way.clip);
      const PixelDifference d = pixelDifference(cut, filled, kBackground, 16);
      ink += d.ink, far += d.far, differing += d.pixels;
      largest = std::max(largest, d.largest);
      // A pixel or two of a pie may stand an eighth of a pixel's coverage off, where a chord sags most.
      EXPECT_LE(d.far, 2 + d.ink / 1000) << way.name << ": pie at " << p.rect.x << " from " << p.start << " by "
                                         << p.sweep << ", " << d.pixels << " pixels differ, largest " << d.largest;
    }
    EXPECT_GT(ink, 500000) << way.name;
    EXPECT_GT(differing, 0) << way.name << ": every pie was left to Cairo";
    // An eighth of a pixel's coverage at most, and more than 16 levels off on one pixel in 5000.
    EXPECT_LE(largest, 32) << way.name;
    EXPECT_LE(far * 5000, ink) << way.name << ": " << far << " pixels more than 16 apart";
  }
}

// The pie blended by hand from the stamp it is cut as, against Cairo's fill:
// the stamp is the pie, not a fallback to Cairo's own drawing.
TEST_F(GfxPieCoverage, CutsThePieFromTheCircleItKeeps) {
  PieCoverage pies;
  Surface cut(kSide, kSide, PixelFormat::rgb24), filled(kSide, kSide, PixelFormat::rgb24);
  long ink = 0, far = 0;
  for (const Pie& p : pieCases()) {
    if (p.rect.width < 10) continue;  // a circle this small is left to Cairo
    for (int y = 0; y < kSide; ++y)
      std::fill_n(reinterpret_cast<std::uint32_t*>(cut.data() + y * cut.stride()), kSide, kBackground);
    long left = 0, top = 0;
    const Stamp* stamp = pies.render(Affine{}, p.rect, p.start, p.sweep, left, top);
    ASSERT_NE(stamp, nullptr) << p.rect.x << " " << p.start << " " << p.sweep;
    for (const StampRun& run : stamp->runs)
      blendOpaqueRowOn(BlendPath::scalar, stamp->coverage.data() + run.offset,
                       reinterpret_cast<std::uint32_t*>(cut.data() + (top + run.row) * cut.stride()) + left + run.x,
                       run.length, kPieColour);
    cairo_surface_mark_dirty(cut.cairoSurface());
    drawPie(filled, p, false, 1, nullptr);
    const PixelDifference d = pixelDifference(cut, filled, kBackground, 16);
    ink += d.ink, far += d.far;
    EXPECT_LE(d.largest, 32) << p.rect.x << " from " << p.start << " by " << p.sweep;
  }
  EXPECT_GT(ink, 400000);
  EXPECT_LE(far * 5000, ink);
}

TEST_F(GfxPieCoverage, LeavesToCairoWhatItCannotCut) {
  PieCoverage pies;
  long left = 0, top = 0;
  const RectF circle{10, 10, 100, 100};
  EXPECT_EQ(pies.render(Affine{}, circle, 30, 0, left, top), nullptr);                       // no sweep
  EXPECT_EQ(pies.render(Affine{}, circle, 30, NAN, left, top), nullptr);                     // no number
  EXPECT_EQ(pies.render(Affine{}, {10, 10, 100, 60}, 30, 40, left, top), nullptr);           // an ellipse
  EXPECT_EQ(pies.render(Affine::rotation(20), circle, 30, 40, left, top), nullptr);          // turned
  EXPECT_EQ(pies.render(Affine::scaling(1, 2), circle, 30, 40, left, top), nullptr);         // uneven
  EXPECT_EQ(pies.render(Affine{}, {10, 10, 4, 4}, 30, 40, left, top), nullptr);              // too small
  EXPECT_EQ(pies.render(Affine{}, {10, 10, 5000, 5000}, 30, 40, left, top), nullptr);        // too large
  EXPECT_EQ(pies.render(Affine::translation(1e9, 0), circle, 30, 40, left, top), nullptr);  // too far out
  // Ten circles in turn, more than it keeps: each pie is still its own.
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 10; ++i) {
      const Stamp* s = pies.render(Affine{}, {10.0f + 30 * i, 10, 20, 20}, 0, 90, left, top);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(left, 8 + 30 * i) << i;  // the circle's corner, two pixels out
      EXPECT_EQ(top, 8) << i;
    }
}

}  // namespace
}  // namespace gfxtest
