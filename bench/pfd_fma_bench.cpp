// The primary flight display's mode annunciator at 1024 x 1024 on the Cairo
// back end, laid out by the cockpit's data file: one frame's mode update from
// the autoflight and thrust levers plus one draw of the five-column strip,
// climbing in V/S with the selector turned so that the mode box restarts.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "efis/pfd_display.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "systems/thrust_levers.h"
#include "tests/display/test_display.h"

namespace {

namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using display_test::Readings;

constexpr int kSide = 1024;

class BenchFmaPfd : public PfdDisplay {
public:
    // The thread is stopped here, in the most derived destructor, while shared and the overrides
    // below still exist; once this body ends, virtual calls would reach the base class.
    ~BenchFmaPfd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    SharedData shared{};
};

// Reads the whole file in binary mode, so its line ends arrive unconverted. A file that can't be
// opened gives an empty string, not an error.
std::string cockpitLayout() {
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FmaBench {
    FmaBench() : gauge(kSide, kSide, platform::gauge::kImage24Bit) {
        resetModuleLoad();
        Readings::install();
        host::parkAircraft(host.sim());
        auto& t = host.sim().tokens();
        for (auto [id, v] : {std::pair{token::kOnGround, 0.0}, {token::kBaroAltitude, 12000.0},
                             {token::kFlightDirector, 1.0}, {token::kAutopilotMaster, 1.0}})
            t.setDouble(id, v);
        host.sim().clock().set(1000.0);
        picture = std::make_unique<gfx::Surface>(kSide, kSide, gfx::PixelFormat::rgb24, "PFD.bench");
        gauge.show(*picture);
        autoflight.setVerticalMode(AutoflightLogic::kVerticalSpeed);
        autoflight.setArmedVerticalMode(AutoflightLogic::kAltitude);
        autoflight.setLateralMode(AutoflightLogic::kNav);
        autoflight.setArmedLateralMode(AutoflightLogic::kLocalizer);
        // The global lever pointer is borrowed for this object's lifetime; the destructor puts the
        // old value back before levers is destroyed.
        previousLevers = engineControlObject();
        engineControlObject() = &levers;
        display = std::make_unique<BenchFmaPfd>();
        // The slots take raw pointers to members of this struct, so they are filled before the
        // first frame runs.
        display->shared.setPointer(kSlotFmgc, &fmgc);
        display->shared.setPointer(kSlotAutoflightLogic, &autoflight);
        display->shared.setFloat(kSlotPfdBrightness, 1.0f);
        display->loadDisplayConfig(cockpitLayout());
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
        // Twenty frames of 1/18 s, about 1.1 s of simulated time, carry the power fade forward
        // before anything is timed.
        for (int i = 0; i < 20; ++i) frame();
    }
    ~FmaBench() {
        // The display goes first, while the gauge, the picture and the systems its slots point to
        // are still alive.
        display.reset();
        engineControlObject() = previousLevers;
        Readings::remove();
        resetModuleLoad();
    }
    void frame() {
        // The host clock and the readings' time advance by the same step, ahead of the update,
        // fade and redraw that follow.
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
    ThrustLevers levers;
    ThrustLevers* previousLevers = nullptr;
    std::unique_ptr<BenchFmaPfd> display;
};

void BM_PfdFmaUpdateAndStrip(benchmark::State& state) {
    FmaBench b;
    // Held over the whole loop, once the constructor's frames are done. Declared after b, it is
    // released before b destroys the display.
    auto lock = b.display->sceneLock();
    int vs = 1000;
    for (auto _ : state) {
        b.autoflight.setSelectedVerticalSpeed(vs);
        // Passes alternate 1000, 1100, 1000 and so on, so each update after the first meets a
        // selected value different from the last one.
        vs = vs == 1000 ? 1100 : 1000;
        b.display->runFmaUpdate();
        b.display->drawFma();
    }
    // Checked once after the loop: a run that ends in another mode is reported as an error rather
    // than as a timing.
    if (b.display->getVerticalModeCode() != kFmaVs) state.SkipWithError("the annunciator shows no V/S");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PfdFmaUpdateAndStrip)->Unit(benchmark::kMicrosecond);

}  // namespace
