// The system display at 1024 x 1024 on the Cairo back end with the cockpit's
// own "ECAM" section: one full draw of the ELEC page (GEN 1 and the APU
// generator feeding the network, external power connected) and of the BLEED
// page (APU bleed and cross bleed open, ground air, wing anti-ice), each with
// the permanent data strip.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/sd_bench_page.h"
#include "ecam/ecam_warnings.h"
#include "ecam/sd_display_variant.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "tests/display/test_display.h"

namespace {

namespace gfx = platform::gfx;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestGauge;

constexpr int kSide = 1024;

class BenchSd : public SdDisplayVariant {
public:
    ~BenchSd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    const EcamWarnings* warnings() const override { return &engine; }
    SdStripReadings stripReadings() const override {
        return {.totalAirTemperature = 12, .staticAirTemperature = 9, .zuluHour = 10, .zuluMinute = 42,
                .loadFactor = 1.0, .grossWeight = 61200};
    }
    SdElecReadings elecReadings() const override {
        SdElecReadings r;
        r.engineTurning[0] = r.generatorSwitch[0] = true;
        r.apuGeneratorOn = true;
        r.apuGeneratorLoad = 31;
        r.externalPower = true;
        r.batteryVoltage[0] = 28.1;
        r.batteryVoltage[1] = 27.9;
        r.idgTemperature[0] = 47;
        r.idgTemperature[1] = 12;
        return r;
    }
    SdBleedReadings bleedReadings() const override {
        return {.apuBleedOn = true, .crossBleedSelector = 1, .engineBleedSwitch = {1, 1}, .groundAirConnected = true,
                .wingAntiIce = true, .hpValveState = {1, 0}, .engineN2 = {62, 15}};
    }
    SharedData shared{};
    AircraftSystems engine;
};

// One full draw of a page after the power-up fade and its first layout.
void drawPage(benchmark::State& state, int page) {
    resetModuleLoad();
    Readings::install();
    HostForDisplays host;
    host::parkAircraft(host.sim());
    TestGauge gauge(kSide, kSide, platform::gauge::kImage24Bit);
    gfx::Surface picture(kSide, kSide, gfx::PixelFormat::rgb24, "SD.bench");
    gauge.show(picture);
    auto display = std::make_unique<BenchSd>();
    showSdPage(*display, gauge, page);
    if (display->page() != page) state.SkipWithError("the page is not shown");
    measureSdDraw(state, *display);
    display.reset();
    Readings::remove();
    resetModuleLoad();
}

void BM_SdDrawElecPage(benchmark::State& state) { drawPage(state, kSdPageElec); }
void BM_SdDrawBleedPage(benchmark::State& state) { drawPage(state, kSdPageBleed); }
BENCHMARK(BM_SdDrawElecPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdDrawBleedPage)->Unit(benchmark::kMillisecond);

}  // namespace
