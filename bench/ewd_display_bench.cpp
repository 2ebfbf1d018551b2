// The engine and warning display at 1024 x 1024 on the Cairo back end, with
// the cockpit's own layout, both engines running in the climb with the
// autothrust's command arcs, lever circles and limit marks, the flaps moving,
// and the warning and memo lists full: one whole draw, from the clear to the
// flap indicator.
#include <benchmark/benchmark.h>

#include "bench/ewd_heavy_state.h"

namespace {

using ewd_heavy_state::EwdBench;

void BM_EwdDrawClimbWithFullLists(benchmark::State& state) {
    EwdBench b;
    auto lock = b.display->sceneLock();
    for (auto _ : state) b.display->draw(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EwdDrawClimbWithFullLists)->Unit(benchmark::kMillisecond);

// The whole frame of the draw service (update, draw, and the picture handed
// over) into the panel's 16-bit picture (arg 0) or a 24-bit one (arg 1).
void BM_EwdFrameClimbWithFullLists(benchmark::State& state) {
    EwdBench b(state.range(0) ? platform::gfx::PixelFormat::rgb24 : platform::gfx::PixelFormat::rgb565);
    for (auto _ : state) b.frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EwdFrameClimbWithFullLists)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
