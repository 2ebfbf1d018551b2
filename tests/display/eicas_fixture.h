/*
 * Drives an engine gauge page by hand, one host frame at a time. The fixture builds recorder,
 * surface, gauge and display, and a test then loads a layout and sets host values. These are drawn
 * only at the next frame(), which moves both clocks on, opens the panel the first time, and
 * redraws after a new mark in the recorder. lastFrame() returns what followed the newest mark, so
 * it needs at least one frame() before it.
 */
#pragma once
// The engine and system gauge page on a 1024 x 1024 surface (recording and
// drawing through Cairo), shown through a stand-in gauge and fed by a
// stand-in host holding a parked aircraft: a test sets host quantities,
// steps a frame, and reads what was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/eicas_display_base.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/surface.h"
#include "tests/display/test_display.h"

namespace eicas_test {

class TestEicas : public EcamDisplayBase {
public:
    // Stopped here because the overrides and the shared block below are gone once the base
    // destructor runs.
    ~TestEicas() override { stopRenderThread(); }
    bool isPowered() override { return powered; }
    void setBrightnessForTest(float value) { setBrightness(value); }
    SharedData* sharedBlock() const override { return withShared ? const_cast<SharedData*>(&shared) : nullptr; }

    bool powered = true;
    bool withShared = true;
    SharedData shared{};
};

class EicasTest : public ::testing::Test {
protected:
    void SetUp() override { start(1024); }
    // The display goes first, while the readings, surface and gauge it was built on still exist;
    // the other members outlive this call.
    void TearDown() override {
        display.reset();
        display_test::Readings::remove();
        resetModuleLoad();
    }

    // Takes the side in pixels, so a derived fixture can call it from its own SetUp() with another
    // size.
    void start(int side) {
        resetModuleLoad();
        display_test::Readings::install();
        host::parkAircraft(host.sim());
        host.sim().clock().set(1000.0);
        setToken(platform::gauge::token::kEngineCount, 2);
        recorder = std::make_shared<platform::gfx::Recorder>();
        surface = std::make_unique<platform::gfx::Surface>(side, side, platform::gfx::PixelFormat::rgb24, "EICAS.2d",
                                                           platform::gfx::CanvasMode::both, recorder);
        gauge = std::make_unique<display_test::TestGauge>(side, side, platform::gauge::kImage24Bit);
        gauge->show(*surface);
        display = std::make_unique<TestEicas>();
    }

    // Reads the layout text (an "[EICAS]" section) and lays the surface out in its units.
    void configure(const std::string& text) {
        display->loadDisplayConfig(text);
        surface->setLayoutSize(display->sizeX(), display->sizeY());
    }
    void frame() {
        host.sim().clock().set(host.sim().clock().now() + 1.0 / 18);
        SimVars::simFrameUpdate();
        display_test::Readings::time() += 1.0 / 18;
        // Opening waits for the first frame, so a configure() made before it already decides the
        // layout size.
        if (!opened) {
            surface->setLayoutSize(display->sizeX(), display->sizeY());
            display->onPanelOpen(&gauge->header);
            display->processPanelEvents();
            opened = true;
        }
        display->stepPowerFade();
        // The mark must precede redraw(), and its number must equal the count lastFrame() uses.
        recorder->mark("frame " + std::to_string(++frames));
        display->redraw(&gauge->header);
    }
    // 25 steps of 1/18 s make about 1.4 s, each advancing the power fade once.
    void powerUp() {
        for (int i = 0; i < 25; ++i) frame();
    }
    platform::gfx::RecordList lastFrame() const { return recorder->since("frame " + std::to_string(frames)); }
    void setToken(int id, double value) { host.sim().tokens().setDouble(id, value); }
    void setN1(int engine, double n1) {
        setToken(platform::gauge::token::engine(platform::gauge::token::kEngineN1, engine), n1);
    }

    display_test::HostForDisplays host;
    std::unique_ptr<display_test::TestGauge> gauge;
    std::shared_ptr<platform::gfx::Recorder> recorder;
    std::unique_ptr<platform::gfx::Surface> surface;
    std::unique_ptr<TestEicas> display;
    bool opened = false;
    int frames = 0;
};

}  // namespace eicas_test
