// One frame of the aircraft systems on a final approach: the GPWS, the APU
// with its sound, the fuel system, the cockpit noise, the aircraft state with
// its hydraulics and the switch synchroniser, with the cockpit's sounds
// loaded and playing and the host events they send delivered. Between frames
// the host refreshes its variables and the clock moves on; that is not timed.
#include <benchmark/benchmark.h>

#include "bench/linked_module_host.h"
#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/cockpit_noise.h"
#include "systems/fuel_system.h"
#include "systems/gpws_callouts.h"
#include "systems/switch_toggle_sync.h"

namespace token = platform::gauge::token;

namespace {

void BM_SystemsFrame(benchmark::State& state) {
    std::string error;
    auto panel = host::PanelDescription::parse("window 0 2d visible main\ngauge 0 System\ngauge 0 Flight Control Unit\n", &error);
    host::SimHost sim(bench_host::hostOptions());   // the cockpit's sounds among the installed files
    if (!bench_host::loadLinkedModule(state, sim, panel, error)) return;
    host::parkAircraft(sim);
    auto& t = sim.tokens();
    t.setDouble(token::kBatteryMaster, 1.0);
    t.setDouble(token::kParkingBrake, 0.0);
    for (int i = 0; i < 2; ++i) {
        t.setDouble(token::engine(token::kEngineCombustion, i), 1.0);
        t.setDouble(token::engine(token::kEngineN1, i), 40.0);
        t.setDouble(token::engine(token::kEngineN2, i), 75.0);
        t.setDouble(token::engine(token::kEngineGeneratorBusVoltage, i), 28.0);
        t.setDouble(token::engine(token::kEngineFuelFlow, i), 1500.0);
    }
    t.setDouble(token::kOnGround, 0.0);
    t.setDouble(token::kIndicatedAirspeed, 150.0);
    t.setDouble(token::kBaroAltitude, 1200.0);
    t.setDouble(token::kLandingLights, 1.0);
    t.setDouble(token::kLeftSpoiler, 4000.0);
    t.setDouble(token::kRightSpoiler, 4000.0);
    t.setDouble(token::kVerticalSpeed, host::units::verticalSpeedFromFpm(-700.0));
    sim.runFrames(18 * 8);   // past the resume guard, the generators on line

    auto* gpws = sharedData().getPointer<GpwsCallouts>(kSlotGpwsCallouts);
    auto* apu = sharedData().getPointer<Apu>(kSlotApu);
    auto* fuel = sharedData().getPointer<FuelSystem>(kSlotFuelSystem);
    auto* noise = sharedData().getPointer<CockpitNoise>(kSlotCockpitNoise);
    auto* aircraft = sharedData().getPointer<AircraftState>(kSlotAircraftState);
    auto* sync = sharedData().getPointer<SwitchToggleSync>(kSlotSwitchToggleSync);
    auto* ecam = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    if (!gpws || !apu || !fuel || !noise || !aircraft || !sync || !ecam) {
        state.SkipWithError("no systems objects");
        return;
    }
    ecam->setYellowElecPumpSwitch(1);
    apu->setMasterSwitch(1);
    apu->requestStart();

    double radioFeet = 1200.0;
    for (auto _ : state) {
        state.PauseTiming();
        // The approach goes on, and climbs back when it reaches the ground, so the callouts keep coming.
        radioFeet = radioFeet < 5.0 ? 1200.0 : radioFeet - 0.65;
        t.setDouble(token::kHeightAboveGround, 3.0 + radioFeet / 3.2808399);
        sim.clock().advance();
        sim.soundOutput().advance(sim.clock().step());
        sim.service(0, 6);   // the System gauge's refresh
        state.ResumeTiming();

        gpws->update();
        apu->updateSound();
        apu->update();
        updateFuelSystem(fuel);
        noise->update();
        aircraft->update();
        sync->update();
        sim.keyEvents().deliver(sim.clock().now());
        sim.keyEvents().clearLog();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SystemsFrame);

}  // namespace
