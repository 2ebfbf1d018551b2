// The primary flight display at 1024 x 1024 on the Cairo back end, laid out
// by the cockpit's data file and fed by a stand-in host flying a banked
// climb on the localizer: one whole frame (update and draw), the draw alone,
// and the update alone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "display/pfd_display_base.h"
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

class BenchPfd : public PfdDisplayBase {
public:
    ~BenchPfd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    // With drawing off, a frame is the update's own work.
    void draw(bool clear) override {
        if (drawing) PfdDisplayBase::draw(clear);
    }
    using PfdDisplayBase::draw;
    bool drawing = true;
    SharedData shared{};
};

std::string cockpitLayout() {
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PfdBench {
    PfdBench() : gauge(kSide, kSide, platform::gauge::kImage24Bit) {
        resetModuleLoad();
        Readings::install();
        host::parkAircraft(host.sim());
        auto& t = host.sim().tokens();
        // Airborne at 250 kt, 5000 ft, climbing 1500 ft/min in a 20-degree bank,
        // autopilot and flight director on, the localizer and glide slope received.
        for (auto [id, v] : {std::pair{60, 0.0}, {78, -5.0}, {80, -20.0}, {61, 250.0}, {74, 5000.0},
                             {65, host::units::verticalSpeedFromFpm(1500)}, {81, 255.0}, {107, 270.0}, {109, 7000.0},
                             {103, 1.0}, {106, 1.0}, {115, 1.0}, {116, 250.0}, {792, 1.0}, {793, -7.0}, {794, -25.0},
                             {851, 1.0}, {852, 1.0}, {849, 0.3}, {850, -0.4}, {614, 1200.0}})
            t.setDouble(id, v);
        picture = std::make_unique<gfx::Surface>(kSide, kSide, gfx::PixelFormat::rgb24, "PFD.bench");
        gauge.show(*picture);
        display = std::make_unique<BenchPfd>();
        display->loadDisplayConfig(cockpitLayout());
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
        for (int i = 0; i < 25; ++i) frame();   // through the power-up fade
    }
    ~PfdBench() {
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
    std::unique_ptr<BenchPfd> display;
};

// One frame as the gauge's draw service runs it: update, then the whole draw.
void BM_PfdFrame(benchmark::State& state) {
    PfdBench b;
    for (auto _ : state) b.frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PfdFrame)->Unit(benchmark::kMillisecond);

// The full draw of every element, from the clear to the last text.
void BM_PfdDraw(benchmark::State& state) {
    PfdBench b;
    auto lock = b.display->sceneLock();
    for (auto _ : state) b.display->draw(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PfdDraw)->Unit(benchmark::kMillisecond);

// The update alone: shared-block options, brightness and the base's frame work, without drawing.
void BM_PfdUpdate(benchmark::State& state) {
    PfdBench b;
    b.display->drawing = false;
    for (auto _ : state) {
        Readings::time() += 1.0 / 18;
        b.display->update();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PfdUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
