// One refresh of the host-variable layer against the stand-in host holding a
// parked aircraft: every token and aircraft variable looked up and converted.
#include <benchmark/benchmark.h>

#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "host/sim_host.h"
#include "platform/gauge/panel_services.h"

namespace {

void BM_SimVarsRefresh(benchmark::State& state) {
    resetModuleLoad();
    host::SimHost sim;
    host::parkAircraft(sim);
    ImportTable.panels.pointer = const_cast<platform::gauge::PanelServices*>(&sim.services());
    double now = 1000.0;
    for (auto _ : state) {
        now += host::SimClock::kDefaultStep;
        sim.clock().set(now);
        SimVars::simFrameUpdate();
        benchmark::DoNotOptimize(SimVars::getPredictedAirspeed());
    }
    ImportTable.panels.pointer = nullptr;
    resetModuleLoad();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimVarsRefresh);

}  // namespace
