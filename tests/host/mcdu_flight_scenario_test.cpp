// A whole flight typed on the MCDU and flown by the module in the stand-in
// host: scenarios/mcdu-flight.scn, as it runs alone: the crew readies the
// cockpit cold at the gate (battery, the APU with its bleed) and resumes the
// module's pause before the top of descent. The
// route's fixes are passed in order (fly-by turns by their geometry), the
// host's key-event log shows the tuning the MCDU sends, NAV1 follows it to the
// destination's ILS, the aircraft lands in the touchdown zone of 25C and the
// FMS phases run to done. In the descent the PFD shows the deviation from the
// computed path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fm/plan_geodesy.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "tests/host/picture_pixels.h"
#include "tests/host/ready_cockpit_scenario_fixture.h"

namespace {

struct Fix {
    const char* name;
    double lat, lon;
    double withinNm;
};

class McduFlightScenarioTest : public ReadyCockpitScenarioTest {};

TEST_F(McduFlightScenarioTest, AFlightTypedOnTheMcduIsFlownToALandingOnTheEnteredRunway) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/mcdu-flight.scn")) << runner.error() << "\n"
                                                                                   << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    // Stopped on the runway: the FMS phases have run to done.
    Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    ASSERT_NE(fmgc, nullptr);
    EXPECT_EQ(fmgc->getFmsFlightPhase(), 8);
    // A minute after the touchdown the flight's plan is cleared for the next one.
    EXPECT_EQ(fmgc->getActiveFlightPlan()->getLegCount(), 0);
    const std::string text = out.str();
    // The plan typed: the departure, the airway, the arrival joined to it, the approach's runway.
    EXPECT_NE(text.find("fmgc legs: ok: EDDF (1500) (LIM) CD10 DF JOIN (T/C) TOBAK MARUN UVANO (T/D) (LIM) KERAX "
                        "(DECEL) OSDUR REDGO CF25C EDDF END_OF_F-PLN"),
              std::string::npos)
        << text;

    // Closest approach to each fix of the route, from the track, in order.
    // A fly-by turn does not pass over its fix: its arc, tangent to both legs,
    // passes R (1 / cos(turn / 2) - 1) inside it, R the turn radius. At the
    // cruise's 400 kt (R about 6 NM) that is 1.3 NM for MARUN's 69 degrees and
    // 2.2 NM for UVANO's 85. KERAX's 86 degrees come just after the top of
    // descent, flown as fast: above its path the managed descent holds the top
    // of its speed band.
    // The other fixes, with small turns, are passed within 1 NM.
    const std::vector<Fix> fixes = {{"TOBAK", 50.571667, 8.785833, 1.0}, {"MARUN", 50.821167, 8.672000, 1.6},
                                    {"UVANO", 50.942222, 8.924444, 2.6}, {"KERAX", 50.475000, 9.581945, 2.6},
                                    {"OSDUR", 50.136944, 9.080556, 1.0}, {"REDGO", 50.109167, 8.856389, 1.0}};
    std::ifstream csv(output.path() / "mcdu-flight.csv");
    std::string line;
    ASSERT_TRUE(std::getline(csv, line)) << "no track";
    std::vector<double> closest(fixes.size(), 1e9), when(fixes.size(), 0.0);
    while (std::getline(csv, line)) {
        std::istringstream fields(line);
        std::string t, lat, lon;
        std::getline(fields, t, ',');
        std::getline(fields, lat, ',');
        std::getline(fields, lon, ',');
        for (std::size_t k = 0; k < fixes.size(); ++k) {
            float d = 0.0f;
            plan_geodesy::distanceBearing({std::stod(lat), std::stod(lon)}, {fixes[k].lat, fixes[k].lon}, &d, nullptr);
            if (d < closest[k]) closest[k] = d, when[k] = std::stod(t);
        }
    }
    for (std::size_t k = 0; k < fixes.size(); ++k) {
        EXPECT_LT(closest[k], fixes[k].withinNm) << fixes[k].name;
        if (k > 0) {
            EXPECT_GT(when[k], when[k - 1]) << fixes[k].name << " in order";
        }
    }
    for (const char* png : {"mcdu-flight-departure.png", "mcdu-flight-arrival.png", "mcdu-flight-perf-takeoff.png",
                            "mcdu-flight-prog.png", "mcdu-flight-appr.png"}) {
        EXPECT_GT(std::filesystem::file_size(output.path() / png), 10000u) << png;
    }
    // The PFD's magenta deviation circle left of the altitude tape: near the
    // tape's centre on the path at the top of descent, at the tape's foot
    // once the aircraft is well above the path.
    using picture_pixels::Box;
    using picture_pixels::kMagenta;
    constexpr Box kNearCentre{698, 420, 734, 470}, kAtFoot{698, 660, 734, 700};
    const auto atTopOfDescent = output.path() / "mcdu-flight-pfd-top-of-descent.png";
    const auto abovePath = output.path() / "mcdu-flight-pfd-above-path.png";
    EXPECT_GT(picture_pixels::pixelsOf(atTopOfDescent, kMagenta, kNearCentre), 40) << "on the path";
    EXPECT_EQ(picture_pixels::pixelsOf(atTopOfDescent, kMagenta, kAtFoot), 0);
    EXPECT_GT(picture_pixels::pixelsOf(abovePath, kMagenta, kAtFoot), 40) << "above the path";
    EXPECT_EQ(picture_pixels::pixelsOf(abovePath, kMagenta, kNearCentre), 0);
}

}  // namespace
