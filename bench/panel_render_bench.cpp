// One full-panel frame as the stand-in host draws it: the module's update and
// draw services and every gauge of the main panel rendered from its artwork.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "frame/gauge_table.h"
#include "frame/module_load.h"
#include "host/gauge_renderer.h"
#include "host/sim_host.h"
#include "platform/gauge/panel_services.h"

namespace {

void BM_FullPanelFrame(benchmark::State& state) {
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    if (!panel) {
        state.SkipWithError(error.c_str());
        return;
    }
    host::SimHost sim;
    if (!sim.load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel)) {
        state.SkipWithError(sim.error().c_str());
        return;
    }
    host::ArtworkStore artwork(VELTRA_BINARY_DIR "/artwork");
    for (auto _ : state) {
        sim.runFrame();
        for (std::size_t i = 0; i < sim.instanceCount(); ++i) {
            if (sim.instance(i).windowId != 0) continue;
            cairo_surface_destroy(host::renderGauge(sim.instance(i), artwork));
        }
    }
}
BENCHMARK(BM_FullPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
