#pragma once
// The MCDU display on a parked aircraft: an FMGC and the warning engine in
// the shared block, the simulation time the display steps with, and a
// recorded screen of the gauge's size (341 x 286) for the draw checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/surface.h"
#include "tests/display/test_display.h"
#include "tests/frame/base/sim_vars_fixture.h"

class McduTest : public SimVarsTest {
protected:
    void SetUp() override {
        SimVarsTest::SetUp();
        sim->windows().add({0, false, true, "main"});
        display_test::Readings::install();
        display_test::Readings::time() = 100.0;
        fmgc = std::make_unique<Fmgc>();
        warnings = std::make_unique<AircraftSystems>();
        sharedData().setPointer(kSlotFmgc, fmgc.get());
        sharedData().setPointer(kSlotAircraftSystems, warnings.get());
        refresh();
        mcdu = std::make_unique<McduDisplay>();
    }
    void TearDown() override {
        mcdu.reset();
        sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);
        sharedData().setPointer<EcamWarnings>(kSlotAircraftSystems, nullptr);
        fmgc.reset();
        warnings.reset();
        display_test::Readings::remove();
        SimVarsTest::TearDown();
    }

    // Types a text through the display's own typing operation.
    void type(std::u16string_view text) {
        for (char16_t c : text) mcdu->typeCharacter(c);
    }
    std::u16string scratchpad() const { return std::u16string(mcdu->scratchpad()); }
    std::u16string field(int page, int i) const { return std::u16string(wideFieldView(mcdu->page(page).data[i])); }

    // Draws one frame at the next simulation time onto the recorded screen and
    // returns what it drew.
    platform::gfx::RecordList drawFrame() {
        display_test::Readings::time() += 0.05;
        recorder->clear();
        mcdu->redraw(&gauge.header);
        return recorder->records();
    }
    // The strings of a frame that show this text.
    static platform::gfx::RecordList drawn(const platform::gfx::RecordList& frame, std::u16string_view text) {
        return frame.find(platform::gfx::RecordOp::string).findText(text);
    }

    std::unique_ptr<Fmgc> fmgc;
    std::unique_ptr<AircraftSystems> warnings;
    std::unique_ptr<McduDisplay> mcdu;
    std::shared_ptr<platform::gfx::Recorder> recorder = std::make_shared<platform::gfx::Recorder>();
    platform::gfx::Surface screen{341, 286, platform::gfx::PixelFormat::rgb24, "MCDU.2d",
                                  platform::gfx::CanvasMode::record, recorder};
    display_test::TestGauge gauge{341, 286};

    void showScreen() {
        screen.setLayoutSize(1000.0f, 1000.0f);
        gauge.show(screen);
        mcdu->onPanelOpen(&gauge.header);
        mcdu->processPanelEvents();
    }
};
