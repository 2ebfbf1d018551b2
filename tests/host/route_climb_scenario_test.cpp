// The module flies the climb of Frankfurt to London in the stand-in host and
// levels off where and when its predictions placed the top of climb; and the
// prediction lines that cannot run say why.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/host/database_scenario_fixture.h"

namespace {

using RouteClimbScenarioTest = DatabaseScenarioTest;

TEST_F(RouteClimbScenarioTest, TheAircraftLevelsOffAtThePredictedTopOfClimb) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/route-climb.scn")) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::string text = out.str();
    // Before the take-off: the T/C of the hand-calculated route (90.61 NM with
    // the test weights; here the stand-in aircraft's own weight and fuel).
    const std::size_t watch = text.find("fmgc toc watch: T/C predicted ");
    ASSERT_NE(watch, std::string::npos) << text;
    double tocNm = 0.0;
    ASSERT_EQ(std::sscanf(text.c_str() + watch, "fmgc toc watch: T/C predicted %lf", &tocNm), 1);
    EXPECT_GT(tocNm, 70.0);
    EXPECT_LT(tocNm, 110.0);
    const std::size_t check = text.find("fmgc expect toc within 40 NM 180 s: ok (levelled off ");
    ASSERT_NE(check, std::string::npos) << text;
    double levelledNm = 0.0, levelledSeconds = 0.0;
    ASSERT_EQ(std::sscanf(text.c_str() + check, "fmgc expect toc within 40 NM 180 s: ok (levelled off %lf NM from the "
                                               "origin after %lf s",
                          &levelledNm, &levelledSeconds),
              2);
    EXPECT_GT(levelledSeconds, 600.0) << "a real climb to FL330, not a jump";
    // Re-profiled along the climb, the (T/C) is still in the plan at the level-off.
    EXPECT_NE(text.rfind(" (T/C) 1 "), std::string::npos) << text;
}

TEST_F(RouteClimbScenarioTest, PredictionLinesThatCannotRunSayWhy) {
    // The engines running: the MCDU, and with it the FMGC's entries, needs AC power.
    ASSERT_TRUE(runner.run("panel ../data/panels/default.pnl\nworld ../data/navdata\n"
                           "place airport EDDF runway 25C engines running\n"
                           "load\nframes 2\nfmgc plan EDDF 25C UBIDU EGLL"))
        << runner.error();
    struct Case {
        const char* line;
        const char* error;
    };
    for (Case c : {Case{"fmgc toc watch", "no top of climb predicted"},
                   Case{"fmgc expect toc within 5 60", "no fmgc toc watch before"},
                   Case{"fmgc init crz 33000", "init crz <feet> ci <cost index>"},
                   Case{"fmgc init crz 45000 ci 0", "ENTRY OUT OF RANGE"},
                   Case{"fmgc init crz 33000 ci 0 zfw -5", "ENTRY OUT OF RANGE"},
                   Case{"fmgc toc look", "fmgc toc watch"},
                   Case{"fmgc expect toc above 5", "fmgc expect toc within <NM> <seconds>"}}) {
        EXPECT_FALSE(runner.run(c.line)) << c.line;
        EXPECT_NE(runner.error().find(c.error), std::string::npos) << c.line << ": " << runner.error();
    }
    // Predicted once the IRS knows where the aircraft is.
    ASSERT_TRUE(runner.run("fmgc init crz 33000 ci 0 zfw sim block sim")) << runner.error();
    EXPECT_FALSE(runner.run("fmgc toc watch"));
    ASSERT_TRUE(runner.run("fmgc align\nrun 65\nfmgc init crz 33000 ci 0\nfmgc toc watch")) << runner.error();
    EXPECT_NE(out.str().find("fmgc toc watch: T/C predicted"), std::string::npos) << out.str();
    // F-PLN's crossing altitude of a fix ahead, for a script to compare the flight with.
    ASSERT_TRUE(runner.run("fmgc predictions\nfmgc predicted UBIDU\n"
                           "expect var:FMGC_PREDICTED_ALTITUDE > 5000 and var:FMGC_PREDICTED_ALTITUDE <= 33000\n"))
        << runner.error() << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::size_t listed = out.str().find(" UBIDU ", out.str().find("fmgc predictions:"));
    ASSERT_NE(listed, std::string::npos) << out.str();
    int altitude = 0;
    ASSERT_EQ(std::sscanf(out.str().c_str() + listed, " UBIDU %*d %*f %d", &altitude), 1);
    EXPECT_NE(out.str().find("fmgc predicted UBIDU: " + std::to_string(altitude) + " ft"), std::string::npos) << out.str();
    EXPECT_FALSE(runner.run("fmgc predicted LOGAN"));
    EXPECT_NE(runner.error().find("no leg LOGAN ahead"), std::string::npos) << runner.error();
    EXPECT_FALSE(runner.run("fmgc predicted"));
    EXPECT_NE(runner.error().find("fmgc predicted <fix>"), std::string::npos) << runner.error();
}

}  // namespace
