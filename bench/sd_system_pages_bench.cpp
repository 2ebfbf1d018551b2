// The system display at 1024 x 1024 on the Cairo back end with the cockpit's
// own "ECAM" section (see sd_heavy_state.h): one full draw of the ELEC page
// (GEN 1 and the APU generator feeding the network, external power
// connected), of the BLEED page (APU bleed and cross bleed open, ground air,
// wing anti-ice), of the ENGINE page and of the FUEL page with both engines
// running, each with the permanent data strip.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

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

// The ENGINE page's whole frame with the engines wandering as they do in the
// climb: oil pressure and quantity (the dials' pies and needles), oil
// temperature, vibrations and fuel flow change a little from frame to frame,
// so no frame is the last one again. Into the panel's 16-bit picture (arg 0)
// or a 24-bit one (arg 1).
void setWanderingEngines(sd_heavy_state::SdPageState& s, long frame) {
    namespace token = platform::gauge::token;
    auto& t = s.host.sim().tokens();
    for (int e = 0; e < 2; ++e) {
        const double swing = std::sin(frame * 0.05 + e);
        t.setDouble(token::engine(token::kEngineOilPressure, e), 42 + 6 * swing);
        t.setDouble(token::engine(token::kEngineOilQuantity, e), 15.5 + 0.4 * swing);
        t.setDouble(token::engine(token::kEngineOilTemperature, e), 95 + 4 * swing);
        t.setDouble(token::engine(token::kEngineVibration, e), 1.2 + 0.3 * swing);
        t.setDouble(token::engine(token::kEngineFuelFlow, e), 5200 + 150 * swing);
    }
}

void BM_SdFrameEnginePageMoving(benchmark::State& state) {
    const bool deep = state.range(0) != 0;
    sd_heavy_state::SdPageState s(kSdPageEngine, deep ? platform::gfx::PixelFormat::rgb24
                                                      : platform::gfx::PixelFormat::rgb565);
    if (s.display->page() != kSdPageEngine) return state.SkipWithError("the page is not shown");
    // The gauges must move: two frames of different readings draw different pictures.
    const platform::gfx::Surface& shown = s.picture;
    const std::size_t bytes = static_cast<std::size_t>(shown.stride()) * shown.height();
    long frames = 0;
    setWanderingEngines(s, frames += 10);
    s.frame();
    const std::vector<std::uint8_t> before(shown.data(), shown.data() + bytes);
    setWanderingEngines(s, frames += 10);
    s.frame();
    if (std::memcmp(before.data(), shown.data(), bytes) == 0) return state.SkipWithError("the engine gauges did not move");
    for (auto _ : state) {
        setWanderingEngines(s, ++frames);
        s.frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SdFrameEnginePageMoving)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
