// One host frame of the default panel with the module linked in: every
// gauge's update and draw services and one simulation step.
#include <benchmark/benchmark.h>

#include "frame/gauge_table.h"
#include "frame/module_load.h"
#include "host/sim_host.h"
#include "platform/gauge/panel_services.h"

namespace {

void BM_FrameStep(benchmark::State& state) {
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    if (!panel) {
        state.SkipWithError(error.c_str());
        return;
    }
    host::SimHost sim;
    sim.tokens().setDouble(60, 0.0);
    if (!sim.load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel)) {
        state.SkipWithError(sim.error().c_str());
        return;
    }
    for (auto _ : state) sim.runFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStep);

}  // namespace
