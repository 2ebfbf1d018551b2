// The aircraft's navigation display at 1024 x 1024 on the Cairo back end,
// laid out by the cockpit's data file, with the IRS aligned, both VOR needles
// and the course pointer: one full draw, from the clear to the bottom
// symbols. With the map load (see nd_heavy_state.h: a 100-leg plan with its
// idents, constraints and pseudo points, 200 map items with their idents, two
// tuned VORs, 30 traffic with their altitudes and arrows) in ARC, ROSE NAV
// and PLAN; without it, no route and no map items, in ARC and ROSE VOR.
//
// The aircraft flies between the timed draws: each one shows the next 1/18 s
// frame of a 420 kt flight whose heading swings 2 degrees either side of 143
// (nd_heavy_state.h), so the map, the traffic and the compass stand a
// fraction of a pixel and of a degree away from where the draw before put
// them. Moving it and refreshing the host readings is not timed.
#include <benchmark/benchmark.h>


#include "bench/nd_heavy_state.h"

namespace {

using nd_heavy_state::AircraftNdBench;
namespace gfx = platform::gfx;

void timeFlyingDraws(benchmark::State& state, AircraftNdBench& b) {
    auto lock = b.display->sceneLock();
    for (auto _ : state) {
        state.PauseTiming();
        b.nextFrameReadings();
        state.ResumeTiming();
        b.display->draw(true);
    }
    state.SetItemsProcessed(state.iterations());
}

// The full draw with the map load.
void BM_AircraftNdDrawWithMap(benchmark::State& state) {
    AircraftNdBench b(static_cast<int>(state.range(0)));
    nd_heavy_state::loadMap(b);
    if (!b.display->headingAvailable() || b.display->traffic().getCount() == 0)
        state.SkipWithError("the heading layers or the traffic are missing");
    timeFlyingDraws(state, b);
}
BENCHMARK(BM_AircraftNdDrawWithMap)->Arg(NdDisplay::kEfisArc)->Arg(NdDisplay::kEfisRoseNav)->Arg(NdDisplay::kEfisPlan)->Unit(benchmark::kMillisecond);

// The draw service's whole frames in ARC with the map load, into the panel's
// 16-bit picture (arg 0: drawn through its 24-bit picture, then the tiles
// drawn this frame or the last converted) or a 24-bit one (arg 1), the
// aircraft flying. The display draws one frame in three ("IgnoredRedraws"):
// the time is given per drawn frame, the frames it skips included, as a
// flight pays for it.
void BM_AircraftNdFrameWithMap(benchmark::State& state) {
    AircraftNdBench b(NdDisplay::kEfisArc, state.range(0) ? gfx::PixelFormat::rgb24 : gfx::PixelFormat::rgb565);
    nd_heavy_state::loadMap(b);
    if (!b.display->headingAvailable() || b.display->traffic().getCount() == 0)
        state.SkipWithError("the heading layers or the traffic are missing");
    for (auto _ : state) b.frame();
    // What the panel shows: the map's symbols and labels cover a good part of it.
    long inked = 0;
    for (int y = 0; y < b.picture->height(); y += 4)
        for (int x = 0; x < b.picture->width(); x += 4) inked += (b.picture->pixel(x, y) & 0xFFFFFFu) != 0;
    if (inked < b.picture->width() * b.picture->height() / 16 / 50) state.SkipWithError("the picture shows no map");
    const double drawn = static_cast<double>(state.iterations()) / (b.display->ignoredRedraws() + 1);
    state.counters["frames_drawn"] = drawn;
    // The timed seconds over drawn / 1000: milliseconds a drawn frame.
    state.counters["drawn_frame_ms"] = benchmark::Counter(drawn / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AircraftNdFrameWithMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ARC with routes of 25, 100 and 500 legs and 0, 200 and 500 map items: a
// longer route runs on beyond the 40 NM range, more items stand farther out,
// so the draw should cost what lies within the range, not what the plan holds.
void BM_AircraftNdDrawRouteLength(benchmark::State& state) {
    AircraftNdBench b(NdDisplay::kEfisArc);
    nd_heavy_state::loadMap(b, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!b.display->headingAvailable()) state.SkipWithError("the heading layers are not shown");
    timeFlyingDraws(state, b);
}
BENCHMARK(BM_AircraftNdDrawRouteLength)
    ->ArgNames({"legs", "items"})
    ->ArgsProduct({{25, 100, 500}, {0, 200, 500}})
    ->Unit(benchmark::kMillisecond);

// The full draw of every layer with no route and no map items.
void BM_AircraftNdDrawWithoutMap(benchmark::State& state) {
    AircraftNdBench b(static_cast<int>(state.range(0)));
    if (!b.display->headingAvailable()) state.SkipWithError("the heading layers are not shown");
    timeFlyingDraws(state, b);
}
BENCHMARK(BM_AircraftNdDrawWithoutMap)->Arg(NdDisplay::kEfisArc)->Arg(NdDisplay::kEfisRoseVor)->Unit(benchmark::kMillisecond);

}  // namespace
