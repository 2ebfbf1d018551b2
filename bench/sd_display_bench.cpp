// The system display at 1024 x 1024 on the Cairo back end with the cockpit's
// own "ECAM" section: one full draw of the STATUS page listing ten cleared
// messages (most with their system title), and the permanent data strip.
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
#include "platform/gauge/host_tokens.h"
#include "tests/display/test_display.h"

namespace {

namespace gfx = platform::gfx;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestGauge;

constexpr int kSide = 1024;

class BenchSd : public SdDisplayVariant {
public:
    // Stops the thread before shared and engine, which the overrides hand out, are destroyed.
    ~BenchSd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    const EcamWarnings* warnings() const override { return &engine; }
    // Fixed values, so each pass draws the strip from the same readings.
    SdStripReadings stripReadings() const override {
        return {.totalAirTemperature = -21, .staticAirTemperature = -38, .zuluHour = 14, .zuluMinute = 7,
                .loadFactor = 1.0, .grossWeight = 64350, .metricAltitude = true, .selectedAltitude = 25000};
    }
    SharedData shared{};
    AircraftSystems engine;
};

void BM_SdDrawStatusPage(benchmark::State& state) {
    resetModuleLoad();
    Readings::install();
    HostForDisplays host;
    host::parkAircraft(host.sim());
    TestGauge gauge(kSide, kSide, platform::gauge::kImage24Bit);
    gfx::Surface picture(kSide, kSide, gfx::PixelFormat::rgb24, "SD.bench");
    gauge.show(picture);
    auto display = std::make_unique<BenchSd>();
    const char* cleared[] = {"!ENG 1! OIL LO PR",   "!HYD! G RSVR LO LVL", "!FUEL! L WING TK LO LVL",
                             "!ELEC! GEN 2 FAULT",  "!BRAKES! HOT",        "!F/CTL! ELAC 1 FAULT",
                             "!F/CTL! SEC 3 FAULT", "!ELEC! BAT 1 OFF",    "PARK BRK ON",
                             "!AIR! PACK 1 FAULT"};
    // Resets the flag on each message first, so that only the ten set below count as cleared.
    for (int i = 0; i < EcamWarnings::kMessageCount; ++i) display->engine.getMessage(i)->setCleared(0);
    for (int i = 0; i < 10; ++i) {
        // Spreads the ten over the table at indices 3, 10, 17 and so on up to 66.
        EcamMessage* m = display->engine.getMessage(3 + 7 * i);
        m->setText(std::string_view(cleared[i]));
        // Entries 0, 3, 6 and 9 become warnings, the other six cautions.
        m->setLevel(i % 3 == 0 ? kEcamWarning : kEcamCaution);
        m->setCleared(1);
    }
    // The messages must be in place by now: this call runs the frames that lay the page out, and
    // the row count below is read from the result.
    showSdPage(*display, gauge, kSdPageStatus);
    // An error set here keeps the timing loop in measureSdDraw from running, so a page with
    // another number of rows yields no timing.
    if (display->statusRowCount() != 10) state.SkipWithError("the ten messages are not listed");
    measureSdDraw(state, *display);
    // The display goes while gauge, picture and host still exist, and before the readings are
    // removed.
    display.reset();
    Readings::remove();
    resetModuleLoad();
}
BENCHMARK(BM_SdDrawStatusPage)->Unit(benchmark::kMillisecond);

}  // namespace
