// One full-panel frame as the stand-in host draws it: the module's update and
// draw services and every gauge of the main panel rendered from its artwork,
// parked at the gate, the displays unpowered (no aircraft attached).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "bench/linked_module_host.h"
#include "host/gauge_renderer.h"

namespace {

void BM_FullPanelFrame(benchmark::State& state) {
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    host::SimHost sim(bench_host::hostOptions());
    if (!bench_host::loadLinkedModule(state, sim, panel, error)) return;
    host::ArtworkStore artwork(VELTRA_BINARY_DIR "/artwork");
    bench_guard::TimedLoopGuard guard(sim, bench_guard::TimedLoopGuard::Flight::any,
                                         bench_guard::TimedLoopGuard::Redraws::notWatched);
    for (auto _ : state) {
        sim.runFrame();
        for (std::size_t i = 0; i < sim.instanceCount(); ++i) {
            if (sim.instance(i).windowId != 0) continue;
            cairo_surface_destroy(host::renderGauge(sim.instance(i), artwork));
        }
    }
    guard.check(state);
}
BENCHMARK(BM_FullPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
