#pragma once
// The aircraft's PFD with a five-column annunciator, a thrust-lever object
// for its guard and annunciator readings the check sets itself.
#include <string>

#include "efis/fma_codes.h"
#include "systems/thrust_levers.h"
#include "tests/efis/pfd_display_fixture.h"

namespace pfd_fma_test {

class FmaPfdDisplay : public pfd_display_test::TestPfdDisplay {
public:
    FmaInputs inputs;

protected:
    FmaInputs readFmaInputs(int, int) const override { return inputs; }
};

// Columns 200 wide from x = 0: centres 100, 300, 500, 700, 900; rows at 10, 45 and 80.
inline constexpr const char* kStripLayout =
    "[PFD]\r\nFMABox=0,0,1000,120\r\nFMAColumns=5\r\nInfoAPPosition=900,10\r\nInfoFDPosition=900,45\r\n"
    "InfoATHRPosition=900,80\r\n";

class PfdFmaTest : public pfd_display_test::PfdDisplayTest {
protected:
    void SetUp() override {
        PfdDisplayTest::SetUp();
        makeDisplay();
        previousLevers = engineControlObject();
        engineControlObject() = &thrust;
        in().allEnginesRunning = 1;
        in().engineCount = 2;
    }
    void TearDown() override {
        engineControlObject() = previousLevers;
        PfdDisplayTest::TearDown();
    }
    // A new display object (as the gauge shell makes one), keeping the readings.
    void makeDisplay() {
        const FmaInputs kept = fmaDisplay ? fmaDisplay->inputs : FmaInputs{};
        display.reset();
        auto fma = std::make_unique<FmaPfdDisplay>();
        fmaDisplay = fma.get();
        fmaDisplay->inputs = kept;
        display = std::move(fma);
        display->shared.setPointer(kSlotFmgc, &fmgc);
        display->shared.setPointer(kSlotAutoflightLogic, &autoflight);
        display->shared.setFloat(kSlotPfdBrightness, 1.0f);
        opened = false;
    }
    void configure(const std::string& extra = "") {
        display->loadDisplayConfig(std::string(kStripLayout) + extra);
    }
    FmaInputs& in() { return fmaDisplay->inputs; }
    // The warning engine's step runs the annunciator's update every frame.
    void beforeDraw() override { fmaDisplay->runFmaUpdate(in().allEnginesRunning, in().allEnginesStopped); }
    void levers(int detent) {
        in().fadecMode = detent;
        in().engineFadecMode = {detent, detent, 0, 0};
    }
    // Seconds of frames.
    void run(double seconds) { frames_(static_cast<int>(seconds / kFrame + 0.5)); }

    // Rectangles drawn with a pen in the last frame whose top-left lies near (x, y).
    platform::gfx::RecordList boxes(int penTag, float x, float y) const {
        return lastFrame().find(platform::gfx::RecordOp::rect).withPenTag(penTag).near({x, y}, 2.0);
    }

    ThrustLevers thrust;   // only its presence counts: the readings are the check's
    FmaPfdDisplay* fmaDisplay = nullptr;
    ThrustLevers* previousLevers = nullptr;
};

}  // namespace pfd_fma_test
