#pragma once
// A stand-in host running the module linked into the benchmark itself, for the
// benchmarks that time its frames. A panel or module that cannot be loaded
// skips the benchmark with the reason.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "frame/base/module_load.h"
#include "frame/wiring/gauge_table.h"
#include "host/sim_host.h"
#include "platform/gauge/panel_services.h"

namespace bench_host {

inline bool loadLinkedModule(benchmark::State& state, host::SimHost& sim,
                             const std::optional<host::PanelDescription>& panel, const std::string& panelError) {
    if (!panel) {
        state.SkipWithError(panelError.c_str());
        return false;
    }
    if (!sim.load(host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad), *panel)) {
        state.SkipWithError(sim.error().c_str());
        return false;
    }
    return true;
}

}  // namespace bench_host
