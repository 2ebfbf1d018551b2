// The system display at 1024 x 1024 on the Cairo back end with the cockpit's
// own "ECAM" section (see sd_heavy_state.h): one full draw of the ELEC page
// (GEN 1 and the APU generator feeding the network, external power
// connected), of the BLEED page (APU bleed and cross bleed open, ground air,
// wing anti-ice), of the ENGINE page and of the FUEL page with both engines
// running, each with the permanent data strip.
#include <benchmark/benchmark.h>

#include "bench/sd_heavy_state.h"

namespace {

void drawPage(benchmark::State& state, int page) {
    sd_heavy_state::SdPageState s(page);
    if (s.display->page() != page) state.SkipWithError("the page is not shown");
    auto lock = s.display->sceneLock();
    for (auto _ : state) s.display->draw(true);
    state.SetItemsProcessed(state.iterations());
}

void BM_SdDrawElecPage(benchmark::State& state) { drawPage(state, kSdPageElec); }
void BM_SdDrawBleedPage(benchmark::State& state) { drawPage(state, kSdPageBleed); }
void BM_SdDrawEnginePage(benchmark::State& state) { drawPage(state, kSdPageEngine); }
void BM_SdDrawFuelPage(benchmark::State& state) { drawPage(state, kSdPageFuel); }
BENCHMARK(BM_SdDrawElecPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdDrawBleedPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdDrawEnginePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdDrawFuelPage)->Unit(benchmark::kMillisecond);

// The BLEED page's whole frame of the draw service into the panel's 16-bit
// picture (arg 0) or a 24-bit one (arg 1).
void BM_SdFrameBleedPage(benchmark::State& state) {
    sd_heavy_state::SdPageState s(kSdPageBleed, state.range(0) ? platform::gfx::PixelFormat::rgb24
                                                               : platform::gfx::PixelFormat::rgb565);
    for (auto _ : state) s.frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SdFrameBleedPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
