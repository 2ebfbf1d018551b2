// One step of the FMGC's lateral guidance on a full plan of 500 legs, with the
// module linked into the stand-in host: in cruise on a straight leg early, in
// the middle and at the end of the plan, and in a hold's turn.
#include <benchmark/benchmark.h>

#include "bench/linked_module_host.h"
#include "fm/fmgc.h"
#include "fm/plan_geodesy.h"
#include "frame/base/shared_data.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace {

// 499 fixes about 8 NM apart zig-zagging east from Biscay, and the end marker.
void fillPlan(FlightPlan& plan) {
    resetLegSequence();
    const int legs = FlightPlan::kMaxLegs;
    for (int i = 0; i < legs - 1; ++i) {
        const double lat = 45.0 + ((i % 2) ? 0.03 : -0.03);
        const double lon = -2.0 + i * 0.18;
        plan.setLeg(i, u"WPT", i + 1, lat, lon, 0.0, i == 0 ? kLegAirport : kLegIntersection, kUsageEnRoute, u"");
    }
    plan.setLeg(legs - 1, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, kUsageEnRoute, u"");
    plan.LegCount = legs;
    plan.ArrivalIndex = legs - 2;
    plan.computeFlightPlan(0);
}

Fmgc* startCruise(benchmark::State& state, host::SimHost& sim) {
    std::string error;
    auto panel = host::PanelDescription::load(VELTRA_SOURCE_DIR "/data/panels/default.pnl", &error);
    sim.tokens().setDouble(token::kOnGround, 0.0);
    if (!bench_host::loadLinkedModule(state, sim, panel, error)) return nullptr;
    sim.tokens().setDouble(token::kMagneticHeading, 85.0);
    sim.tokens().setDouble(token::kBodyVelocityZ, 450.0 / 0.5926355);
    sim.aircraft().set(24, 0, 450.0);
    sim.runFrames(3);
    Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    if (!fmgc) {
        state.SkipWithError("no FMGC");
        return nullptr;
    }
    fillPlan(*fmgc->getActiveFlightPlan());
    fmgc->positionValid = 1;
    return fmgc;
}

// The aircraft two thirds along the leg into the active fix, a mile off track.
void placeOnLeg(Fmgc& fmgc, int active) {
    FlightPlan& plan = *fmgc.getActiveFlightPlan();
    plan.setActiveLegIndex(active);
    const FlightPlanLeg& from = plan.Legs[active - 1];
    plan_geodesy::Point p =
        plan_geodesy::destination({from.Lat, from.Lon}, from.DistanceToNext * 0.66, from.TrueBearingToNext);
    p.latitude += 1.0 / 60.0;
    fmgc.position = {p.latitude, p.longitude, 0.0};
}

void BM_GuidanceStepStraightLeg(benchmark::State& state) {
    host::SimHost sim(bench_host::hostOptions());
    Fmgc* fmgc = startCruise(state, sim);
    if (!fmgc) return;
    placeOnLeg(*fmgc, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fmgc->updateNextWaypointDistance();
        benchmark::DoNotOptimize(fmgc->managedHeadingTarget);
    }
    if (fmgc->getActiveFlightPlan()->getActiveLegIndex() != state.range(0)) state.SkipWithError("the leg was sequenced");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidanceStepStraightLeg)->Arg(1)->Arg(250)->Arg(497);

void BM_GuidanceStepHoldTurn(benchmark::State& state) {
    host::SimHost sim(bench_host::hostOptions());
    Fmgc* fmgc = startCruise(state, sim);
    if (!fmgc) return;
    FlightPlan& plan = *fmgc->getActiveFlightPlan();
    // Room for the racetrack: the plan ends six legs earlier.
    for (int i = 0; i < 6; ++i) plan.deleteLeg(plan.LegCount - 2);
    FlightPlanLeg& fix = plan.Legs[250];
    fix.InboundCourse = 90;
    fix.TurnDirection = 2;
    fix.HoldDistance = 7.5f;
    fix.SpeedConstraint = 450;
    fix.HasSpeedConstraint = 1;
    if (!plan.insertHold(250) || plan.LegCount != FlightPlan::kMaxLegs) {
        state.SkipWithError("no hold");
        return;
    }
    // In the turn at the fix, outside its circle.
    plan.setActiveLegIndex(251);
    const FlightPlanLeg& arc = plan.Legs[251];
    const plan_geodesy::Point p = plan_geodesy::destination({arc.Lat, arc.Lon}, arc.TurnRadius + 0.3, 0.0);
    fmgc->position = {p.latitude, p.longitude, 0.0};
    for (auto _ : state) {
        fmgc->updateNextWaypointDistance();
        benchmark::DoNotOptimize(fmgc->managedHeadingTarget);
    }
    if (plan.getActiveLegIndex() != 251) state.SkipWithError("the turn was sequenced");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidanceStepHoldTurn);

}  // namespace
