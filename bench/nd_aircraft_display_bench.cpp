// The aircraft's navigation display at 1024 x 1024 on the Cairo back end,
// laid out by the cockpit's data file, with the IRS aligned, both VOR needles
// and the course pointer in ROSE VOR, or the map layers in ARC: one full draw.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "efis/nd_display.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "tests/display/test_display.h"

namespace {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using display_test::Readings;

constexpr int kSide = 1024;

int benchSelector = NdDisplay::kEfisArc;
int readBenchSelector() { return benchSelector; }

class BenchAircraftNd : public NdDisplay {
public:
    ~BenchAircraftNd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    using NdDisplay::draw;
    SharedData shared{};
};

std::string cockpitLayout() {
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct AircraftNdBench {
    explicit AircraftNdBench(int selector) : gauge(kSide, kSide, platform::gauge::kImage24Bit) {
        resetModuleLoad();
        Readings::install();
        host::parkAircraft(host.sim());
        auto& t = host.sim().tokens();
        for (auto [id, v] : {std::pair{token::kOnGround, 0.0}, {token::kMagneticHeading, 255.0},
                             {token::kAutopilotHeading, 270.0}, {token::kBodyVelocityZ, 420.0}})
            t.setDouble(id, v);
        host.sim().clock().set(1000.0);
        benchSelector = selector;
        NdDisplay::setEfisModeReader(readBenchSelector);
        picture = std::make_unique<gfx::Surface>(kSide, kSide, gfx::PixelFormat::rgb24, "ND.bench");
        gauge.show(*picture);
        fmgc.irsAlignment = 2;
        display = std::make_unique<BenchAircraftNd>();
        display->shared.setPointer(kSlotFmgc, &fmgc);
        display->shared.setPointer(kSlotAutoflightLogic, &autoflight);
        display->shared.setFloat(kSlotNdBrightness, 1.0f);
        display->shared.setFloat(kSlotNdRange, 40.0f);
        display->shared.setInt(kSlotLeftNavaidVor, 1);
        display->shared.setInt(kSlotRightNavaidVor, 1);
        display->shared.setInt(kSlotLsSwitch, 1);
        autoflight.setLateralMode(3);
        display->loadDisplayConfig(cockpitLayout());
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
        for (int i = 0; i < 60; ++i) frame();   // through the power-up fade and the change messages
    }
    ~AircraftNdBench() {
        display.reset();
        NdDisplay::setEfisModeReader(nullptr);
        Readings::remove();
        resetModuleLoad();
    }
    void frame() {
        host.sim().clock().set(host.sim().clock().now() + 1.0 / 18);
        Readings::time() += 1.0 / 18;
        SimVars::simFrameUpdate();
        display->stepPowerFade();
        display->redraw(&gauge.header);
    }

    display_test::HostForDisplays host;
    display_test::TestGauge gauge;
    std::unique_ptr<gfx::Surface> picture;
    Fmgc fmgc;
    AutoflightLogic autoflight;
    std::unique_ptr<BenchAircraftNd> display;
};

// The full draw of every layer, from the clear to the bottom symbols.
void BM_AircraftNdDraw(benchmark::State& state) {
    AircraftNdBench b(static_cast<int>(state.range(0)));
    if (!b.display->headingAvailable()) state.SkipWithError("the heading layers are not shown");
    auto lock = b.display->sceneLock();
    for (auto _ : state) b.display->draw(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AircraftNdDraw)->Arg(NdDisplay::kEfisArc)->Arg(NdDisplay::kEfisRoseVor)->Unit(benchmark::kMillisecond);

}  // namespace
