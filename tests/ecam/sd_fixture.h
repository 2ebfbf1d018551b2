#pragma once
// The system display on a 1024 x 1024 recording surface, shown through a
// stand-in gauge and fed by a stand-in host holding a parked aircraft. The
// strip's readings and the warning engine's messages are the test's own; a
// test steps a frame and reads what was drawn, in layout units.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ecam/ecam_warnings.h"
#include "ecam/sd_display_variant.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/surface.h"
#include "tests/display/test_display.h"

namespace sd_test {

using platform::gfx::RecordOp;

class TestSd : public SdDisplayVariant {
public:
    ~TestSd() override { stopRenderThread(); }
    bool isPowered() override { return powered; }
    SharedData* sharedBlock() const override { return withShared ? const_cast<SharedData*>(&shared) : nullptr; }
    SdStripReadings stripReadings() const override { return strip; }
    const EcamWarnings* warnings() const override { return withWarnings ? &engine : nullptr; }

    using SdDisplay::drawDialNeedle;
    using SdDisplay::drawDialTick;
    using SdDisplay::drawValve;
    void setBrightnessForTest(float value) { setBrightness(value); }

    bool powered = true;
    bool withShared = true;
    bool withWarnings = true;
    SharedData shared{};
    SdStripReadings strip;
    AircraftSystems engine;
};

// Every message of the warning engine uncleared, so a test clears what it lists.
inline void unclearAll(EcamWarnings& w) {
    for (int i = 0; i < EcamWarnings::kMessageCount; ++i) w.getMessage(i)->setCleared(0);
}

class SdTest : public ::testing::Test {
protected:
    static constexpr const char* kLayout = "[ECAM]\r\nMainFontSize=40\r\nLabelFontSize=36\r\n";

    void SetUp() override {
        resetModuleLoad();
        display_test::Readings::install();
        host::parkAircraft(host.sim());
        host.sim().clock().set(1000.0);
        host.sim().tokens().setDouble(platform::gauge::token::kEngineCount, 2);
        recorder = std::make_shared<platform::gfx::Recorder>();
        surface = std::make_unique<platform::gfx::Surface>(1024, 1024, platform::gfx::PixelFormat::rgb24, "SD.2d",
                                                           platform::gfx::CanvasMode::both, recorder);
        gauge = std::make_unique<display_test::TestGauge>(1024, 1024, platform::gauge::kImage24Bit);
        gauge->show(*surface);
        display = std::make_unique<TestSd>();
        unclearAll(display->engine);
        configure(kLayout);
    }
    void TearDown() override {
        display.reset();
        display_test::Readings::remove();
        resetModuleLoad();
    }

    void configure(const std::string& text) {
        display->loadDisplayConfig(text);
        surface->setLayoutSize(display->sizeX(), display->sizeY());
    }
    // One panel frame: the fade step, then the redraw (which runs the update and the draw).
    void frame() {
        host.sim().clock().set(host.sim().clock().now() + 1.0 / 18);
        SimVars::simFrameUpdate();
        display_test::Readings::time() += 1.0 / 18;
        if (!opened) {
            display->onPanelOpen(&gauge->header);
            display->processPanelEvents();
            opened = true;
        }
        display->stepPowerFade();
        recorder->mark("frame " + std::to_string(++frames));
        display->redraw(&gauge->header);
    }
    void powerUp() {
        for (int i = 0; i < 25; ++i) frame();
    }
    platform::gfx::RecordList lastFrame() const { return recorder->since("frame " + std::to_string(frames)); }
    platform::gfx::RecordList texts() const { return lastFrame().find(RecordOp::string); }
    bool shows(std::u16string_view text) const { return !texts().findText(text).empty(); }
    // The one text of the last frame, or a failure.
    platform::gfx::DrawRecord only(std::u16string_view text) const {
        const auto found = texts().findText(text);
        EXPECT_EQ(found.size(), 1u) << std::string(text.begin(), text.end());
        return found.empty() ? platform::gfx::DrawRecord{} : found[0];
    }
    void setToken(int id, double value) { host.sim().tokens().setDouble(id, value); }
    void setCleared(int slot, const char* text, int level) {
        EcamMessage* m = display->engine.getMessage(slot);
        m->setText(std::string_view(text));
        m->setLevel(level);
        m->setCleared(1);
    }

    display_test::HostForDisplays host;
    std::unique_ptr<display_test::TestGauge> gauge;
    std::shared_ptr<platform::gfx::Recorder> recorder;
    std::unique_ptr<platform::gfx::Surface> surface;
    std::unique_ptr<TestSd> display;
    bool opened = false;
    int frames = 0;
};

}  // namespace sd_test
