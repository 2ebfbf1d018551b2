// One autoflight, engine-control and autothrust frame in flight: the clock
// advanced one frame and read by the module (the timers and gates run on it),
// the mode update, the lever output step with the speed-on-pitch command and
// the N1 servo of both engines, and the host events they send.
#include <benchmark/benchmark.h>

#include "bench/linked_module_host.h"
#include "frame/base/shared_data.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "systems/thrust_levers.h"

namespace token = platform::gauge::token;

namespace {

void BM_AutoflightThrustFrame(benchmark::State& state) {
    std::string error;
    auto panel = host::PanelDescription::parse("window 0 2d visible main\ngauge 0 System\ngauge 0 Flight Control Unit\n", &error);
    host::SimHost sim(bench_host::hostOptions());
    if (!bench_host::loadLinkedModule(state, sim, panel, error)) return;
    host::parkAircraft(sim);
    auto& t = sim.tokens();
    t.setDouble(token::kOnGround, 0.0);
    t.setDouble(token::kHeightAboveGround, 1000.0);
    t.setDouble(token::kBaroAltitude, 10000.0);
    t.setDouble(token::kIndicatedAirspeed, 250.0);
    t.setDouble(token::kAutopilotAltitude, 20000.0);
    t.setDouble(token::kAutopilotSpeed, 250.0);
    for (int i = 0; i < 2; ++i) {
        t.setDouble(token::engine(token::kEngineCombustion, i), 1.0);
        t.setDouble(token::engine(token::kEngineN1, i), 85.0);
    }
    sim.runFrames(20);
    auto* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    ThrustLevers* thrust = engineControlObject();
    if (!af || !thrust) {
        state.SkipWithError("no autoflight objects");
        return;
    }
    thrust->onThrottleAxis(-16384);
    thrust->onThrottleAxis(11500);   // CL
    af->setSelectedAltitude(20000);
    af->activateAutothrust();
    af->pullAltitudeKnob();   // OP CLB: speed on pitch and the servo both run
    for (auto _ : state) {
        sim.clock().advance();
        SimVars::simFrameUpdate();
        af->update();
        thrust->update();
        sim.keyEvents().deliver(sim.clock().now());
        sim.keyEvents().clearLog();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AutoflightThrustFrame);

}  // namespace
