#pragma once
// The spread of a timed loop's frames: each frame's wall time kept, reported
// next to the benchmark's own mean as counters of milliseconds: the mean, the
// 99th percentile and the longest frame. A display that draws one frame of
// several (the ND's "IgnoredRedraws") shows in the percentile and the longest
// frame, which an average hides.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace bench_frames {

class FrameTimes {
public:
    template <class Frame>
    void time(Frame&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        milliseconds_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    void report(benchmark::State& state) const {
        if (milliseconds_.empty()) return;
        std::vector<double> sorted = milliseconds_;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double ms : sorted) sum += ms;
        const std::size_t p99 = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
        state.counters["mean_ms"] = sum / static_cast<double>(sorted.size());
        state.counters["p99_ms"] = sorted[p99];
        state.counters["max_ms"] = sorted.back();
        // VELTRA_BENCH_FRAMES_OUT=file appends each frame's milliseconds in
        // order, one timed loop a line, to tell the ND's drawn frames apart.
        if (const char* out = std::getenv("VELTRA_BENCH_FRAMES_OUT"); out && *out) {
            std::ofstream file(out, std::ios::app);
            file << "frames";
            for (double ms : milliseconds_) file << ' ' << ms;
            file << '\n';
        }
    }

private:
    std::vector<double> milliseconds_;
};

}  // namespace bench_frames
