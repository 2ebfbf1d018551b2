// A typical glass-display frame on the Cairo back end: clear, a clipped and
// rotated attitude ball, scale marks, arcs, a needle and a page of text, all
// in a 1000 x 1000 layout scaled to the image.
#include <benchmark/benchmark.h>

#include "platform/gfx/gfx.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace platform::gfx;

// Built once ahead of the timed loop, so a frame's time covers drawing with these fonts, pens and
// brushes but not making them.
struct FrameKit {
  FontFamily mono{u"Courier"};
  Font small{mono, 28};
  Font large{mono, 44, fontBold};
  Pen white{0xFFFFFFFF, 3};
  Pen green{0xFF00FF00, 4};
  Pen dashed{0xFF00FFFF, 3};
  Pen needle{0xFFFFFF00, 6};
  SolidBrush sky{0xFF2060C0};
  SolidBrush ground{0xFF804020};
  SolidBrush text{0xFF00FF00};
  HatchBrush hatch{2, 0xFFFFFFFF, 0};
  StringFormat centre;
  FrameKit() {
    dashed.setDashPattern({4, 4});
    needle.setEndCap(LineCap::arrow);
    centre.setAlignment(StringAlignment::center);
    centre.setLineAlignment(StringAlignment::center);
  }
};

// The frame number drives the bank, the tape values and the needle, so successive pictures differ.
// Scaling by size / 1000 lets the same layout coordinates fill the image: at size 400, x = 500
// lands on pixel 200.
void drawFrame(Graphics& g, FrameKit& k, int frame, int size) {
  g.clear(0xFF000000);
  g.resetTransform();
  g.scale(size / 1000.0f, size / 1000.0f);
  g.setSmoothing(Smoothing::antiAlias);
  g.setTextHint(TextHint::antiAlias);

  // Attitude ball: clipped, rotated by the bank, with pitch marks.
  GraphicsContainer ball = g.beginContainer();
  g.setSmoothing(Smoothing::antiAlias);
  g.translate(500, 450);
  // The window is the upper half of a circle of radius 300 closed below by a 600 x 150 rectangle,
  // about the ball's centre.
  Path window;
  window.addArc({-300, -300, 600, 600}, 180, 180);
  window.addRectangle({-300, 0, 600, 150});
  // Clipped before the rotation, so the window stays upright while sky, ground and pitch marks
  // turn inside it.
  g.setClip(Region(window));
  // The bank swings within 10 degrees either way, once in about 126 frames.
  g.rotate(static_cast<float>(10 * std::sin(frame * 0.05)));
  // Sky and ground reach 800 units from the centre, well past the window's farthest corner at
  // about 335, so no bank uncovers the background.
  g.fillRectangle(k.sky, {-800, -800, 1600, 800});
  g.fillRectangle(k.ground, {-800, 0, 1600, 800});
  for (int p = -30; p <= 30; p += 5) {
    float y = p * 8.0f, half = p % 10 == 0 ? 80.0f : 40.0f;
    g.drawLine(k.white, {-half, y}, {half, y});
    if (p != 0 && p % 10 == 0) {
      // The tens digit and a zero, without the sign: p = -20 gives "20". One digit is enough
      // because p stays within 30.
      char16_t label[4] = {char16_t(u'0' + std::abs(p) / 10), u'0', 0, 0};
      g.drawString(label, -1, k.small, PointF{-130, y}, &k.centre, k.text);
    }
  }
  // Must come before the tapes, whose coordinates are in the 1000-unit layout and not relative to
  // the ball's centre.
  g.endContainer(ball);

  // Speed and altitude tapes with dashed marks and hatching.
  for (int i = 0; i < 20; ++i) {
    float y = 150 + i * 30.0f;
    g.drawLine(i % 2 ? k.dashed : k.white, {60, y}, {100, y});
    char16_t v[8];
    // Runs from 200 to 590 in tens, so it always fills three digits: i = 5 in frame 40 gives 45 %
    // 40 * 10 + 200 = 250. The loop below writes the digits from the last to the first.
    int value = 200 + (i + frame) % 40 * 10;
    for (int d = 2; d >= 0; --d, value /= 10) v[d] = char16_t(u'0' + value % 10);
    v[3] = 0;
    g.drawString(v, 3, k.small, PointF{110, y}, nullptr, k.text);
  }
  g.fillRectangle(k.hatch, {860, 700, 100, 150});

  // Compass arc with marks and a needle.
  g.drawArc(k.green, {200, 650, 600, 600}, 200, 140);
  for (int a = 200; a <= 340; a += 10) {
    // Degrees to radians; y grows downwards, so 270 degrees is the top of the arc, its mark
    // running from (500, 650) to (500, 670).
    double r = a * 3.14159265 / 180;
    g.drawLine(k.white, {float(500 + 300 * std::cos(r)), float(950 + 300 * std::sin(r))},
               {float(500 + 280 * std::cos(r)), float(950 + 280 * std::sin(r))});
  }
  g.drawLine(k.needle, {500, 950}, {float(500 + 250 * std::cos(4.7 + frame * 0.01)), float(950 + 250 * std::sin(4.7))});
  g.drawString(u"FL350", -1, k.large, PointF{500, 80}, &k.centre, k.text);
  g.drawString(u"SPEED\nALT*", -1, k.small, RectF{700, 40, 280, 100}, &k.centre, k.text);
}

void BM_DisplayFrameCairo(benchmark::State& state) {
  StartupToken token = startup();
  {
    // The inner block destroys the kit, graphics and surface before shutdown is called with the
    // token.
    const int size = static_cast<int>(state.range(0));
    Surface surface(size, size, state.range(1) ? PixelFormat::rgb565 : PixelFormat::rgb24, "bench");
    Graphics g(surface);
    FrameKit kit;
    int frame = 0;
    for (auto _ : state) drawFrame(g, kit, frame++, size);
    benchmark::DoNotOptimize(surface.pixel(size / 2, size / 2));
  }
  shutdown(token);
}
// The first two runs differ only in pixel format; 800 makes the same drawing calls on four times
// the pixels of 400.
BENCHMARK(BM_DisplayFrameCairo)->Args({400, 0})->Args({400, 1})->Args({800, 0})->Unit(benchmark::kMicrosecond);

void BM_DisplayFrameRecorded(benchmark::State& state) {
  StartupToken token = startup();
  {
    auto recorder = std::make_shared<Recorder>();
    Surface surface(400, 400, PixelFormat::rgb24, "bench", CanvasMode::record, recorder);
    Graphics g(surface);
    FrameKit kit;
    int frame = 0;
    for (auto _ : state) {
      drawFrame(g, kit, frame++, 400);
      // Keeps the recording from growing with the iteration count; the check and the clearing are
      // part of the timed loop.
      if (recorder->size() > 20000) recorder->clear();
    }
  }
  shutdown(token);
}
BENCHMARK(BM_DisplayFrameRecorded)->Unit(benchmark::kMicrosecond);

void BM_MeasureString(benchmark::State& state) {
  StartupToken token = startup();
  {
    // A tiny surface is enough, as the text is only measured and never drawn.
    Surface surface(10, 10, PixelFormat::rgb24);
    Graphics g(surface);
    FontFamily mono(u"Courier");
    Font font(mono, 30);
    RectF box;
    for (auto _ : state) {
      g.measureString(u"HDG 273 FL350", -1, font, PointF{0, 0}, nullptr, box);
      benchmark::DoNotOptimize(box);
    }
  }
  shutdown(token);
}
BENCHMARK(BM_MeasureString);

}  // namespace
