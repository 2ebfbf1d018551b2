#pragma once
// The system display benchmarks' common steps: the display opened on its
// gauge with the cockpit's "ECAM" section, brought through the power-up fade
// and its first layout on one page, then drawn under its scene lock.
#include <benchmark/benchmark.h>

#include "bench/cockpit_section.h"
#include "ecam/sd_display_variant.h"
#include "frame/base/sim_vars.h"
#include "tests/display/test_display.h"

inline void showSdPage(SdDisplayVariant& display, display_test::TestGauge& gauge, int page) {
    display.loadDisplayConfig(cockpitDataFileSection("ECAM"));
    display.onPanelOpen(&gauge.header);
    display.processPanelEvents();
    display.selectPage(page);
    for (int i = 0; i < 25; ++i) {
        display_test::Readings::time() += 1.0 / 18;
        SimVars::simFrameUpdate();
        display.stepPowerFade();
        display.redraw(&gauge.header);
    }
}

inline void measureSdDraw(benchmark::State& state, SdDisplayVariant& display) {
    auto lock = display.sceneLock();
    for (auto _ : state) display.draw(true);
    state.SetItemsProcessed(state.iterations());
}
