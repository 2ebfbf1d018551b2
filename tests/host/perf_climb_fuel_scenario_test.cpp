// The PERF pages in the climb as the pilot sees them in the stand-in host:
// the active CLB following the FCU speed with a PRED TO level, the descent
// winds listed highest first, FUEL PRED's weight and fuel entries, the page
// following the FMS phase, and the pictures of the active CLB and FUEL PRED.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/database_scenario_fixture.h"
#include "tests/host/mcdu_snapshot_pixels.h"

namespace {

using PerfClimbFuelScenarioTest = DatabaseScenarioTest;

TEST_F(PerfClimbFuelScenarioTest, ClimbPagesAndFuelPredictionAreUsedInFlight) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/perf-climb-fuel.scn")) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::string text = out.str();

    // The forecast's screen lists FL350, FL200 and 5000 from the top.
    const std::size_t forecast = text.find("mcdu screen:\nDES FORECAST");
    ASSERT_NE(forecast, std::string::npos) << text;
    const std::size_t fl350 = text.find("/80/FL350", forecast), fl200 = text.find("/40/FL200", forecast),
                      feet5000 = text.find("/20/5000", forecast);
    ASSERT_NE(feet5000, std::string::npos) << text.substr(forecast);
    EXPECT_LT(fl350, fl200);
    EXPECT_LT(fl200, feet5000);

    // The active climb is drawn green (title, ACT MODE, CI, ECON, PRED TO); FUEL PRED's entries cyan.
    for (const char* page : {"perf-climb", "fuel-pred"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(page) + ".png"))) << page;
    }
    const int climbGreen = screenPixelsOf(folder / "perf-climb.png", 0, 255, 0);
    const int fuelGreen = screenPixelsOf(folder / "fuel-pred.png", 0, 255, 0);
    const int fuelCyan = screenPixelsOf(folder / "fuel-pred.png", 0, 255, 255);
    EXPECT_GT(climbGreen, 3 * fuelGreen) << "the active phase's page";
    EXPECT_GT(fuelCyan, 500);
}

}  // namespace
