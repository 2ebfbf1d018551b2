#pragma once
// The system display at 1024 x 1024 on the Cairo back end with the cockpit's
// own "ECAM" section, on one page, as the benchmarks time it and the
// cached-drawing picture test compares it: GEN 1 and the APU generator feeding
// the network with external power connected, the APU bleed and cross bleed
// open with ground air and wing anti-ice, both engines turning (N1 84 %, N2
// 95 %), the permanent data strip below; brought through the power-up fade
// and the page's first layout.
#include <memory>
#include <string>

#include "bench/cockpit_section.h"
#include "bench/heavy_state_frame.h"
#include "ecam/ecam_warnings.h"
#include "ecam/sd_display_variant.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "tests/display/test_display.h"

namespace sd_heavy_state {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;

inline constexpr int kSide = 1024;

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

struct SdPageState {
    // A 16-bit picture as the panel gives the SD, or the 24-bit one the benchmarks draw into.
    // extraKeys: lines added to the layout's section ("MultiThreading=YES\r\n", say).
    explicit SdPageState(int page, gfx::PixelFormat format = gfx::PixelFormat::rgb24, const std::string& extraKeys = "")
        : gauge(kSide, kSide, format == gfx::PixelFormat::rgb24 ? platform::gauge::kImage24Bit : 0),
          picture(kSide, kSide, format, "SD.bench") {
        resetModuleLoad();
        display_test::Readings::install();
        host::parkAircraft(host.sim());
        auto& t = host.sim().tokens();
        t.setDouble(token::kEngineCount, 2);
        for (int e = 0; e < 2; ++e) {
            t.setDouble(token::engine(token::kEngineCombustion, e), 1.0);
            t.setDouble(token::engine(token::kEngineN1, e), 84.4 + e);
            t.setDouble(token::engine(token::kEngineN2, e), 95.1 - e);
            t.setDouble(token::engine(token::kEngineFuelFlow, e), 5200.0 + 40 * e);
        }
        gauge.show(picture);
        display = std::make_unique<BenchSd>();
        display->loadDisplayConfig(withSectionKeys(cockpitDataFileSection("ECAM"), "ECAM", extraKeys));
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
        display->selectPage(page);
        for (int i = 0; i < 25; ++i) frame();   // through the power-up fade and the first layout
    }
    ~SdPageState() {
        display.reset();
        display_test::Readings::remove();
        resetModuleLoad();
    }
    void frame() { stepHeavyStateFrame(*display, gauge); }

    display_test::HostForDisplays host;
    display_test::TestGauge gauge;
    gfx::Surface picture;
    std::unique_ptr<BenchSd> display;
};

}  // namespace sd_heavy_state
