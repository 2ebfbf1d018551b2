// The host's recording of the texts the gauges draw is only a witness: the
// same flight flown with it and without it gives the glass displays the same
// pictures, drawn the same way (cached layers, the 16-bit displays through a
// 24-bit picture), the texts of the cached parts are recorded as the others,
// and a script that reads no texts flies without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "display/display_base.h"
#include "ecam/ewd_display.h"
#include "ecam/sd_display.h"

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

// A recorded text and where it stands, to the tenth of a pixel.
using PlacedText = std::tuple<std::string, long, long, long, long>;

struct Flown {
    std::vector<std::vector<gfx::Argb>> pictures;   // in kDisplays' order
    bool recorded = false;
    std::size_t texts = 0;   // what the recording kept, all displays together
    std::vector<std::vector<PlacedText>> placedTexts;   // per display, sorted
    std::uint64_t layerReuses = 0;   // the E/WD's and SD's cached layers blended again
    bool sixteenBitThroughTwentyFour = false;   // the E/WD's and SD's frames went through a 24-bit picture
};

long tenths(double v) { return std::lround(v * 10.0); }

// The E/WD's and SD's ways of drawing in this flight.
void noteDrawingPath(Flown& flown) {
    const DisplayBase* displays[] = {ewdDisplay(), sdDisplay()};
    flown.sixteenBitThroughTwentyFour = true;
    for (const DisplayBase* d : displays) {
        if (!d) {
            flown.sixteenBitThroughTwentyFour = false;
            continue;
        }
        flown.layerReuses += d->layerReuses();
        const DrawContext* c = d->context(d->currentContextIndex());
        flown.sixteenBitThroughTwentyFour = flown.sixteenBitThroughTwentyFour && c && c->deepBuffered();
    }
}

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
    noteDrawingPath(flown);
    for (const char* name : kDisplays) {
        const long index = sim.findInstance(name);
        EXPECT_GE(index, 0) << name;
        std::vector<gfx::Argb> pixels;
        if (index >= 0) {
            const host::GaugeInstance& gauge = sim.instance(static_cast<std::size_t>(index));
            flown.texts += gauge.texts.size();
            std::vector<PlacedText> placed;
            for (const host::DrawnText& t : gauge.texts)
                placed.emplace_back(t.text, tenths(t.box.minX), tenths(t.box.minY), tenths(t.box.maxX),
                                    tenths(t.box.maxY));
            std::sort(placed.begin(), placed.end());
            flown.placedTexts.push_back(std::move(placed));
            if (gauge.picture)
                for (int y = 0; y < gauge.picture->height(); ++y)
                    for (int x = 0; x < gauge.picture->width(); ++x) pixels.push_back(gauge.picture->pixel(x, y));
        } else {
            flown.placedTexts.emplace_back();
        }
        flown.pictures.push_back(std::move(pixels));
    }
    sim.unload();
    return flown;
}

TEST(TextRecordingPictures, TheSameFlightRecordedOrNotGivesTheDisplaysTheSamePictures) {
    const Flown plain = fly(false), recorded = fly(true);
    ASSERT_FALSE(plain.recorded);
    ASSERT_TRUE(recorded.recorded);
    EXPECT_GT(recorded.texts, 20u) << "the recording kept the displays' texts";
    // Drawn the same way: the 16-bit E/WD and SD through their 24-bit pictures, the cached layers blended again.
    EXPECT_TRUE(plain.sixteenBitThroughTwentyFour);
    EXPECT_TRUE(recorded.sixteenBitThroughTwentyFour);
    EXPECT_GT(plain.layerReuses, 0u);
    EXPECT_GT(recorded.layerReuses, 0u);
    for (std::size_t d = 0; d < std::size(kDisplays); ++d) {
        const auto& a = plain.pictures[d];
        const auto& b = recorded.pictures[d];
        ASSERT_EQ(a.size(), b.size()) << kDisplays[d];
        ASSERT_FALSE(a.empty()) << kDisplays[d];
        long differing = 0, lit = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            lit += (a[i] & 0xFFFFFFu) != 0;
            differing += a[i] != b[i];
        }
        EXPECT_EQ(differing, 0) << kDisplays[d] << ": pixels differ";
        EXPECT_GT(lit, static_cast<long>(a.size() / 50)) << kDisplays[d] << " shows something";
    }
}

// The texts of the parts drawn through cached layers (the E/WD's and SD's
// dial scales among them) are recorded in every frame, also in the frames
// that blend the layer kept from an earlier one: the same texts at the same
// places as when every call is drawn straight.
TEST(TextRecordingPictures, TheTextsOfCachedPartsAreRecordedAsTheOthers) {
    const Flown cached = fly(true);
    DisplayBase::setDrawingCaches(false);
    const Flown straight = fly(true);
    DisplayBase::setDrawingCaches(true);
    EXPECT_GT(cached.layerReuses, 0u);
    EXPECT_EQ(straight.layerReuses, 0u);
    for (std::size_t d = 0; d < std::size(kDisplays); ++d) {
        EXPECT_FALSE(straight.placedTexts[d].empty()) << kDisplays[d];
        EXPECT_EQ(cached.placedTexts[d], straight.placedTexts[d]) << kDisplays[d];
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
