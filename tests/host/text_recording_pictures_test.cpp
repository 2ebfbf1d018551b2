// The host's recording of the texts the gauges draw is only a witness: the
// same flight flown with it and without it gives the glass displays the same
// pictures, and a script that reads no texts flies without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "frame/wiring/gauge_table.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "platform/gfx/surface.h"
#include "tests/host/database_host_folder.h"

namespace {

namespace gfx = platform::gfx;

constexpr const char* kDisplays[] = {"Primary Flight Display", "Navigation Display", "Engine/Warning Display",
                                     "System Display"};

// Placed on a descent into Frankfurt with the engines running.
constexpr const char* kLoad = "panel ../data/panels/default.pnl\n"
                              "world ../data/navdata\n"
                              "time 36000\n"
                              "place airport EDDF runway 25C distance 12 alt 3500 ias 170 config 2 gear down "
                              "engines running\n"
                              "load\n";
// Two seconds on, the attitude and the tapes moving: the roll and the thrust change.
constexpr const char* kFly = "set sim bank 12\n"
                             "event 65602\n"
                             "run 2\n";

struct Flown {
    std::vector<std::vector<gfx::Argb>> pictures;   // in kDisplays' order
    bool recorded = false;
    std::size_t texts = 0;   // what the recording kept, all displays together
};

Flown fly(bool recordTexts, const std::string& check = "") {
    Flown flown;
    DatabaseHostFolder hostFolder;
    host::flight::FlightSimulation aircraft;
    host::SimHost sim(hostFolder.options());
    std::ostringstream out;
    host::ScenarioRunner runner(sim, [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); },
                                VELTRA_SOURCE_DIR "/scenarios", out);
    aircraft.attach(sim);
    runner.setFlight(&aircraft);
    if (recordTexts) runner.recordTexts();
    EXPECT_TRUE(runner.run(kLoad + check)) << runner.error() << "\n" << out.str();
    // The engines' scatter is seeded with the wall clock's second at the first refresh.
    SimVars::drawScatterFactors(1234);
    EXPECT_TRUE(runner.run(kFly)) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    sim.drawIfStale();
    flown.recorded = sim.recordsTexts();
    for (const char* name : kDisplays) {
        const long index = sim.findInstance(name);
        EXPECT_GE(index, 0) << name;
        std::vector<gfx::Argb> pixels;
        if (index >= 0) {
            const host::GaugeInstance& gauge = sim.instance(static_cast<std::size_t>(index));
            flown.texts += gauge.texts.size();
            if (gauge.picture)
                for (int y = 0; y < gauge.picture->height(); ++y)
                    for (int x = 0; x < gauge.picture->width(); ++x) pixels.push_back(gauge.picture->pixel(x, y));
        }
        flown.pictures.push_back(std::move(pixels));
    }
    sim.unload();
    return flown;
}

// A channel may differ by two 16-bit steps; at most 0.5 % of a picture's
// pixels by more: the drawing's own tolerance between its ways of drawing.
constexpr int kChannelTolerance = 16;
constexpr double kMostDifferingShare = 0.005;

TEST(TextRecordingPictures, TheSameFlightRecordedOrNotGivesTheDisplaysTheSamePictures) {
    const Flown plain = fly(false), recorded = fly(true);
    ASSERT_FALSE(plain.recorded);
    ASSERT_TRUE(recorded.recorded);
    EXPECT_GT(recorded.texts, 20u) << "the recording kept the displays' texts";
    for (std::size_t d = 0; d < std::size(kDisplays); ++d) {
        const auto& a = plain.pictures[d];
        const auto& b = recorded.pictures[d];
        ASSERT_EQ(a.size(), b.size()) << kDisplays[d];
        ASSERT_FALSE(a.empty()) << kDisplays[d];
        long differing = 0, lit = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            lit += (a[i] & 0xFFFFFFu) != 0;
            for (int shift : {16, 8, 0}) {
                if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) >
                    kChannelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
        EXPECT_LE(static_cast<double>(differing) / static_cast<double>(a.size()), kMostDifferingShare)
            << kDisplays[d] << ": " << differing << " pixels differ";
        EXPECT_GT(lit, static_cast<long>(a.size() / 50)) << kDisplays[d] << " shows something";
    }
}

// Without a line that reads texts the host keeps none; a "text" condition in
// the script has them kept from its load on.
TEST(TextRecordingPictures, OnlyAScriptThatReadsTextsHasThemRecorded) {
    EXPECT_FALSE(fly(false).recorded);
    const Flown checked = fly(false, "run 1\nexpect text \"N1\" on Engine/Warning Display\n");
    EXPECT_TRUE(checked.recorded);
    EXPECT_GT(checked.texts, 0u);
}

}  // namespace
