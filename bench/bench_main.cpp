// The benchmark program's entry: Google Benchmark's own run, then a failure
// exit when any benchmark found it had not timed what its name says (a paused
// simulator, an aircraft on the ground, displays not redrawn), so that a
// script or a reader cannot take such a run for a measurement.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_guard.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int failed = bench_guard::failures().load();
    if (failed > 0) {
        std::fprintf(stderr, "veltra_bench: %d benchmark(s) FAILED: they did not time what they measure\n", failed);
        return 1;
    }
    return 0;
}
