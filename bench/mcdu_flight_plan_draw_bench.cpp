// One draw of the MCDU's F-PLN page on the gauge's screen at 1024 x 1024 for a
// full plan of 500 legs with their predictions, listed from the middle of the
// plan (see mcdu_heavy_state.h): the scroll clamp, the walk over the shown
// legs, five lines with their label rows and the destination line.
#include <benchmark/benchmark.h>

#include "bench/mcdu_heavy_state.h"

namespace {

void BM_McduFlightPlanDraw(benchmark::State& state) {
    mcdu_heavy_state::McduFlightPlanState s;
    for (auto _ : state) s.frame();
    state.counters["legs"] = s.fmgc->getActiveFlightPlan()->getLegCount();
    state.counters["draws"] = s.mcdu->drawCount();
}
BENCHMARK(BM_McduFlightPlanDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
