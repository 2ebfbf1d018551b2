// The aircraft's navigation display at 1024 x 1024 on the Cairo back end,
// laid out by the cockpit's data file, with the IRS aligned, both VOR needles
// and the course pointer: one full draw. With the map load (see
// nd_heavy_state.h: a 100-leg plan, 200 map items, 30 traffic) in ARC, ROSE
// NAV and PLAN; without it, no route and no map items, in ARC and ROSE VOR.
// Most of its time goes to Cairo's clipped drawing calls, one per symbol,
// line and label.
#include <benchmark/benchmark.h>

#include "bench/nd_heavy_state.h"

namespace {

using nd_heavy_state::AircraftNdBench;

// The full draw with the map load.
void BM_AircraftNdDrawWithMap(benchmark::State& state) {
    AircraftNdBench b(static_cast<int>(state.range(0)));
    nd_heavy_state::loadMap(b);
    if (!b.display->headingAvailable() || b.display->traffic().getCount() == 0)
        state.SkipWithError("the heading layers or the traffic are missing");
    auto lock = b.display->sceneLock();
    for (auto _ : state) b.display->draw(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AircraftNdDrawWithMap)->Arg(NdDisplay::kEfisArc)->Arg(NdDisplay::kEfisRoseNav)->Arg(NdDisplay::kEfisPlan)->Unit(benchmark::kMillisecond);

// The full draw of every layer, from the clear to the bottom symbols, with no
// route and no map items.
void BM_AircraftNdDrawWithoutMap(benchmark::State& state) {
    AircraftNdBench b(static_cast<int>(state.range(0)));
    if (!b.display->headingAvailable()) state.SkipWithError("the heading layers are not shown");
    auto lock = b.display->sceneLock();
    for (auto _ : state) b.display->draw(true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AircraftNdDrawWithoutMap)->Arg(NdDisplay::kEfisArc)->Arg(NdDisplay::kEfisRoseVor)->Unit(benchmark::kMillisecond);

}  // namespace
