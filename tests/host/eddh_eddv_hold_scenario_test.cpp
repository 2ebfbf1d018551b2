// Hamburg to Hannover with a hold in the descent, entered on the MCDU's HOLD page in flight:
// scenarios/eddh-eddv-hold.scn. From the FMGC's own track of the flight: the hold is one lap
// from its fix to the leg after it, with no loop back on the way in; the hold fix is crossed where
// F-PLN predicted it, and the legs renumbered by the hold are sequenced as the same legs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/host/database_scenario_fixture.h"
#include "tests/host/track_file_rows.h"

namespace {

using EddhEddvHoldScenarioTest = DatabaseScenarioTest;

struct TrackRow {
    double heading = 0.0;
    std::string leg;
    int laps = 0;
};

// The "fmgc track" file: time, latitude, longitude, east, north, heading, active leg, leg name, ...
std::vector<TrackRow> readTrack(const std::string& path) {
    std::vector<TrackRow> rows;
    for (const auto& cells : track_file::rows(path, 13)) rows.push_back({std::stod(cells[5]), cells[7], std::stoi(cells[12])});
    return rows;
}

double headingStep(double from, double to) { return std::fabs(std::remainder(to - from, 360.0)); }

TEST_F(EddhEddvHoldScenarioTest, TheHoldIsOneLapFromItsFixToTheNextLegAndTheFlightLands) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/eddh-eddv-hold.scn")) << runner.error() << "\n"
                                                                                     << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::vector<TrackRow> rows = readTrack(folder.path().string() + "/eddh-eddv-hold.csv");
    ASSERT_GT(rows.size(), 500u);

    // From the first leg of the racetrack to DLE36, the leg after the hold.
    std::size_t start = 0;
    while (start < rows.size() && rows[start].leg != "VI1") ++start;
    std::size_t end = start;
    while (end < rows.size() && rows[end].leg != "DLE36") ++end;
    ASSERT_LT(end, rows.size()) << "the hold was left for DLE36";
    double turned = 0.0;
    for (std::size_t i = start + 1; i <= end; ++i) turned += headingStep(rows[i - 1].heading, rows[i].heading);
    EXPECT_GT(turned, 330.0) << "the lap was flown";
    EXPECT_LT(turned, 430.0) << "one lap and the turn onto DLE36's leg, no loop";
    EXPECT_EQ(rows[end].laps, 1);
    EXPECT_EQ(rows.back().laps, 1);

    // The hold going in renumbers the legs (the passed pseudo points drop out): the same legs, so
    // the sequence holds, through every leg of the lap.
    const std::string text = out.str();
    EXPECT_NE(text.find("fmgc: leg 3 AGATI renumbered from 5"), std::string::npos) << text;
    EXPECT_NE(text.find("fmgc expect sequence: ok (DENEN AVENU (T/D) AGATI DV513 VI1 (HOLD) (HOLD) VI2 (HOLD) DV513 DLE36)"),
              std::string::npos)
        << text;

    // The crossing of the hold fix against F-PLN's prediction, as the scenario kept them.
    const std::size_t gap = text.find("store gap = ");
    ASSERT_NE(gap, std::string::npos) << text;
    const double below = std::stod(text.substr(gap + 12));
    EXPECT_LT(below, 250.0) << "the hold fix crossed where F-PLN said, not above it";
    EXPECT_GT(below, -250.0) << "nor below it";
}

}  // namespace
