/*
 * Runs a primary flight display through simulated draw services and records its drawing, so that a
 * test can set host values, advance a frame and query just what that frame drew. frame() moves the
 * host's clock and the readings by one step, updates SimVars, opens the panel on its first call,
 * and sets a mark before redraw(); lastFrame() returns what follows the newest mark. The FMGC and
 * the autoflight logic belong to the fixture and reach the display as plain pointers, so the
 * display must be destroyed before them.
 */
#pragma once
// The aircraft's primary flight display on a recording 1024 x 1024 surface,
// with a shared block of the test's own holding an FMGC and an autoflight
// logic, fed by a stand-in host holding a parked aircraft.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "efis/pfd_display.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/surface.h"
#include "systems/autoflight_logic.h"
#include "tests/display/test_display.h"

namespace pfd_display_test {

class TestPfdDisplay : public PfdDisplay {
public:
    // Stops the thread while the overrides and the shared block still exist, since both are gone
    // once the base destructor runs.
    ~TestPfdDisplay() override { stopRenderThread(); }
    bool isPowered() override { return powered; }
    // With withShared off the display finds no shared block at all, a case a test can switch on at
    // will.
    SharedData* sharedBlock() const override { return withShared ? const_cast<SharedData*>(&shared) : nullptr; }
    bool powered = true;
    bool withShared = true;
    SharedData shared{};
};

class PfdDisplayTest : public ::testing::Test {
protected:
    static constexpr int kSide = 1024;
    static constexpr double kFrame = 1.0 / 18;

    void SetUp() override {
        resetModuleLoad();
        display_test::Readings::install();
        host::parkAircraft(host.sim());
        host.sim().clock().set(1000.0);
        recorder = std::make_shared<platform::gfx::Recorder>();
        surface = std::make_unique<platform::gfx::Surface>(kSide, kSide, platform::gfx::PixelFormat::rgb24, "PFD.2d",
                                                           platform::gfx::CanvasMode::record, recorder);
        gauge.show(*surface);
        display = std::make_unique<TestPfdDisplay>();
        display->shared.setPointer(kSlotFmgc, &fmgc);
        display->shared.setPointer(kSlotAutoflightLogic, &autoflight);
        display->shared.setFloat(kSlotPfdBrightness, 1.0f);
        fmgc.irsAlignment = 2;
        display->loadDisplayConfig("[PFD]\r\n");
    }
    void TearDown() override {
        display.reset();
        display_test::Readings::remove();
        // The experience is static and outlives the fixture, so a test that changed it must not
        // pass it on to the next.
        SimVars::setUserExperience(1);
        resetModuleLoad();
    }
    // One draw service at a new simulation time (or the same one when paused).
    void frame(bool paused = false) {
        // A paused frame still updates and redraws, but at the same time and without a step of the
        // power fade.
        if (!paused) {
            host.sim().clock().set(host.sim().clock().now() + kFrame);
            display_test::Readings::time() += kFrame;
        }
        SimVars::simFrameUpdate();
        if (!opened) {
            surface->setLayoutSize(display->sizeX(), display->sizeY());
            display->onPanelOpen(&gauge.header);
            display->processPanelEvents();
            opened = true;
        }
        if (!paused) display->stepPowerFade();
        // The number is raised before the mark is named, so frames always matches the newest mark
        // that lastFrame() looks up.
        recorder->mark("frame " + std::to_string(++frames));
        display->redraw(&gauge.header);
    }
    void frames_(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Powered up and past the attitude's wait.
    void powerUp() { frames_(static_cast<int>(PfdDisplay::kAttitudeWait / kFrame) + 30); }
    platform::gfx::RecordList lastFrame() const { return recorder->since("frame " + std::to_string(frames)); }
    void setToken(int id, double value) { host.sim().tokens().setDouble(id, value); }

    display_test::HostForDisplays host;
    display_test::TestGauge gauge{kSide, kSide, platform::gauge::kImage24Bit};
    std::shared_ptr<platform::gfx::Recorder> recorder;
    std::unique_ptr<platform::gfx::Surface> surface;
    Fmgc fmgc;
    AutoflightLogic autoflight;
    std::unique_ptr<TestPfdDisplay> display;
    bool opened = false;
    int frames = 0;
};

}  // namespace pfd_display_test
