// One draw of the MCDU's INIT A page on the gauge's 341 x 286 screen, with the
// data file's "FMC" layout: title, twelve fields with their labels (three of
// them mandatory boxes), the scratchpad with an entry.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "mcdu/mcdu_display.h"
#include "tests/display/test_display.h"

namespace {

namespace gfx = platform::gfx;
using display_test::HostForDisplays;
using display_test::Readings;
using display_test::TestGauge;

std::string fmcLayout() {
    std::ifstream file(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void BM_McduInitADraw(benchmark::State& state) {
    HostForDisplays host;
    Readings::install();
    TestGauge gauge(341, 286);
    gfx::Surface picture(341, 286, gfx::PixelFormat::rgb24, "MCDU");
    gauge.show(picture);
    auto mcdu = std::make_unique<McduDisplay>();
    mcdu->loadDisplayConfig(fmcLayout());
    mcdu->onPanelOpen(&gauge.header);
    mcdu->processPanelEvents();
    mcdu->setCurrentPage(kPageInitA);
    for (char16_t c : std::u16string_view(u"EDDF/LFPG")) mcdu->typeCharacter(c);
    for (auto _ : state) {
        Readings::time() += 1.0 / 18;
        mcdu->redraw(&gauge.header);
    }
    state.counters["draws"] = mcdu->drawCount();
    mcdu.reset();
    Readings::remove();
}
BENCHMARK(BM_McduInitADraw)->Unit(benchmark::kMicrosecond);

}  // namespace
