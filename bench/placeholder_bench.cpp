/*
 * Times platform::crt::rand(), with DoNotOptimize keeping each otherwise unused result alive.
 */
#include <benchmark/benchmark.h>

#include "platform/crt/crt_rand.h"

static void BM_CrtRand(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::crt::rand());
}
BENCHMARK(BM_CrtRand);
