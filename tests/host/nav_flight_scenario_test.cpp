// The module's FMGC flies a plan of real waypoints around Frankfurt in NAV in
// the stand-in host, given and followed by the scenario's "fmgc" lines
// through the module's exported command interface; and the lines that
// cannot run say why.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fm/fmgc_script_commands.h"
#include "frame/base/module_load.h"
#include "frame/wiring/gauge_table.h"
#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "tests/host/database_scenario_fixture.h"

namespace {

using NavFlightScenarioTest = DatabaseScenarioTest;

// Pixels of the plot in a colour (within a few levels).
int pixelsOf(const std::filesystem::path& png, int red, int green, int blue, int* width) {
    // Cairo hands back an error surface, not null, when the file can't be read, so the status
    // check below decides and the destroy at the end is right on both paths.
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.string().c_str());
    // An unreadable picture leaves the count at 0 and the width at -1, so the callers' lower
    // bounds and width check fail instead of reading bad memory.
    int n = 0;
    *width = -1;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        // Cairo asks for a flush before the pixel memory is read directly, so that pending drawing
        // has reached it.
        cairo_surface_flush(s);
        *width = cairo_image_surface_get_width(s);
        // Rows are stepped by the stride, which Cairo may pad beyond four bytes per pixel.
        const int h = cairo_image_surface_get_height(s), stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < *width; ++x) {
                const unsigned char* p = data + y * stride + 4 * x;   // B, G, R, unused
                // The comparison adds 1 or 0. The bound is strict: a wanted red of 217 accepts 206
                // to 228, and all three channels must match, so blended edge pixels mostly drop
                // out.
                n += std::abs(p[2] - red) < 12 && std::abs(p[1] - green) < 12 && std::abs(p[0] - blue) < 12;
            }
        }
    }
    cairo_surface_destroy(s);
    return n;
}

// Runs the whole scenario once, then checks what it left behind: the replies in the text output,
// the track and plan tables, and the plot. The runner, output stream and folder come from the
// fixture.
TEST_F(NavFlightScenarioTest, ThePlanIsFlownInNavWithItsHoldAndTheTrackIsWrittenAndPlotted) {
    // A failed run ends the test here, since the files read further down are written by the
    // scenario.
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/nav-flight.scn")) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::string text = out.str();
    // The count of 10 takes in the departure airport, the 1855 leg and the end marker as well as
    // the fixes.
    EXPECT_NE(text.find("fmgc plan: ok 10 legs: EDDF 1855 BUDEN TAU MTR BAMTO CHA RID EDDF END_OF_F-PLN"),
              std::string::npos)
        << text;
    // The flown sequence differs from the plan's listing: it starts at 1855, and the group from
    // VI1 through the holds back to RID appears twice, matching the two laps expected next.
    EXPECT_NE(text.find("fmgc expect sequence: ok (1855 BUDEN TAU MTR BAMTO CHA RID VI1 (HOLD) (HOLD) VI2 (HOLD) RID "
                        "RID VI1 (HOLD) (HOLD) VI2 (HOLD) RID EDDF)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("fmgc expect laps 2: ok"), std::string::npos);

    // The time series: the track against the plan, every 2 s, in NAV for most of it.
    std::ifstream csv(folder / "nav-flight.csv");
    std::string header, line;
    std::getline(csv, header);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and further columns may follow the named ones.
    EXPECT_EQ(header.rfind("time,latitude,longitude,east_nm,north_nm,heading,active_leg,leg,cross_track_nm", 0), 0u);
    int rows = 0, nav = 0;
    while (std::getline(csv, line)) {
        ++rows;
        // The commas on both sides demand a whole field of 5 within the row; 15 or 5.2 doesn't
        // count.
        nav += line.find(",5,") != std::string::npos;
    }
    // At one row every 2 s, 1000 rows stand for 2000 s, a little over 33 minutes of recorded
    // flight.
    EXPECT_GT(rows, 1000);
    // Multiplying before dividing keeps the integer share close: 1001 rows give 750, so at least
    // 751 must match.
    EXPECT_GT(nav, rows * 3 / 4);
    // This form of file_size throws when the file is missing, which GoogleTest reports as a
    // failure of the test.
    EXPECT_GT(std::filesystem::file_size(folder / "nav-flight-plan.csv"), 300u);

    // The plot: the plan in blue, the track in red.
    int width = 0;
    EXPECT_GT(pixelsOf(folder / "nav-flight.png", 217, 26, 26, &width), 1000) << "the flown track";
    EXPECT_GT(pixelsOf(folder / "nav-flight.png", 26, 77, 230, &width), 1000) << "the plan";
    // Each pixel count overwrites the width, so this is the width of the picture as last opened,
    // or -1 had that failed.
    EXPECT_EQ(width, 900);
}

TEST_F(NavFlightScenarioTest, LinesThatCannotRunSayWhy) {
    // This has to come before the load below, as it checks the answer given while no module is
    // there.
    ASSERT_FALSE(runner.run("fmgc legs"));
    EXPECT_NE(runner.error().find("no module loaded"), std::string::npos) << runner.error();
    // The engines running: a pilot programs the FMGC through a powered MCDU.
    ASSERT_TRUE(runner.run("panel ../data/panels/default.pnl\nworld ../data/navdata\nplace airport EDDF runway 25C engines running\nload\nframes 2"))
        << runner.error();
    struct Case {
        const char* line;
        const char* error;
    };
    // These lines run while no plan has been accepted. That is why a hold at RID is refused here,
    // though the same fix takes one further down. Idents with a quote must fail as malformed, not
    // as an unknown fix.
    for (Case c : {Case{"fmgc plan EDDF 25C", "plan <origin> <runway> <fix>... <destination>"},
                   Case{"fmgc plan EDDF 25C BUD'EN EDDF", "not an ident"},
                   Case{"fmgc plan EDDF 25C BUDEN' OR '1'='1 EDDF", "not an ident"},
                   Case{"fmgc plan ZZZZ 25C BUDEN EDDF", "no airport ZZZZ"},
                   Case{"fmgc plan EDDF 99X BUDEN EDDF", "no runway 99X at EDDF"},
                   Case{"fmgc plan EDDF 25C NOSUCH EDDF", "no fix NOSUCH"},
                   Case{"fmgc hold RID", "NOT IN DATABASE"},
                   Case{"fmgc fly", "fmgc plan, align, hold"},
                   Case{"fmgc track x.csv every 0", "fmgc track <file.csv> every <seconds>"},
                   Case{"fmgc expect xtk above 3", "fmgc expect xtk below <nm>"},
                   Case{"fmgc plot x.jpg", "fmgc plot <file.png>"}}) {
        EXPECT_FALSE(runner.run(c.line)) << c.line;
        EXPECT_NE(runner.error().find(c.error), std::string::npos) << c.line << ": " << runner.error();
    }
    // The refusals below need an accepted plan with RID in it; otherwise the hold lines would fail
    // for the fix and not for their turn or course.
    ASSERT_TRUE(runner.run("fmgc plan EDDF 25C BUDEN RID EDDF")) << runner.error();
    for (Case c : {Case{"fmgc hold RID turn X", "ENTRY OUT OF RANGE"},
                   Case{"fmgc hold RID inbound 400", "ENTRY OUT OF RANGE"},
                   Case{"fmgc align", "CHECK A/C POSITION"}}) {
        // Only the align case needs the aircraft away from the planned departure, so it is moved
        // just before that line, and a frame is run with it in the new place.
        if (std::string(c.line) == "fmgc align") {
            ASSERT_TRUE(runner.run("place lat 49.0 lon 7.0 elevation 800 engines running\nframes 1"));
        }
        EXPECT_FALSE(runner.run(c.line)) << c.line;
        EXPECT_NE(runner.error().find(c.error), std::string::npos) << c.line << ": " << runner.error();
    }
    // Valid values for the same fix are accepted, which shows that the refusals above came from
    // the values.
    EXPECT_TRUE(runner.run("fmgc hold RID inbound 90 turn L minutes 1.5")) << runner.error();
    // Counted from 0 as EDDF, the 1855 leg, BUDEN and RID, the hold's fix is number 3. The course
    // is printed with three digits.
    EXPECT_NE(out.str().find("fmgc hold: ok hold at 3 inbound 090 turn L"), std::string::npos) << out.str();
}

TEST(FmgcScriptCommandTest, TheReplyIsCutToItsBufferAndAModuleWithoutTheInterfaceIsNamed) {
    DatabaseHostFolder hostFolder;
    char small[8];
    EXPECT_EQ(FmgcScriptCommand("status", nullptr, 8), 0);
    EXPECT_EQ(FmgcScriptCommand("status", small, 0), 0);
    // A null command still writes its error text: seven characters and the terminator fill the
    // eight bytes, hence the cut "error n". The two calls before have no usable buffer.
    EXPECT_EQ(FmgcScriptCommand(nullptr, small, sizeof small), 0);
    EXPECT_STREQ(small, "error n");
    const std::string huge(5000, 'A');
    EXPECT_EQ(FmgcScriptCommand(huge.c_str(), small, sizeof small), 0);

    // A module without the interface: the host says so instead of failing blindly.
    host::SimHost sim(hostFolder.options());
    std::ostringstream out;
    host::ScenarioRunner runner(
        sim, [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); }, "", out);
    ASSERT_TRUE(runner.run("panel " VELTRA_SOURCE_DIR "/data/panels/default.pnl\nload\nframes 1")) << runner.error();
    EXPECT_FALSE(runner.run("fmgc status"));
    EXPECT_FALSE(runner.run("fmgc legs"));
    EXPECT_NE(runner.error().find("the module offers no FMGC commands"), std::string::npos) << runner.error();
    // Both hosts bind the same in-process linkage and import table, so the first unloads before
    // the second loads.
    sim.unload();

    // With the lookup an in-process module gives, the same road works.
    host::SimHost linked(hostFolder.options());
    host::ScenarioRunner withLookup(
        linked,
        [] {
            auto binding = host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad);
            binding.setSymbolLookup([](const char* name) -> void* {
                // Any other name gets null, as a failed library lookup would. The name is compared
                // as text because equal strings need not share an address.
                return std::string(name) == "FmgcScriptCommand" ? reinterpret_cast<void*>(&FmgcScriptCommand) : nullptr;
            });
            return binding;
        },
        "", out);
    ASSERT_TRUE(withLookup.run("panel " VELTRA_SOURCE_DIR "/data/panels/default.pnl\nload\nframes 1\nfmgc legs"))
        << withLookup.error();
    linked.unload();
}

}  // namespace
