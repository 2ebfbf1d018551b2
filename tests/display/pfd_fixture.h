#pragma once
// The generic primary flight display on a recording 1024 x 1024 surface,
// shown through a stand-in gauge and fed by a stand-in host holding a parked
// aircraft: a test sets host quantities in the host's units, steps a frame,
// and reads what was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/pfd_display_base.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/surface.h"
#include "tests/display/test_display.h"

namespace pfd_test {

// The display with the cockpit's shared block and power of the test's choosing.
class TestPfd : public PfdDisplayBase {
public:
    ~TestPfd() override { stopRenderThread(); }
    bool isPowered() override { return powered; }
    SharedData* sharedBlock() const override { return withShared ? const_cast<SharedData*>(&shared) : nullptr; }

    using PfdDisplayBase::graphics;
    bool powered = true;
    bool withShared = true;
    SharedData shared{};
};

class PfdTest : public ::testing::Test {
protected:
    static constexpr int kSide = 1024;

    void SetUp() override {
        resetModuleLoad();
        display_test::Readings::install();
        host::parkAircraft(host.sim());
        host.sim().clock().set(1000.0);
        recorder = std::make_shared<platform::gfx::Recorder>();
        surface = std::make_unique<platform::gfx::Surface>(kSide, kSide, platform::gfx::PixelFormat::rgb24, "PFD.2d",
                                                           platform::gfx::CanvasMode::both, recorder);
        gauge.show(*surface);
        display = std::make_unique<TestPfd>();
    }
    void TearDown() override {
        display.reset();
        display_test::Readings::remove();
        resetModuleLoad();
    }

    // Reads the layout text (a "[PFD]" section) and lays the surface out in its units.
    void configure(const std::string& text) {
        display->loadDisplayConfig(text);
        surface->setLayoutSize(display->sizeX(), display->sizeY());
    }
    // The host's values into the host-variable layer, then one draw service with
    // a new simulation time; the records of that frame follow the mark.
    void frame() {
        host.sim().clock().set(host.sim().clock().now() + 1.0 / 18);
        SimVars::simFrameUpdate();
        display_test::Readings::time() += 1.0 / 18;
        if (!opened) {
            surface->setLayoutSize(display->sizeX(), display->sizeY());
            display->onPanelOpen(&gauge.header);
            display->processPanelEvents();
            opened = true;
        }
        display->stepPowerFade();
        recorder->mark("frame " + std::to_string(++frames));
        display->redraw(&gauge.header);
    }
    // Frames until the power-up fade has reached full brightness.
    void powerUp() {
        for (int i = 0; i < 25; ++i) frame();
    }
    platform::gfx::RecordList lastFrame() const { return recorder->since("frame " + std::to_string(frames)); }
    void setToken(int id, double value) { host.sim().tokens().setDouble(id, value); }

    display_test::HostForDisplays host;
    display_test::TestGauge gauge{kSide, kSide, platform::gauge::kImage24Bit};
    std::shared_ptr<platform::gfx::Recorder> recorder;
    std::unique_ptr<platform::gfx::Surface> surface;
    std::unique_ptr<TestPfd> display;
    bool opened = false;
    int frames = 0;
};

}  // namespace pfd_test
