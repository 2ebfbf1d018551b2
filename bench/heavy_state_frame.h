#pragma once
// One frame of a display in a heavy state, as its gauge's services run it:
// the display clock a frame on, the host readings refreshed, the power fade
// stepped and the draw service. With "MultiThreading" the frame asked for is
// finished before the next one asks, so that a heavy state reaches the same
// moment frame by frame on either thread (the host is shown each frame at
// the next update, as double buffering does).
#include <chrono>
#include <thread>

#include "display/display_base.h"
#include "frame/base/sim_vars.h"
#include "tests/display/test_display.h"

inline void waitForRenderFrame(const DisplayBase& display) {
    if (!display.renderThreadRunning()) return;
    // The bound only keeps a broken build from hanging.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!display.renderFrameDone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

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
    waitForRenderFrame(display);
}
