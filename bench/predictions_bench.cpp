// One full prediction pass of the FMGC (trip profile, vertical profile, every
// leg's altitude, speed, time and fuel, and the pseudo waypoints rebuilt) on
// plans of 25, 100 and 500 legs along one 900 NM route, with the module linked
// into the stand-in host. The aircraft cruises along the route: between two
// passes it moves on a mile and the active leg follows it, as the 5-second tick
// finds it in flight.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_guard.h"
#include "bench/linked_module_host.h"
#include "fm/fmgc.h"
#include "fm/plan_geodesy.h"
#include "frame/base/shared_data.h"

namespace {

// Short enough that 20 fixes along it are no legs the computation splits (50 NM).
constexpr double kRouteNm = 900.0;
constexpr double kStartLatitude = 45.0, kStartLongitude = -2.0;
constexpr double kEastRadians = -90.0 * plan_geodesy::kDegToRad;   // the geodesy's counter-clockwise convention
constexpr int kCruisePhase = 4;
// Pseudo waypoints a cruise pass places: both speed limits and the deceleration point, and the (T/D).
constexpr int kPseudoPoints = 4;

// `legs` legs in all once predicted: fixes evenly along the route due east (the last one the
// destination), the end marker and the pseudo waypoints.
void fillPlan(FlightPlan& plan, int legs) {
    const int fixes = legs - 1 - kPseudoPoints;
    plan.clear();
    resetLegSequence();
    for (int i = 0; i < fixes; ++i) {
        const plan_geodesy::Point p =
            plan_geodesy::destination({kStartLatitude, kStartLongitude}, kRouteNm * i / (fixes - 1), kEastRadians);
        const int type = i == 0 || i == fixes - 1 ? kLegAirport : kLegIntersection;
        plan.setLeg(i, u"WPT", i + 1, p.latitude, p.longitude, 0.0, type, kUsageEnRoute, u"");
    }
    plan.setLeg(fixes, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, kUsageEnRoute, u"");
    plan.LegCount = fixes + 1;
    plan.ArrivalIndex = fixes - 1;
    plan.setActiveLegIndex(1);
    plan.computeFlightPlan(0);
}

// The first fix ahead of the aircraft `flown` NM along the route.
int legAhead(const FlightPlan& plan, double flown) {
    for (int i = 1; i < plan.LegCount; ++i) {
        if (plan.Legs[i].Type != kLegPseudo && plan.Legs[i].DistanceFromOrigin > flown) return i;
    }
    return plan.ArrivalIndex;
}

void BM_PredictionPass(benchmark::State& state) {
    const int legs = static_cast<int>(state.range(0));
    host::SimHost sim(bench_host::hostOptions());
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    if (!bench_host::loadLinkedModule(state, sim, panel, error)) return;
    sim.runFrames(3);
    Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    if (!fmgc) {
        bench_guard::fail(state, "no FMGC");
        return;
    }
    FlightPlan& plan = *fmgc->getActiveFlightPlan();
    fillPlan(plan, legs);
    fmgc->positionValid = 1;
    fmgc->position = {kStartLatitude, kStartLongitude, 37000.0};
    fmgc->setFmsFlightPhase(kCruisePhase);
    fmgc->setZfw(55000.0);
    fmgc->setBlockFuel(18000.0);
    fmgc->setCruiseAltitude(37000);
    fmgc->setCostIndex(30);
    if (plan.LegCount != legs || plan.DistanceToBod <= plan.DistanceToToc + 100.0) {
        bench_guard::fail(state, "the plan of " + std::to_string(legs) + " legs is not predicted in full");
        return;
    }
    // Cruising from the top of climb to 50 NM before the (T/D), then back to the top of climb.
    const double first = plan.DistanceToToc, last = plan.DistanceToBod - 50.0;
    double flown = first;
    long passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        flown = flown + 1.0 < last ? flown + 1.0 : first;
        const plan_geodesy::Point p = plan_geodesy::destination({kStartLatitude, kStartLongitude}, flown, kEastRadians);
        fmgc->position = {p.latitude, p.longitude, 37000.0};
        plan.setActiveLegIndex(legAhead(plan, flown));
        plan.Legs[plan.ArrivalIndex].PredictedTime = -1;
        state.ResumeTiming();
        fmgc->updatePredictions();
        benchmark::DoNotOptimize(plan.Legs[plan.ArrivalIndex].PredictedFuel);
        if (plan.Legs[plan.ArrivalIndex].PredictedTime > 0) ++passes;
    }
    // Every pass predicted the destination again, and in the cruise a plan of `legs` legs.
    if (passes != static_cast<long>(state.iterations()) || plan.LegCount != legs) {
        bench_guard::fail(state, "only " + std::to_string(passes) + " of " + std::to_string(state.iterations()) +
                                     " passes predicted the destination, the plan has " +
                                     std::to_string(plan.LegCount) + " legs");
        return;
    }
    state.SetItemsProcessed(state.iterations() * plan.LegCount);
}
BENCHMARK(BM_PredictionPass)->Arg(25)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
