// A gauge's pie as it moves with its value, one fill a frame in a 1024 x
// 1024 picture: cut from its circle's kept coverage (arg 1) or filled by
// Cairo as asked (arg 0, the drawing caches off). Radius 82 and 100 pixels
// as the SD's and E/WD's dials have them, the sweep wandering over 10 to 200
// degrees.
#include <benchmark/benchmark.h>

#include "platform/gfx/gfx.h"
#include "platform/gfx/stamp_cache.h"

#include <cmath>

namespace {

using namespace platform::gfx;

void BM_PieFillMoving(benchmark::State& state) {
  const bool caches = state.range(0) != 0;
  const float radius = static_cast<float>(state.range(1));
  StartupToken token = startup();
  {
    Surface picture(1024, 1024, PixelFormat::rgb24);
    Graphics g(picture);
    g.setSmoothing(Smoothing::antiAlias);
    const SolidBrush green(0xFF105010);
    setStampsEnabled(caches);
    long frame = 0;
    for (auto _ : state) {
      const float sweep = 105 + 95 * std::sin(0.013f * static_cast<float>(++frame));
      g.fillPie(green, RectF{300.3f, 200.6f, 2 * radius, 2 * radius}, 180, sweep);
    }
    setStampsEnabled(true);
    // The pie was drawn: its centre's pixel a little along its first radius is green.
    if (picture.pixel(static_cast<int>(300.3f + radius - 20), static_cast<int>(200.6f + radius - 2)) != 0xFF105010)
      state.SkipWithError("the pie was not drawn");
  }
  shutdown(token);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PieFillMoving)->Args({0, 82})->Args({1, 82})->Args({0, 100})->Args({1, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
