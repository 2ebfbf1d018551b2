// The inverse descent lookup as the waypoint predictions use it: many
// distances at one weight (the cumulative row kept), against a weight that
// changes on every call (the row rebuilt each time).
#include <benchmark/benchmark.h>

#include "systems/performance_tables.h"

namespace {

void BM_DescentAltitudeAtOneWeight(benchmark::State& state) {
    float d = 15.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(getDescentAltitudeAtDistance(d, 39000, 60000));
        d = d < 120.0f ? d + 0.7f : 15.0f;
    }
}
BENCHMARK(BM_DescentAltitudeAtOneWeight);

void BM_DescentAltitudeAtChangingWeights(benchmark::State& state) {
    float d = 15.0f;
    int w = 60000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(getDescentAltitudeAtDistance(d, 39000, w));
        d = d < 120.0f ? d + 0.7f : 15.0f;
        w = w == 60000 ? 60001 : 60000;
    }
}
BENCHMARK(BM_DescentAltitudeAtChangingWeights);

void BM_CruiseFuelFlow(benchmark::State& state) {
    int a = 19500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(getCruiseFuelFlow(a, 61234));
        a = a < 39000 ? a + 250 : 19500;
    }
}
BENCHMARK(BM_CruiseFuelFlow);

}  // namespace
