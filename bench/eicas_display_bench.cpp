// The engine and system gauge page at 1024 x 1024 on the Cairo back end, fed
// by a stand-in host with both engines running in the climb and a handful of
// alerts and memos listed: one full draw of the cockpit's own layout, and one
// of a layout that uses all fourteen engine and nine system gauges.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/cockpit_section.h"
#include "display/eicas_display_base.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "tests/display/test_display.h"

namespace {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestGauge;

constexpr int kSide = 1024;

class BenchEicas : public EcamDisplayBase {
public:
    ~BenchEicas() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    SharedData shared{};
};

// The gauges the cockpit's page leaves out, each with ticks, a value and a label.
std::string otherGauges() {
    struct Gauge {
        const char* name;
        const char* type;
        const char* box;
    };
    const Gauge gauges[] = {
        {"EPR", "QUADRANT", "20,600,340,700"},   {"CEPR", "RING", "20,720,340,820"},
        {"Torque", "BAR", "360,600,520,800"},    {"ITT", "QUADRANT", "20,840,340,940"},
        {"OilTemp", "TEXT", "360,820,520,860"},  {"Vib", "TEXT", "360,880,520,920"},
        {"HydPress", "BAR", "540,600,700,800"},  {"HydQty", "STACK", "720,600,880,800"},
        {"LeftFuel", "TEXT", "540,820,620,860"}, {"RightFuel", "TEXT", "640,820,720,860"},
        {"CenterFuel", "TEXT", "740,820,820,860"}, {"TotalFuel", "TEXT", "840,820,1000,860"},
        {"FlapHandle", "BAR", "900,600,940,800"}, {"FlapAngle", "RING", "540,880,640,980"},
        {"SlatAngle", "QUADRANT", "660,880,760,980"}, {"ApuRPM", "QUADRANT", "780,880,880,980"},
        {"ApuEGT", "STACK", "950,600,1000,800"},
    };
    std::string keys;
    for (const Gauge& g : gauges) {
        const std::string n = g.name;
        keys += n + "DisplayType=" + g.type + "\n" + n + "Box=" + g.box + "\n" + n + "Max=100\n" + n +
                "StartAngle=150\n" + n + "EndAngle=360\n" + n + "DangerZone=YES\n" + n + "DangerThreshold=90\n" + n +
                "TickSize=10\n" + n + "TickInterval=10\n" + n + "TickLabelInterval=50\n" + n + "ValueDisplayed=YES\n" +
                n + "Frame=YES\n" + n + "Label=" + n + "\n" + n + "LabelOffset=40,-10\n";
    }
    return keys;
}

struct EicasBench {
    explicit EicasBench(const std::string& layout) : gauge(kSide, kSide, platform::gauge::kImage24Bit) {
        resetModuleLoad();
        Readings::install();
        host::parkAircraft(host.sim());
        auto& t = host.sim().tokens();
        t.setDouble(token::kEngineCount, 2);
        for (int e = 0; e < 2; ++e) {
            t.setDouble(token::engine(token::kEngineN1, e), 88.4 + e);
            t.setDouble(token::engine(token::kEngineN2, e), 95.1 - e);
        }
        picture = std::make_unique<gfx::Surface>(kSide, kSide, gfx::PixelFormat::rgb24, "EICAS.bench");
        gauge.show(*picture);
        display = std::make_unique<BenchEicas>();
        display->loadDisplayConfig(layout);
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
        for (const char* text : {"!ENG 1! OIL LO PR", "!HYD! G RSVR LO LVL", "!FUEL! L WING TK LO LVL", "!ELEC! GEN 2 FAULT"})
            messages.emplace_back(text, 2);
        for (const char* text : {"SEAT BELTS", "NO SMOKING", "APU AVAIL", "LDG LT"}) memos.emplace_back(text, 3);
        for (auto& m : messages) m.setActive(1);
        for (auto& m : memos) m.setActive(1);
        display->syncLists(messages, memos);
        for (int i = 0; i < 25; ++i) frame();   // through the power-up fade and the first layout
    }
    ~EicasBench() {
        display.reset();
        Readings::remove();
        resetModuleLoad();
    }
    void frame() {
        Readings::time() += 1.0 / 18;
        SimVars::simFrameUpdate();
        display->stepPowerFade();
        display->redraw(&gauge.header);
    }

    HostForDisplays host;
    TestGauge gauge;
    std::unique_ptr<gfx::Surface> picture;
    std::unique_ptr<BenchEicas> display;
    std::vector<EcamMessage> messages, memos;
};

// The full draw of the cockpit's page, from the clear to the last text.
void BM_EicasDrawCockpitLayout(benchmark::State& state) {
    EicasBench b(cockpitDataFileSection("EICAS"));
    auto lock = b.display->sceneLock();
    for (auto _ : state) b.display->draw(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EicasDrawCockpitLayout)->Unit(benchmark::kMillisecond);

// The full draw with all 23 gauges configured.
void BM_EicasDrawAllGauges(benchmark::State& state) {
    EicasBench b(cockpitDataFileSection("EICAS") + otherGauges());
    auto lock = b.display->sceneLock();
    for (auto _ : state) b.display->draw(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EicasDrawAllGauges)->Unit(benchmark::kMillisecond);

}  // namespace
