// A circuit at Brussels in the stand-in host: scenarios/ebbr-go-around.scn. Both SRS climbs,
// the take-off's below its acceleration altitude and the go-around's from the decision height,
// level at the FCU's 3000 ft; read back from the scenario's own one-second log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/database_scenario_fixture.h"

namespace {

using EbbrGoAroundScenarioTest = DatabaseScenarioTest;

// The log's columns (see the scenario's "log" line).
constexpr int kBaroAltitude = 4;
constexpr int kVerticalMode = 9;
constexpr int kLateralMode = 12;
constexpr double kSrs = 10, kAltitudeCapture = 4, kAltitude = 3, kGlideslope = 1, kGoAroundTrack = 8;

std::vector<std::vector<double>> readLog(const std::string& path) {
    std::vector<std::vector<double>> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);   // the header
    while (std::getline(in, line)) {
        std::vector<double> row;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) row.push_back(std::stod(cell));
        rows.push_back(row);
    }
    return rows;
}

// One climb in SRS up to a minute after it became ALT.
struct SrsClimb {
    double highest = 0.0;
    double levelled = 0.0;   // the altitude a minute into ALT
    bool capture = false;    // ALT* came between SRS and ALT
    bool goAroundTrack = false;
};

std::vector<SrsClimb> srsClimbs(const std::vector<std::vector<double>>& rows) {
    std::vector<SrsClimb> climbs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][kVerticalMode] != kSrs || (i > 0 && rows[i - 1][kVerticalMode] == kSrs)) continue;
        SrsClimb climb;
        climb.goAroundTrack = rows[i][kLateralMode] == kGoAroundTrack;
        std::size_t j = i;
        while (j < rows.size() && rows[j][kVerticalMode] != kAltitude) {
            climb.capture = climb.capture || rows[j][kVerticalMode] == kAltitudeCapture;
            climb.highest = std::max(climb.highest, rows[j][kBaroAltitude]);
            ++j;
        }
        for (std::size_t k = j; k < rows.size() && k < j + 60; ++k) {
            climb.highest = std::max(climb.highest, rows[k][kBaroAltitude]);
            climb.levelled = rows[k][kBaroAltitude];
        }
        climbs.push_back(climb);
    }
    return climbs;
}

TEST_F(EbbrGoAroundScenarioTest, BothSrsClimbsLevelAtTheFcuAltitudeAndTheSecondApproachLands) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/ebbr-go-around.scn")) << runner.error() << "\n" << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const auto rows = readLog(folder.path().string() + "/ebbr-go-around.csv");
    ASSERT_GT(rows.size(), 1000u);
    ASSERT_GT(rows.front().size(), static_cast<std::size_t>(kLateralMode));

    const std::vector<SrsClimb> climbs = srsClimbs(rows);
    ASSERT_EQ(climbs.size(), 2u) << "the take-off and the go-around";
    EXPECT_FALSE(climbs[0].goAroundTrack);
    EXPECT_TRUE(climbs[1].goAroundTrack);
    for (const SrsClimb& climb : climbs) {
        EXPECT_TRUE(climb.capture) << "ALT* before ALT";
        EXPECT_LT(climb.highest, 3250.0) << "no climb beyond the FCU altitude";
        EXPECT_NEAR(climb.levelled, 3000.0, 100.0);
    }

    // Two approaches down the glide slope, the go-around between them.
    int glideslopeEngagements = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i][kVerticalMode] == kGlideslope && rows[i - 1][kVerticalMode] != kGlideslope) ++glideslopeEngagements;
    }
    EXPECT_EQ(glideslopeEngagements, 2);
}

}  // namespace
