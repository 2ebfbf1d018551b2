// The pilot's flight-plan revisions on the MCDU, flown in the stand-in host:
// an airway put in with VIA/GO TO before the take-off, a DIR TO in the climb
// and a HOLD flown one circuit and left with its EXIT; and the pictures of
// the pages the scenario snapshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/database_scenario_fixture.h"
#include "tests/host/mcdu_snapshot_pixels.h"

namespace {

using FlightPlanRevisionsScenarioTest = DatabaseScenarioTest;

TEST_F(FlightPlanRevisionsScenarioTest, AnAirwayADirectToAndAHoldAreFlownAsThePilotEnteredThem) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/flight-plan-revisions.scn"))
        << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("fmgc legs: ok: EDDF 1855 MISGI NOKDI OBERO LEPSA EDDF END_OF_F-PLN"), std::string::npos)
        << "Z104 from MISGI to LEPSA\n" << text;
    EXPECT_NE(text.find("fmgc legs: ok: EDDF 1855 T-P VI JOIN NOKDI OBERO LEPSA EDDF"), std::string::npos)
        << "DIR TO NOKDI\n" << text;
    EXPECT_NE(text.find("fmgc legs: ok: EDDF 1855 T-P VI JOIN NOKDI OBERO VI1 (HOLD) (HOLD) VI2 (HOLD) OBERO LEPSA"),
              std::string::npos)
        << "the hold at OBERO\n" << text;
    EXPECT_NE(text.find("fmgc expect laps 1: ok"), std::string::npos);

    // The pages' pictures: the temporary plan in yellow, the active one without.
    for (const char* page : {"fpln-active", "fpln-tmpy", "lat-rev", "hold", "vert-rev", "dir-to", "duplicate-names"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(page) + ".png"))) << page;
    }
    EXPECT_GT(screenPixelsOf(folder / "fpln-tmpy.png", 255, 255, 0), 500);
    EXPECT_LT(screenPixelsOf(folder / "fpln-active.png", 255, 255, 0), 20);
    EXPECT_GT(screenPixelsOf(folder / "fpln-active.png", 0, 255, 0), 500) << "the green legs";
    EXPECT_GT(screenPixelsOf(folder / "hold.png", 255, 255, 0), 200) << "the hold in the temporary plan";
}

}  // namespace
