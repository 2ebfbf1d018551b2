// One full prediction pass of the FMGC (trip profile, vertical profile, every
// leg's altitude, speed, time and fuel, and the pseudo waypoints rebuilt) on a
// plan of 500 legs, with the module linked into the stand-in host.
#include <benchmark/benchmark.h>

#include "bench/linked_module_host.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"

namespace {

// 494 fixes about 8 NM apart zig-zagging east from Biscay, and the end marker:
// the five pseudo waypoints of the pass fill the plan to its 500 legs.
constexpr int kFixes = FlightPlan::kMaxLegs - 6;

void fillPlan(FlightPlan& plan) {
    plan.clear();
    resetLegSequence();
    for (int i = 0; i < kFixes; ++i) {
        const double lat = 45.0 + ((i % 2) ? 0.03 : -0.03);
        const double lon = -2.0 + i * 0.18;
        const int type = i == 0 || i == kFixes - 1 ? kLegAirport : kLegIntersection;
        plan.setLeg(i, u"WPT", i + 1, lat, lon, 0.0, type, kUsageEnRoute, u"");
    }
    plan.setLeg(kFixes, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, kUsageEnRoute, u"");
    plan.LegCount = kFixes + 1;
    plan.ArrivalIndex = kFixes - 1;
    plan.setActiveLegIndex(1);
    plan.computeFlightPlan(0);
}

void BM_PredictionPass500Legs(benchmark::State& state) {
    host::SimHost sim(bench_host::hostOptions());
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    if (!bench_host::loadLinkedModule(state, sim, panel, error)) return;
    sim.runFrames(3);
    Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    if (!fmgc) {
        state.SkipWithError("no FMGC");
        return;
    }
    FlightPlan& plan = *fmgc->getActiveFlightPlan();
    fillPlan(plan);
    fmgc->positionValid = 1;
    fmgc->position = {plan.Legs[0].Lat, plan.Legs[0].Lon, 0.0};
    fmgc->setZfw(55000.0);
    fmgc->setBlockFuel(18000.0);
    fmgc->setCruiseAltitude(37000);
    fmgc->setCostIndex(30);
    if (plan.LegCount != FlightPlan::kMaxLegs || plan.DistanceToBod <= plan.DistanceToToc) {
        state.SkipWithError("the plan is not predicted in full");
        return;
    }
    for (auto _ : state) {
        fmgc->updatePredictions();
        benchmark::DoNotOptimize(plan.Legs[plan.ArrivalIndex].PredictedFuel);
    }
    state.SetItemsProcessed(state.iterations() * plan.LegCount);
}
BENCHMARK(BM_PredictionPass500Legs)->Unit(benchmark::kMicrosecond);

}  // namespace
