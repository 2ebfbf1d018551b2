// The aircraft's primary flight display at 1024 x 1024 on the Cairo back end,
// laid out by the cockpit's data file, in an ILS approach with every
// annunciation that phase shows (bench/pfd_heavy_state.h): one full draw of
// every element, and one whole frame.
#include <benchmark/benchmark.h>

#include "bench/pfd_heavy_state.h"
#include "systems/thrust_levers.h"

namespace {

using pfd_heavy_state::AircraftPfdBench;

// The full draw in the ILS approach, from the clear to the last text: the
// attitude with the FD bars, the ILS scales with both indices off centre, the
// radio altitude in its alert colour, the MM marker, the FMA in SPEED, G/S and
// LOC with CAT 3 DUAL, DH 200 and AP1+2, the tapes with the flap marks, the
// heading tape and the ILS identifier, frequency and DME.
void BM_AircraftPfdDrawIlsApproach(benchmark::State& state) {
    AircraftPfdBench b;
    if (!b.display->attitudeValid()) state.SkipWithError("the attitude is not shown");
    auto lock = b.display->sceneLock();
    for (auto _ : state) b.display->draw(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AircraftPfdDrawIlsApproach)->Unit(benchmark::kMillisecond);

// One frame of the ILS approach as the module runs it: the annunciator's
// update, the gauge's update, then the whole draw.
void BM_AircraftPfdFrameIlsApproach(benchmark::State& state) {
    AircraftPfdBench b;
    for (auto _ : state) b.frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AircraftPfdFrameIlsApproach)->Unit(benchmark::kMillisecond);

// The same frame with the aircraft flying the approach between frames (the
// move itself not timed): the attitude, the tapes, the heading scale, the
// radio altitude and the ILS indices move from frame to frame, so the
// picture is never the last one again.
void BM_AircraftPfdFrameMovingApproach(benchmark::State& state) {
    AircraftPfdBench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.flyFrame();
        state.ResumeTiming();
        b.frame();
    }
    if (!b.display->attitudeValid()) state.SkipWithError("the attitude is not shown");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AircraftPfdFrameMovingApproach)->Unit(benchmark::kMillisecond);

// The mode annunciator's frame: the mode update from the autoflight and thrust
// levers and one draw of the strip, in V/S with the selector turned each
// frame so that the mode box restarts.
void BM_AircraftPfdAnnunciator(benchmark::State& state) {
    AircraftPfdBench b;
    ThrustLevers levers;
    ThrustLevers* previous = engineControlObject();
    engineControlObject() = &levers;
    b.autoflight.setVerticalMode(AutoflightLogic::kVerticalSpeed);
    b.autoflight.setArmedVerticalMode(AutoflightLogic::kAltitude);
    b.autoflight.setLateralMode(AutoflightLogic::kNav);
    b.autoflight.setArmedLateralMode(AutoflightLogic::kLocalizer);
    b.frame();
    {
        auto lock = b.display->sceneLock();
        int vs = 1000;
        for (auto _ : state) {
            b.autoflight.setSelectedVerticalSpeed(vs);
            vs = vs == 1000 ? 1100 : 1000;
            b.display->runFmaUpdate();
            b.display->drawFma();
        }
        if (b.display->getVerticalModeCode() != kFmaVs) state.SkipWithError("the annunciator shows no V/S");
    }
    engineControlObject() = previous;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AircraftPfdAnnunciator)->Unit(benchmark::kMicrosecond);

}  // namespace
