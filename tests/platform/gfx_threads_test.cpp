// Two threads drawing text at once share the font cache and the Cairo faces,
// as a display's render thread does beside the panel thread.
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/recorder.h"

#include <thread>

namespace gfxtest {
namespace {

using GfxThreads = GfxTest;

TEST_F(GfxThreads, TextOnTwoThreadsMatchesTextOnOne) {
  auto log = std::make_shared<Recorder>();
  auto draw = [&log](Surface& s, const char16_t* family) {
    Graphics g(s);
    FontFamily fam(family);
    // Each thread makes its faces on first use, so the cache fills concurrently.
    Font a(fam, 18), b(fam, 24, fontBold), c(fam, 11, fontItalic);
    SolidBrush white(kWhite);
    for (int i = 0; i < 30; ++i) {
      g.clear(kBlack);
      g.setTextHint(i % 2 ? TextHint::antiAlias : TextHint::singleBitGridFit);
      g.drawString(u"FL350 \u00B0 \u2191", -1, a, PointF{5, 5}, nullptr, white);
      g.drawString(u"ABC\nDEF", -1, b, PointF{5, 40}, nullptr, white);
      g.drawString(u"\u05D0 xyz", -1, c, PointF{5, 100}, nullptr, white);
    }
  };
  Surface s1(160, 130, PixelFormat::rgb24, "one", CanvasMode::both, log);
  Surface s2(160, 130, PixelFormat::rgb565, "two", CanvasMode::both, log);
  std::thread t1(draw, std::ref(s1), u"Arial Narrow");
  std::thread t2(draw, std::ref(s2), u"Arial Narrow");
  t1.join();
  t2.join();
  EXPECT_EQ(log->size(), 2u * 30 * 4);

  Surface alone(160, 130, PixelFormat::rgb24);
  draw(alone, u"Arial Narrow");
  InkBox a = inkBox(s1), b = inkBox(alone);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.minX, b.minX);
  EXPECT_EQ(a.maxY, b.maxY);
}

}  // namespace
}  // namespace gfxtest
