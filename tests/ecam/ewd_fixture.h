/*
 * Runs the display frame by frame without a simulator and records what it draws. TestEwd answers
 * the display's virtual calls from plain fields, so a test sets readings, calls frame() or
 * powerUp(), and then looks through the records. Each frame updates first and draws second, with a
 * numbered mark between the two; searches start at the newest mark and so see one draw only.
 * Whatever a draw asks of the update therefore takes effect one frame later.
 */
#pragma once
// The engine and warning display on a 1024 x 1024 recording surface, shown
// through a stand-in gauge over a stand-in host with a parked aircraft; the
// aircraft's readings beyond the host values, the chimes and the T.O CONFIG
// reset are in the test's hands.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "display/ecam_message.h"
#include "ecam/ewd_display.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/surface.h"
#include "systems/flaps_speedbrake.h"
#include "tests/display/test_display.h"

namespace ewd_test {


using platform::gfx::RecordOp;

// Alert texts start at x 30 and the full width is 1000; tests check against both. Further keys may
// be appended, as the text ends inside its only section.
inline constexpr const char* kLayout =
    "[EICAS]\r\nSizeX=1000\r\nSizeY=1000\r\nAlertBox=30,600,550,900\r\nStatusBox=645,600,995,900\r\n"
    "AlertFontSize=34\r\nLabelFontSize=30\r\nLowAlertColor=GREEN\r\nMediumAlertColor=AMBER\r\n"
    "HighAlertColor=RED\r\nFlapHandleColor=CYAN\r\n";

// The display with the aircraft's readings, the chimes and the T.O CONFIG
// reset in the test's hands.
class TestEwd : public EwdDisplay {
public:
    // The thread is stopped here and not left to the base destructor: by then the overrides and
    // fields of this class would be gone while the thread could still call them.
    ~TestEwd() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    EwdReadings readings() const override { return aircraft; }
    EwdThrustReadings thrustReadings() const override { return thrust; }
    // The display runs without a warning engine, so its list holds only what a test adds.
    EcamWarnings* warnings() const override { return nullptr; }
    void playCautionChime() override { ++chimes; }
    void resetTakeoffConfigButton() override {
        ++configResets;
        // Clearing the reading makes one press count as one reset.
        aircraft.takeoffConfigButton = false;
    }
    bool anyMessageCleared() const override { return cleared; }

    EwdReadings aircraft;
    EwdThrustReadings thrust;
    SharedData shared{};
    int chimes = 0, configResets = 0;
    bool cleared = false;
};

// The members are built in order: host and readings, then surface and gauge, and the display last.
// The timers, the idle indication and the mode selector outlive a test, so they are reset on both
// sides of it.
class EwdTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetModuleLoad();
        resetEwdAutothrustTimers();
        resetEwdIdleIndication();
        SimVars::setEngineModeSelector(0);
        display_test::Readings::install();
        host::parkAircraft(host.sim());
        host.sim().clock().set(1000.0);
        host.sim().tokens().setDouble(platform::gauge::token::kEngineCount, 2);
        recorder = std::make_shared<platform::gfx::Recorder>();
        surface = std::make_unique<platform::gfx::Surface>(1024, 1024, platform::gfx::PixelFormat::rgb24, "EWD.2d",
                                                           platform::gfx::CanvasMode::both, recorder);
        gauge = std::make_unique<display_test::TestGauge>(1024, 1024, platform::gauge::kImage24Bit);
        gauge->show(*surface);
        display = std::make_unique<TestEwd>();
        display->loadDisplayConfig(kLayout);
        // The layout's size is known only after the load, so this cannot come earlier.
        surface->setLayoutSize(display->sizeX(), display->sizeY());
        display->aircraft.powered = true;
    }
    void TearDown() override {
        // The display goes first, while the readings, gauge and surface it works with still exist.
        display.reset();
        display_test::Readings::remove();
        resetModuleLoad();
        resetEwdAutothrustTimers();
        resetEwdIdleIndication();
        SimVars::setEngineModeSelector(0);
    }

    // One panel frame: the update, then the draw.
    void frame() {
        host.sim().clock().set(host.sim().clock().now() + 1.0 / 18);
        SimVars::simFrameUpdate();
        display_test::Readings::time() += 1.0 / 18;
        // The panel is opened on the first frame only, once the host values have been refreshed,
        // and its events are handled before the first update.
        if (!opened) {
            display->onPanelOpen(&gauge->header);
            display->processPanelEvents();
            opened = true;
        }
        display->stepPowerFade();
        display->update();
        recorder->mark("frame " + std::to_string(++frames));
        display->redraw(&gauge->header);
    }
    void powerUp() {
        // 25 frames of 1/18 s, about 1.4 seconds, let the power fade run. The now fields of the
        // readings do not move with them.
        for (int i = 0; i < 25; ++i) frame();
    }
    platform::gfx::RecordList drawnTexts() const {
        return recorder->since("frame " + std::to_string(frames)).find(RecordOp::string);
    }
    bool shows(std::u16string_view text) const { return !drawnTexts().findText(text).empty(); }
    platform::gfx::RecordList lastFrame() const { return recorder->since("frame " + std::to_string(frames)); }
    void setToken(int id, double value) { host.sim().tokens().setDouble(id, value); }
    void setEngine(platform::gauge::token::EngineFamily family, int engine, double value) {
        setToken(platform::gauge::token::engine(family, engine), value);
    }
    // The host's flap and slat angles, degrees.
    void setSurfaces(double flaps, double slats) {
        host.sim().aircraft().set(100, 0, flaps);
        host.sim().aircraft().set(102, 0, slats);
    }

    // Declared first and so destroyed last, after everything that runs on the host.
    display_test::HostForDisplays host;
    std::unique_ptr<display_test::TestGauge> gauge;
    std::shared_ptr<platform::gfx::Recorder> recorder;
    std::unique_ptr<platform::gfx::Surface> surface;
    std::unique_ptr<TestEwd> display;
    bool opened = false;
    // Names the marks. It is raised before each mark, so the first is "frame 1", and a search
    // makes sense only after a frame has run.
    int frames = 0;
};

}  // namespace ewd_test
