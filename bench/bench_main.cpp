// The benchmark program's entry: Google Benchmark's own run, then a failure
// exit when any benchmark found it had not timed what its name says (a paused
// simulator, an aircraft on the ground, displays not redrawn), so that a
// script or a reader cannot take such a run for a measurement.
//
// VELTRA_BENCH_DRAWING_CACHES=off runs every benchmark with the displays'
// cached layers and 24-bit drawing of 16-bit pictures off: the figures of
// the displays drawn call by call, to set against the usual ones.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_guard.h"
#include "display/display_base.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    if (const char* caches = std::getenv("VELTRA_BENCH_DRAWING_CACHES"); caches && std::strcmp(caches, "off") == 0) {
        DisplayBase::setDrawingCaches(false);
        benchmark::AddCustomContext("drawing caches", "off");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int failed = bench_guard::failures().load();
    if (failed > 0) {
        std::fprintf(stderr, "veltra_bench: %d benchmark(s) FAILED: they did not time what they measure\n", failed);
        return 1;
    }
    return 0;
}
