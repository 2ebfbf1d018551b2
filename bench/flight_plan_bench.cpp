// Computing a plan across western Europe, some legs long enough to be split,
// recomputed the way every MCDU revision recomputes it. The argument is the
// number of legs entered; "legs" counts them with the split points. 462 legs
// make a 499-leg plan with every long leg split, the longest that has room for
// all of them (a full plan keeps its long legs whole).
#include <benchmark/benchmark.h>

#include <memory>

#include "fm/flight_plan.h"

namespace {

void fillPlan(FlightPlan& plan, int legs) {
    resetLegSequence();
    for (int i = 0; i < legs - 1; ++i) {
        // A zig-zag from Biscay towards the Baltic; every 25th leg is about 70 NM.
        const double lat = 43.0 + i * 0.02 + ((i % 25 == 0) ? 1.0 : 0.0);
        const double lon = -2.0 + i * 0.04 + ((i % 2) ? 0.05 : -0.05);
        plan.setLeg(i, u"WPT", i + 1, lat, lon, 0.0, kLegIntersection, kUsageEnRoute, u"");
    }
    plan.setLeg(legs - 1, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, kUsageEnRoute, u"");
    plan.LegCount = legs;
    plan.ArrivalIndex = legs - 2;
}

void BM_ComputeFlightPlan(benchmark::State& state) {
    auto plan = std::make_unique<FlightPlan>();
    const int legs = static_cast<int>(state.range(0));
    fillPlan(*plan, legs);
    for (auto _ : state) {
        plan->computeFlightPlan(0);
        benchmark::DoNotOptimize(plan->TotalDistance);
    }
    state.SetItemsProcessed(state.iterations() * plan->LegCount);
    state.counters["legs"] = plan->LegCount;
}
BENCHMARK(BM_ComputeFlightPlan)->Arg(50)->Arg(460)->Arg(462);

}  // namespace
