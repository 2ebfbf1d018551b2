// Hannover to Cologne/Bonn by waypoints to the ILS of runway 24, with the approach's fixes
// cleared "at" by VERT REV: scenarios/eddv-eddk-flight.scn. From the FMGC's own track of the
// flight: each fix passed close and in order, NAV held from the take-off to the localizer's
// capture, past the last fix before the runway too; each fix crossed at its altitude; F-PLN's
// (DECEL) on the descent path.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fm/plan_geodesy.h"
#include "tests/host/database_scenario_fixture.h"
#include "tests/host/track_file_rows.h"

namespace {

using EddvEddkFlightScenarioTest = DatabaseScenarioTest;

constexpr int kNav = 5, kLocalizerCapture = 6, kLocalizer = 7;

struct TrackRow {
    double time = 0.0, latitude = 0.0, longitude = 0.0;
    std::string leg;
    int lateral = -1;
};

// The "fmgc track" file: time, latitude, longitude, east, north, heading, active leg, leg name,
// cross-track, distance, managed heading, lateral mode, laps.
std::vector<TrackRow> readTrack(const std::string& path) {
    std::vector<TrackRow> rows;
    for (const auto& cells : track_file::rows(path, 13)) rows.push_back({std::stod(cells[0]), std::stod(cells[1]), std::stod(cells[2]), cells[7], std::stoi(cells[11])});
    return rows;
}

// The value a scenario's "store <name> ..." line printed.
double storedValue(const std::string& text, const std::string& name) {
    const std::string key = "store " + name + " = ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return NAN;
    return std::stod(text.substr(at + key.size()));
}

// The altitude F-PLN's screen shows on the line of `name` ("(DECEL)   0017  250 /  09500"), the
// first such line of the scenario's "mcdu screen" print; -1 when none.
int screenAltitude(const std::string& text, const std::string& name) {
    const std::size_t screen = text.find("mcdu screen:");
    if (screen == std::string::npos) return -1;
    std::istringstream lines(text.substr(screen));
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, name.size() + 1, name + " ") != 0) continue;
        const std::size_t slash = line.rfind('/');
        return slash == std::string::npos ? -1 : std::stoi(line.substr(slash + 1));
    }
    return -1;
}

// A leg of the "fmgc predictions" print: "pred 7 (DECEL) 2 98.29 9500 ...", its distance from
// the origin and its crossing altitude.
struct PredictedLeg {
    double fromOrigin = NAN;
    int altitude = -1;
};
PredictedLeg predictedLeg(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream cells(line);
        std::string word, leg;
        int index = 0, phase = 0;
        PredictedLeg p;
        if (cells >> word >> index >> leg >> phase >> p.fromOrigin >> p.altitude && word == "pred" && leg == name) return p;
    }
    return {};
}

TEST_F(EddvEddkFlightScenarioTest, TheApproachFixesAreCrossedAtTheirClearedAltitudesInNavAndTheFlightLands) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/eddv-eddk-flight.scn")) << runner.error() << "\n"
                                                                                       << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    const std::string text = out.str();

    // The plan as typed, the pseudo points placed among its fixes.
    const std::size_t legs = text.find("fmgc legs: ok: ");
    ASSERT_NE(legs, std::string::npos) << text;
    std::istringstream names(text.substr(legs + 15, text.find('\n', legs) - legs - 15));
    std::string fixes;
    for (std::string name; names >> name;) {
        if (name.front() != '(') fixes += (fixes.empty() ? "" : " ") + name;
    }
    EXPECT_EQ(fixes, "EDDV #inter01 KAMIL DIMPI DK554 EDDK END_OF_F-PLN");

    // F-PLN after VERT REV: the (DECEL) between the (LIM) and DIMPI "at 7000", where the
    // descent path runs, not the table's 8000 ft below the speed limit's.
    const int limit = screenAltitude(text, "(LIM)"), decel = screenAltitude(text, "(DECEL)");
    EXPECT_EQ(screenAltitude(text, "DIMPI"), 7000) << text;
    EXPECT_LT(decel, limit) << text;
    EXPECT_GT(decel, 7000) << text;
    EXPECT_NE(decel, 8000) << text;
    // In the descent too, on the straight path from the (T/D) at FL140 to DIMPI's crossing.
    const PredictedLeg tod = predictedLeg(text, "(T/D)"), point = predictedLeg(text, "(DECEL)"),
                       dimpi = predictedLeg(text, "DIMPI");
    ASSERT_LT(tod.fromOrigin, point.fromOrigin) << text;
    ASSERT_LT(point.fromOrigin, dimpi.fromOrigin) << text;
    EXPECT_EQ(tod.altitude, 14000);
    const double share = (point.fromOrigin - tod.fromOrigin) / (dimpi.fromOrigin - tod.fromOrigin);
    EXPECT_NEAR(point.altitude, 14000.0 + share * (dimpi.altitude - 14000.0), 20.0) << text;
    // Each fix crossed within 250 ft of its "at" altitude.
    EXPECT_NEAR(storedValue(text, "dimpi"), 7000.0, 250.0) << text;
    EXPECT_NEAR(storedValue(text, "dk554"), 3000.0, 250.0) << text;

    const std::vector<TrackRow> rows = readTrack(folder.path().string() + "/eddv-eddk-flight.csv");
    ASSERT_GT(rows.size(), 300u);
    // Closest approach to each fix, in order: the straight-in passes over them.
    struct Fix {
        const char* name;
        double latitude, longitude;
    };
    const std::vector<Fix> route = {{"KAMIL", 51.544400, 8.444358}, {"DIMPI", 51.082222, 7.862778},
                                    {"DK554", 50.951667, 7.426667}};
    double previousTime = 0.0;
    for (const Fix& fix : route) {
        double closest = 1e9, when = 0.0;
        for (const TrackRow& r : rows) {
            float d = 0.0f;
            plan_geodesy::distanceBearing({r.latitude, r.longitude}, {fix.latitude, fix.longitude}, &d, nullptr);
            if (d < closest) closest = d, when = r.time;
        }
        EXPECT_LT(closest, fix.name == std::string("KAMIL") ? 1.5 : 0.5) << fix.name;
        EXPECT_GT(when, previousTime) << fix.name << " in order";
        previousTime = when;
    }

    // NAV from its engagement to the localizer's capture, with no hand-over to a heading on the
    // way: past DK554, the last fix, the runway is the active leg and NAV flies its course.
    std::size_t nav = 0;
    while (nav < rows.size() && rows[nav].lateral != kNav) ++nav;
    std::size_t localizer = nav;
    while (localizer < rows.size() && rows[localizer].lateral != kLocalizerCapture &&
           rows[localizer].lateral != kLocalizer) {
        ++localizer;
    }
    ASSERT_LT(localizer, rows.size()) << "the localizer captured";
    double toRunwaySeconds = 0.0;
    for (std::size_t i = nav; i < localizer; ++i) {
        EXPECT_EQ(rows[i].lateral, kNav) << "at " << rows[i].time << " s, leg " << rows[i].leg;
        if (rows[i].lateral != kNav) break;
        if (rows[i].leg == "EDDK" && i + 1 < rows.size()) toRunwaySeconds += rows[i + 1].time - rows[i].time;
    }
    // APPR pressed a mile past DK554: some 15 s in NAV along the runway's leg.
    EXPECT_GT(toRunwaySeconds, 10.0) << "NAV flew the runway's leg before the localizer";
}

}  // namespace
