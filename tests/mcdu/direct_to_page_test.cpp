// The DIR TO page: a direct-to prepared in the temporary plan with its turn
// point and intercept, and built again from where the aircraft is at INSERT.
#include <cmath>

#include "frame/base/geodesy.h"
#include "tests/mcdu/flight_plan_pages_fixture.h"

namespace {

class DirectToPageTest : public FlightPlanPagesTest {
protected:
    void SetUp() override {
        FlightPlanPagesTest::SetUp();
        // Legs of about 12 NM westwards from Frankfurt, short enough for no intermediate points.
        makePlan({{u"W1", 50.03, 8.2}, {u"W2", 50.03, 7.9}, {u"W3", 50.03, 7.6}, {u"W4", 50.03, 7.3},
                  {u"W5", 50.03, 7.0}});
        activate(u"W1");
        placeAircraft(50.03, 8.35, 270.0, 250.0);
    }
    int activeIndex() { return active().getActiveLegIndex(); }
};

TEST_F(DirectToPageTest, ALegThreeAheadBecomesTheTargetBehindTurnPointAndIntercept) {
    showPage(kPageDirectTo);
    EXPECT_EQ(field(kPageDirectTo, 0), u"*[        ]");
    const int w4 = indexOf(active(), u"W4");
    const int line = lineOf(w4);
    ASSERT_GE(line, 1) << "the list starts on L2";
    press(line);
    EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan);
    EXPECT_TRUE(mcdu->hasTemporaryPlan());
    EXPECT_TRUE(mcdu->isDirectToPlan());
    FlightPlan& t = temporary();
    EXPECT_EQ(names(t).rfind("EDDF T-P VI JOIN W4 W5 LFPG", 0), 0u) << names(t);
    const int tp = indexOf(t, u"T-P");
    EXPECT_EQ(t.getActiveLegIndex(), tp + 1) << "the leg after the turn point";
    EXPECT_NEAR(t.Legs[tp].Lat, 50.03, 1e-9);
    EXPECT_NEAR(t.Legs[tp].Lon, 8.35, 1e-9);
    EXPECT_EQ(std::u16string(wideFieldView(t.Legs[tp].Airway)), u"DIRECT");
    EXPECT_NEAR(t.Legs[tp + 1].TurnRadius, Fmgc::computeTurnRadius(static_cast<int>(SimVars::getTrueAirspeedKnots())),
                1e-3);
    EXPECT_EQ(names(active()), "EDDF W1 W2 W3 W4 W5 LFPG END OF F-PLN") << "until INSERT";

    // The aircraft flies on for a while before the pilot inserts.
    placeAircraft(50.03, 8.25, 270.0, 250.0);
    frame = drawFrame();
    press(kMcduFieldCount - 1);
    EXPECT_FALSE(mcdu->hasTemporaryPlan());
    EXPECT_FALSE(mcdu->isDirectToPlan());
    FlightPlan& a = active();
    EXPECT_EQ(names(a).rfind("EDDF T-P VI JOIN W4 W5 LFPG", 0), 0u) << names(a);
    const int turn = indexOf(a, u"T-P");
    EXPECT_NEAR(a.Legs[turn].Lon, 8.25, 1e-9) << "the turn starts where the aircraft is now";
    EXPECT_EQ(a.getActiveLegIndex(), turn + 1);
    EXPECT_EQ(autoflight_->getArmedLateralMode() == AutoflightLogic::kNav ||
                  autoflight_->getLateralMode() == AutoflightLogic::kNav,
              true);
}

TEST_F(DirectToPageTest, InsertOfADirectToWithoutInterceptKeepsThePlansLegs) {
    // W2 a mile to the left, inside the turn: no intercept, only the turn point goes in front of it.
    placeAircraft(50.03 + 1.0 / 60.0, 7.9, 270.0, 250.0);
    showPage(kPageDirectTo);
    press(lineOf(indexOf(active(), u"W2")));
    ASSERT_EQ(names(temporary()).rfind("EDDF T-P W2 W3", 0), 0u) << names(temporary());
    frame = drawFrame();
    press(kMcduFieldCount - 1);
    EXPECT_EQ(names(active()).rfind("EDDF T-P", 0), 0u) << names(active());
    EXPECT_NE(names(active()).find("W2 W3 W4 W5 LFPG"), std::string::npos) << names(active());
}

TEST_F(DirectToPageTest, TypedWaypointsAndTheLastLegs) {
    // A plan waypoint typed on L1 is the plan's leg.
    showPage(kPageDirectTo);
    enter(u"W3", 0);
    EXPECT_EQ(names(temporary()).rfind("EDDF T-P VI JOIN W3 W4", 0), 0u) << names(temporary());
    press(5);   // ERASE
    EXPECT_FALSE(mcdu->isDirectToPlan()) << "an erased direct-to is gone";

    // An ident of the database goes in front of the active leg with a discontinuity behind it.
    showPage(kPageDirectTo);
    enter(u"ABC", 0);
    EXPECT_EQ(names(temporary()).rfind("EDDF T-P VI JOIN ABC F-PLN DISCONTINUITY W1 W2", 0), 0u)
        << names(temporary());
    press(5);

    // The last two legs of the plan are no target.
    showPage(kPageDirectTo);
    mcdu->page(kPageDirectTo).lineValues[3] = active().LegCount - 2;
    mcdu->dispatchLineSelectKey(3);
    EXPECT_EQ(names(temporary()), names(active())) << "only the copy";
    EXPECT_FALSE(mcdu->isDirectToPlan());

    // Without a valid position the page lists nothing.
    mcdu->setTemporaryPlan(0);
    fmgc->positionValid = 0;
    showPage(kPageDirectTo);
    EXPECT_TRUE(drawn(frame, u"W2 ").empty());
}

TEST_F(DirectToPageTest, AnErasedDirectToLeavesALaterRevisionAlone) {
    showPage(kPageDirectTo);
    press(lineOf(indexOf(active(), u"W4")));
    press(5);   // ERASE
    // A later revision's INSERT makes its plan active as it stands.
    fmgc->copyActivePlanToTemporary();
    mcdu->setTemporaryPlan(1);
    temporary().deleteLeg(indexOf(temporary(), u"W5"));
    showPage(kPageFlightPlan);
    press(kMcduFieldCount - 1);
    EXPECT_EQ(names(active()), "EDDF W1 W2 W3 W4 LFPG END OF F-PLN");
}

}  // namespace
