// One frame of the warning engine on a final approach with the whole module
// loaded: the gear, strobe, probe-heat and battery synchronisation, the T.O
// and LDG memos, all 76 messages and 23 memos with their conditions, the
// cabin signs, and the list sync of an engine and warning display holding a
// few lines. Between frames the host refreshes its variables and the clock
// moves on; that is not timed.
#include <benchmark/benchmark.h>

#include "bench/linked_module_host.h"
#include "display/eicas_display_base.h"
#include "ecam/ecam_links.h"
#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/ecam_wiring.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace {

// An engine and warning display that only keeps its lists.
class ListedPage : public EcamDisplayBase {
public:
    ~ListedPage() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return nullptr; }
};

void BM_EcamWarningsUpdate(benchmark::State& state) {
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
    }
    t.setDouble(token::kOnGround, 0.0);
    t.setDouble(token::kIndicatedAirspeed, 150.0);
    t.setDouble(token::kBaroAltitude, 1200.0);
    t.setDouble(token::kLandingLights, 1.0);
    t.setDouble(token::kGearHandle, 1.0);
    for (std::int32_t leg : {token::kNoseGear, token::kLeftGear, token::kRightGear}) t.setDouble(leg, 16383.0);
    t.setInt(token::kAutobrake, 2);
    sim.runFrames(18 * 8);

    auto* ecam = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    if (!ecam) {
        state.SkipWithError("no aircraft-systems object");
        return;
    }
    ListedPage page;
    ecamLinks().engineWarningDisplay = [&page]() -> EcamDisplayBase* { return &page; };
    ecam->setSeatBeltsSwitch(2);
    ecam->setFac(1, 0);   // a caution listed all along

    double radioFeet = 1200.0;
    for (auto _ : state) {
        state.PauseTiming();
        radioFeet = radioFeet < 5.0 ? 1200.0 : radioFeet - 0.65;
        t.setDouble(token::kHeightAboveGround, 3.0 + radioFeet / 3.2808399);
        sim.clock().advance();
        sim.service(0, 6);   // the System gauge's refresh
        state.ResumeTiming();

        ecam->update();

        state.PauseTiming();
        sim.keyEvents().deliver(sim.clock().now());
        sim.keyEvents().clearLog();
        state.ResumeTiming();
    }
    ecamLinks() = EcamLinks{};
    wireEcamLinks();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EcamWarningsUpdate);

}  // namespace
