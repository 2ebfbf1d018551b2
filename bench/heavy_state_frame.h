#pragma once
// One frame of a display in a heavy state, as its gauge's services run it:
// the display clock a frame on, the host readings refreshed, the power fade
// stepped and the draw service.
#include "display/display_base.h"
#include "frame/base/sim_vars.h"
#include "tests/display/test_display.h"

inline void stepHeavyStateFrame(DisplayBase& display, display_test::TestGauge& gauge) {
    {
        // The host readings change under the scene lock: a render thread
        // reads them while it draws a frame.
        auto lock = display.sceneLock();
        display_test::Readings::time() += 1.0 / 18;
        SimVars::simFrameUpdate();
    }
    display.stepPowerFade();
    display.redraw(&gauge.header);
}
