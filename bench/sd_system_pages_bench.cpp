// The system display at 1024 x 1024 on the Cairo back end with the cockpit's
// own "ECAM" section: one full draw of the ELEC page (GEN 1 and the APU
// generator feeding the network, external power connected) and of the BLEED
// page (APU bleed and cross bleed open, ground air, wing anti-ice), each with
// the permanent data strip.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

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

std::string cockpitSection() {
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::size_t start = all.find("[ECAM]");
    if (start == std::string::npos) return "[ECAM]\n";
    const std::size_t end = all.find("\n[", start + 1);
    return all.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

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
    display->loadDisplayConfig(cockpitSection());
    display->onPanelOpen(&gauge.header);
    display->processPanelEvents();
    display->selectPage(page);
    for (int i = 0; i < 25; ++i) {
        Readings::time() += 1.0 / 18;
        SimVars::simFrameUpdate();
        display->stepPowerFade();
        display->redraw(&gauge.header);
    }
    if (display->page() != page) state.SkipWithError("the page is not shown");
    auto lock = display->sceneLock();
    for (auto _ : state) display->draw(true);
    state.SetItemsProcessed(state.iterations());
    lock.unlock();
    display.reset();
    Readings::remove();
    resetModuleLoad();
}

void BM_SdDrawElecPage(benchmark::State& state) { drawPage(state, kSdPageElec); }
void BM_SdDrawBleedPage(benchmark::State& state) { drawPage(state, kSdPageBleed); }
BENCHMARK(BM_SdDrawElecPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdDrawBleedPage)->Unit(benchmark::kMillisecond);

}  // namespace
