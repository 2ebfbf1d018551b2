// The navigation display in the stand-in host with the FMGC's plan of real
// waypoints out of Frankfurt: the ROSE VOR receiver block, the plan and the
// scripted traffic in ARC, the plan north up in PLAN with the aircraft where
// it stands from the plan's centre, as the scenario's own text checks and the
// pictures it takes show them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/traffic.h"
#include "tests/host/database_scenario_fixture.h"
#include "tests/host/picture_pixels.h"

namespace {

class NdPlansTrafficScenarioTest : public DatabaseScenarioTest {
protected:
    void SetUp() override {
        DatabaseScenarioTest::SetUp();
        traffic.attach(sim);
        runner.setTraffic(&traffic);
    }
    host::Traffic traffic;
};

using picture_pixels::kAmber;
using picture_pixels::kCyan;
using picture_pixels::kGreen;
using picture_pixels::kMagenta;
using picture_pixels::kWhite;
using picture_pixels::kYellow;
using picture_pixels::pixelsOf;

TEST_F(NdPlansTrafficScenarioTest, ThePicturesShowTheBlockThePlanAndTheTraffic) {
    ASSERT_TRUE(runner.runFile(VELTRA_SOURCE_DIR "/scenarios/nd-plans-traffic.scn")) << runner.error() << "\n"
                                                                                    << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();

    // ROSE VOR: the receiver line, course and ident top right, the frequency,
    // course and ident in the course pointer's colour; no plan.
    const auto rose = folder.path() / "nd-rose-vor-navaids.png";
    EXPECT_GT(pixelsOf(rose, kMagenta, {840, 15, 1010, 140}), 400) << "frequency, course and ident";
    EXPECT_GT(pixelsOf(rose, kWhite, {690, 15, 800, 100}), 150) << "VOR1 and CRS";
    EXPECT_EQ(pixelsOf(rose, kGreen, {150, 260, 870, 880}), 0) << "no route in ROSE VOR";

    // ARC: the route ahead, the danger square and the near circle near the aircraft.
    const auto arc = folder.path() / "nd-arc-plan-traffic.png";
    EXPECT_GT(pixelsOf(arc, kGreen, {150, 500, 870, 980}), 600) << "the route";
    EXPECT_GT(pixelsOf(arc, kAmber, {380, 650, 640, 850}), 400) << "the danger traffic";
    EXPECT_GT(pixelsOf(arc, kCyan, {380, 650, 640, 780}), 400) << "the near traffic";

    // PLAN: the whole route about the departure, north up.
    const auto plan = folder.path() / "nd-plan.png";
    EXPECT_GT(pixelsOf(plan, kGreen, {172, 200, 852, 880}), 1200) << "the route";
    EXPECT_EQ(pixelsOf(plan, kAmber, {172, 200, 852, 880}), 0) << "no traffic in PLAN";

    // PLAN about TAU at 80 NM (40 NM to the rose's 340 units): the aircraft at
    // the threshold of 25C is 20.5 NM away on a bearing of 127 degrees, so its
    // yellow symbol stands about (651, 644), not at the centre (512, 540).
    const auto tau = folder.path() / "nd-plan-tau.png";
    EXPECT_GT(pixelsOf(tau, kYellow, {621, 614, 681, 674}), 40) << "the aircraft south-east of TAU";
    EXPECT_EQ(pixelsOf(tau, kYellow, {472, 500, 552, 580}), 0) << "nothing of it at the plan's centre";
    // At 20 NM it lies 700 units from the centre, beyond the rose's edge.
    const auto close = folder.path() / "nd-plan-tau-close.png";
    EXPECT_EQ(pixelsOf(close, kYellow, {0, 0, 1024, 1024}), 0) << "the aircraft off the map";
}

}  // namespace
