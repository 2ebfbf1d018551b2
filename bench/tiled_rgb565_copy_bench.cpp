// A 16-bit display's conversion at the end of its frame alone: a 1024 x 1024
// 24-bit picture drawn on in some 350 small boxes (about a third of its
// tiles, as the E/WD, SD and ND draw on in flight), moving a little from frame
// to frame, converted onto the shown 16-bit picture and refilled. /0 with both
// pictures in the caches from the drawing; /1 from main memory, a sweep over
// 96 MB between frames (not timed) having pushed them out, as the other
// displays' drawing does in a flown frame.
#include <benchmark/benchmark.h>

#include "bench/bench_guard.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/tiled_rgb565_copy.h"

#include <cstdint>
#include <vector>

namespace {

using namespace platform::gfx;

constexpr int kSide = 1024;
constexpr Argb kBackground = 0xFF000000u;

void drawBoxes(Graphics& g, int frame) {
  const SolidBrush green(0xFF00FF00), white(0xFFFFFFFF);
  for (int i = 0; i < 350; ++i) {
    // Mostly where the last frame drew them; one in eight moves a little.
    const float shift = i % 8 == 0 ? static_cast<float>(frame % 5) : 0.0f;
    const float x = static_cast<float>((i * 157) % (kSide - 40)) + shift;
    const float y = static_cast<float>((i * 89) % (kSide - 20));
    g.fillRectangle(i % 3 ? green : white, RectF{x, y, 26, 12});
  }
}

void BM_TiledRgb565CopyAfterDrawing(benchmark::State& state) {
  const bool fromMemory = state.range(0) != 0;
  StartupToken token = startup();
  {
    Surface deep(kSide, kSide, PixelFormat::rgb24, "bench deep");
    Surface shown(kSide, kSide, PixelFormat::rgb565, "bench shown");
    Graphics g(deep);
    g.clear(kBackground);
    TiledRgb565Copy copy;
    std::vector<std::uint8_t> sweep(fromMemory ? 96u << 20 : 0, 1);
    int frame = 0;
    double share = 0;
    for (auto _ : state) {
      state.PauseTiming();
      drawBoxes(g, frame++);
      if (const DrawnTiles* drawn = deep.drawnSinceClear(kBackground)) share = drawn->share();
      for (std::size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<std::uint8_t>(sweep[i] + 1);
      benchmark::ClobberMemory();
      state.ResumeTiming();
      if (copy.copy(deep, shown, &kBackground) != Status::ok) return bench_guard::fail(state, "the copy failed");
    }
    if (shown.pixel(13, 6) == kBackground || shown.pixel(kSide - 1, kSide - 1) != kBackground)
      return bench_guard::fail(state, "the shown picture is not the drawn one");
    state.counters["drawn_share"] = share;
  }
  shutdown(token);
}
BENCHMARK(BM_TiledRgb565CopyAfterDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
