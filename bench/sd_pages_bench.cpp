// The system display at 1024 x 1024 on the Cairo back end with the cockpit's
// own "ECAM" section: one full draw of the WHEEL page (gear down in flight:
// triangles with their hatch, release marks, hot brakes, spoilers out,
// autobrake MED) and of the F/CTL page (surfaces deflected, speed brake out,
// a computer off), each with the permanent data strip.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/sd_bench_page.h"
#include "ecam/ecam_warnings.h"
#include "ecam/sd_display_variant.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "systems/aircraft_state.h"
#include "systems/flaps_speedbrake.h"
#include "tests/display/test_display.h"

namespace {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestGauge;

constexpr int kSide = 1024;

class BenchSd : public SdDisplayVariant {
public:
    BenchSd() {
        shared.setPointer(kSlotAircraftState, &state);
        shared.setPointer(kSlotFlapsSpeedbrake, &flaps);
        shared.setPointer(kSlotAircraftSystems, &systems);
    }
    ~BenchSd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    const EcamWarnings* warnings() const override { return &systems; }
    SdStripReadings stripReadings() const override {
        return {.totalAirTemperature = -21, .staticAirTemperature = -38, .zuluHour = 14, .zuluMinute = 7,
                .loadFactor = 1.0, .grossWeight = 64350};
    }
    int flightPhase() const override { return 7; }
    double elevatorTrimValue() override { return 30; }

    SharedData shared{};
    AircraftState state;
    FlapsSpeedbrake flaps;
    AircraftSystems systems;
};

void drawPage(benchmark::State& state, int page) {
    resetModuleLoad();
    Readings::install();
    HostForDisplays host;
    host::parkAircraft(host.sim());
    auto& tokens = host.sim().tokens();
    tokens.setDouble(token::kAmbientTemperature, 150);   // hot brakes from the first frame
    tokens.setDouble(token::kOnGround, 0);
    for (int id : {token::kNoseGear, token::kLeftGear, token::kRightGear}) tokens.setDouble(id, 16383);
    tokens.setDouble(token::kLeftSpoiler, 16383);
    tokens.setDouble(token::kRightSpoiler, 16383);
    tokens.setInt(token::kAutobrake, 4);
    tokens.setDouble(token::kRudderDeflection, 0.1);
    host.sim().aircraft().set(143, 0, 35);
    host.sim().aircraft().set(145, 0, -12);
    TestGauge gauge(kSide, kSide, platform::gauge::kImage24Bit);
    gfx::Surface picture(kSide, kSide, gfx::PixelFormat::rgb24, "SD.bench");
    gauge.show(picture);
    auto display = std::make_unique<BenchSd>();
    display->systems.setSec(2, 0);
    showSdPage(*display, gauge, page);
    if (SimVars::getBrakeTemperature(0) <= 100 || !SimVars::isGearDown()) state.SkipWithError("not the busy page");
    measureSdDraw(state, *display);
    display.reset();
    Readings::remove();
    resetModuleLoad();
}

void BM_SdDrawWheelPage(benchmark::State& state) { drawPage(state, kSdPageWheel); }
BENCHMARK(BM_SdDrawWheelPage)->Unit(benchmark::kMillisecond);

void BM_SdDrawFlightControlsPage(benchmark::State& state) { drawPage(state, kSdPageFlightControls); }
BENCHMARK(BM_SdDrawFlightControlsPage)->Unit(benchmark::kMillisecond);

}  // namespace
