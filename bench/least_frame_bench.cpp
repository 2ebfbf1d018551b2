// The least a flown frame can cost on this machine: the yardstick the flown
// frame's figures are read against in the same run, as the machine's speed
// wanders from day to day by more than the frame's goals leave room for.
// Five pictures of 1024 x 1024 pixels at 32 bits, as the cockpit's five
// displays draw into, each cleared and covered once where a frame draws on
// it: 0.92 M pixels in all, in stretches of 180 pixels, one a row at a place
// that moves from row to row as drawn tiles lie. /0 with the pictures in the
// caches from the frame before; /1 from main memory, a sweep over 96 MB
// between frames (not timed) having pushed them out, as the rest of a flown
// frame does.
#include <benchmark/benchmark.h>

#include "bench/bench_guard.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSide = 1024;
constexpr int kPictures = 5;
constexpr int kStretch = 180;
constexpr std::uint32_t kBackground = 0xFF000000u;
constexpr std::uint32_t kInk = 0xFF00FF00u;

long stretchStart(int row) { return (static_cast<long>(row) * 37) % (kSide - kStretch); }

void BM_LeastFrameClearAndCover(benchmark::State& state) {
    const bool fromMemory = state.range(0) != 0;
    std::vector<std::vector<std::uint32_t>> pictures(kPictures, std::vector<std::uint32_t>(kSide * kSide, kBackground));
    std::vector<std::uint8_t> sweep(fromMemory ? 96u << 20 : 0, 1);
    long pixels = 0;
    for (auto _ : state) {
        if (fromMemory) {
            state.PauseTiming();
            // Read and written, so that neither the pictures' lines nor clean copies of them stay.
            for (std::size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<std::uint8_t>(sweep[i] + 1);
            benchmark::ClobberMemory();
            state.ResumeTiming();
        }
        for (auto& picture : pictures) {
            for (int row = 0; row < kSide; ++row) {
                std::uint32_t* at = picture.data() + static_cast<long>(row) * kSide + stretchStart(row);
                std::fill_n(at, kStretch, kBackground);
                benchmark::ClobberMemory();
                std::fill_n(at, kStretch, kInk);
            }
            benchmark::ClobberMemory();
        }
        pixels += static_cast<long>(kPictures) * kSide * kStretch;
    }
    // Every picture covered where its frame drew, and nowhere else.
    for (const auto& picture : pictures) {
        if (picture[stretchStart(kSide - 1) + static_cast<long>(kSide - 1) * kSide] != kInk ||
            picture[static_cast<long>(kSide - 1) * kSide + stretchStart(kSide - 1) + kStretch] != kBackground)
            return bench_guard::fail(state, "a picture was not covered where its frame draws");
    }
    state.counters["pixels_per_frame"] = static_cast<double>(kPictures) * kSide * kStretch;
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_LeastFrameClearAndCover)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
