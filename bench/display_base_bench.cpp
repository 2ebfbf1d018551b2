// The display engine's own cost of one redraw, on the small test scene of the
// display tests in a 1024 x 1024 picture: the draw service with its update,
// drawn straight, and through the render thread into an off-screen buffer
// (the copy of the last frame plus the next frame). No real display's drawing
// is in these figures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "tests/display/test_display.h"

namespace {

namespace gfx = platform::gfx;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestDisplay;
using display_test::TestGauge;

constexpr int kSide = 1024;

std::string layout(const char* extra) {
    std::string text = "[TST]\r\nTitleFontSize=90\r\n";
    // A few overlays, as a real layout has.
    for (int i = 0; i < 8; ++i) {
        text += "Line" + std::to_string(i) + "=" + std::to_string(100 * i) + "-0-" + std::to_string(1000 - 100 * i) +
                "-1000\r\n";
    }
    text += "Rect0=20-20-980-980\r\n";
    return text + extra;
}

// A display whose frame is the clear alone: what is left of a buffered frame
// is the engine's own work (hand-over to the render thread and back, the
// off-screen buffer's clear and its copy to the picture).
class ClearOnlyDisplay : public TestDisplay {
public:
    ~ClearOnlyDisplay() override { stopRenderThread(); }
    void draw(bool clear) override {
        if (clear) clearBackground();
        drawn.fetch_add(1);
    }
};

struct Bench {
    explicit Bench(const char* extra, gfx::PixelFormat format, std::uint32_t flags, bool sceneless = false)
        : gauge(kSide, kSide, flags) {
        Readings::install();
        picture = std::make_unique<gfx::Surface>(kSide, kSide, format, "bench");
        gauge.show(*picture);
        display = sceneless ? std::make_unique<ClearOnlyDisplay>() : std::make_unique<TestDisplay>();
        display->loadDisplayConfig(layout(extra));
        display->powered = true;
        display->onPanelOpen(&gauge.header);
        display->processPanelEvents();
    }
    ~Bench() {
        display.reset();
        Readings::remove();
    }
    void frame() {
        Readings::time() += 1.0 / 18;
        display->stepPowerFade();
        display->processPanelEvents();
        display->redraw(&gauge.header);
    }

    HostForDisplays host;
    TestGauge gauge;
    std::unique_ptr<gfx::Surface> picture;
    std::unique_ptr<TestDisplay> display;
};

// Arg 1: a 24-bit picture; 0: a 16-bit one, drawn straight into it.
void BM_DisplayEngineOverheadSmallTestSceneDirect(benchmark::State& state) {
    const bool deep = state.range(0) != 0;
    Bench b("", deep ? gfx::PixelFormat::rgb24 : gfx::PixelFormat::rgb565, deep ? platform::gauge::kImage24Bit : 0);
    b.frame();
    for (auto _ : state) b.frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DisplayEngineOverheadSmallTestSceneDirect)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DisplayEngineOverheadSmallTestSceneBuffered(benchmark::State& state) {
    const bool deep = state.range(0) != 0;
    Bench b("MultiThreading=YES\r\n", deep ? gfx::PixelFormat::rgb24 : gfx::PixelFormat::rgb565,
            deep ? platform::gauge::kImage24Bit : 0);
    b.frame();
    for (auto _ : state) {
        int before = b.display->drawn;
        b.frame();
        // The frame asked for is part of the cost.
        while (b.display->drawn == before) std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DisplayEngineOverheadSmallTestSceneBuffered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine's own cost of a buffered 16-bit frame, without a scene.
void BM_DisplayEngineOverheadBufferedWithoutScene(benchmark::State& state) {
    Bench b("MultiThreading=YES\r\n", gfx::PixelFormat::rgb565, 0, true);
    b.frame();
    for (auto _ : state) {
        int before = b.display->drawn;
        b.frame();
        while (b.display->drawn == before) std::this_thread::yield();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DisplayEngineOverheadBufferedWithoutScene)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
