// One host frame of the default panel with the module linked in: every
// gauge's update and draw services and one simulation step.
#include <benchmark/benchmark.h>

#include "bench/linked_module_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace {

void BM_FrameStep(benchmark::State& state) {
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    host::SimHost sim;
    sim.tokens().setDouble(token::kOnGround, 0.0);
    if (!bench_host::loadLinkedModule(state, sim, panel, error)) return;
    for (auto _ : state) sim.runFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStep);

}  // namespace
