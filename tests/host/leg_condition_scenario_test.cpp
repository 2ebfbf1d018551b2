// Scenario conditions that read where a leg of the FMGC's plan lies from the active leg
// ("leg:<name>"), so a check at a fix does not hang on leg numbers that shift when pseudo
// points come and go.
#include <gtest/gtest.h>

#include <string>

#include "fm/fmgc.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"
#include "tests/host/ready_cockpit_scenario_fixture.h"

namespace {

class LegConditionScenarioTest : public ReadyCockpitScenarioTest {
protected:
    int indexOf(const FlightPlan& plan, const std::u16string& name) {
        for (int i = 0; i < plan.getLegCount(); ++i) {
            if (std::u16string(wideFieldView(plan.Legs[i].Name)) == name) return i;
        }
        return -1;
    }
};

TEST_F(LegConditionScenarioTest, ALegReadsItsPlaceFromTheActiveLegAndMinusOneOncePassed) {
    ASSERT_TRUE(runner.run("panel ../data/panels/default.pnl\nworld ../data/navdata\n"
                           "place airport EDDF runway 25C engines running\nload\nframes 2\n"
                           "fmgc plan EDDF 25C UBIDU EGLL\n"))
        << runner.error() << out.str();
    // The tops of climb and descent as the predictions place them, 30 and 250 NM out.
    Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    ASSERT_NE(fmgc, nullptr);
    FlightPlan& plan = *fmgc->getActiveFlightPlan();
    ASSERT_NE(plan.insertPseudoLegAtDistance(33000, 30.0, kPseudoTopOfClimb, u"(T/C)"), kPseudoNotPlaced);
    ASSERT_NE(plan.insertPseudoLegAtDistance(33000, 250.0, kPseudoTopOfDescent, u"(T/D)"), kPseudoNotPlaced);
    // Ahead in the plan's order; the origin behind the active leg.
    ASSERT_TRUE(runner.run("expect leg:UBIDU > 0 and leg:EGLL > leg:UBIDU and leg:EDDF == -1\n"
                           "expect leg:(T/D) > leg:(T/C) and leg:(T/D) < leg:EGLL\n"))
        << runner.error() << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();

    // The active leg reads 0; once the plan goes past UBIDU, UBIDU reads -1.
    const int ubidu = indexOf(plan, u"UBIDU");
    ASSERT_GT(ubidu, 0);
    plan.setActiveLegIndex(ubidu);
    ASSERT_TRUE(runner.run("expect leg:UBIDU == 0\n")) << runner.error();
    plan.setActiveLegIndex(ubidu + 1);
    ASSERT_TRUE(runner.run("expect leg:UBIDU == -1 and leg:EGLL >= 0\n")) << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();

    // A pseudo point gone from the plan once seen reads as passed, as a fix passed does.
    const int tod = indexOf(plan, u"(T/D)");
    ASSERT_GT(tod, 0);
    plan.deleteLeg(tod);
    ASSERT_TRUE(runner.run("expect leg:(T/D) == -1\n")) << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();

    // A name the plan never held reads nothing, and the script stops there with the reason;
    // an unclosed bracket is refused as the line is read.
    EXPECT_FALSE(runner.run("expect leg:LOGAN < 0\n"));
    EXPECT_NE(runner.error().find("no leg LOGAN in the FMGC's plan"), std::string::npos) << runner.error();
    EXPECT_FALSE(runner.run("expect leg:(T/D < 0\n"));
    EXPECT_NE(runner.error().find("without its"), std::string::npos) << runner.error();
}

}  // namespace
