// The F-PLN page as the pilot sees it: the list with its columns and colours,
// the destination line, CLR on legs and holds, the overfly mark, the ND's
// PLAN centre, and INSERT* and ERASE of a temporary plan.
#include "tests/mcdu/flight_plan_pages_fixture.h"

namespace {

using flight_plan_pages::Fix;

// Tests on the plan EDDF P1 P2 P3 LFPG with P2 active, so the list starts at P1 as the FROM
// waypoint. They change legs or MCDU state directly, draw a frame, and then check both the drawn
// strings and the page's record. A change made without a key press needs its own drawFrame()
// before lineOf() or a check of the frame can see it.
class FlightPlanPageTest : public FlightPlanPagesTest {
protected:
    void SetUp() override {
        FlightPlanPagesTest::SetUp();
        makePlan({{u"P1", 50.0, 7.0}, {u"P2", 50.0, 6.5}, {u"P3", 50.0, 6.0}});
        activate(u"P2");
        // Looked up by name once the plan is computed. The indices hold only as long as no leg
        // before them is added or removed.
        p1 = indexOf(active(), u"P1");
        p2 = indexOf(active(), u"P2");
        p3 = indexOf(active(), u"P3");
    }
    int p1 = -1, p2 = -1, p3 = -1;
    // For strings expected exactly once. When the count is wrong it records a failure and returns
    // an empty record if there is none, so the test goes on without reading past the list.
    platform::gfx::DrawRecord only(std::u16string_view text) {
        const platform::gfx::RecordList found = drawn(frame, text);
        EXPECT_EQ(found.size(), 1u) << std::string(text.begin(), text.end());
        return found.empty() ? platform::gfx::DrawRecord{} : found[0];
    }
};

TEST_F(FlightPlanPageTest, AFreshPlanListsOriginDiscontinuityDestinationAndEnd) {
    FlightPlan& plan = active();
    // Replaces the legs made in SetUp() inside the same plan object: the reference stays good, but
    // p1 to p3 mean nothing in this test.
    plan.createNew(u"EDDF", 1, GeoPosition{50.0333, 8.5705, 364}, u"LFPG", 2, GeoPosition{49.0097, 2.5478, 392});
    plan.DepartureRunway.ID = 7;
    // The runway is drawn right behind the airport's name, which gives "EDDF25C". LFPG has no
    // runway, so its list line and the DEST line show the same text.
    copyWideField(plan.DepartureRunway.Ident, u"25C");
    showPage(kPageFlightPlan);
    EXPECT_EQ(only(u"EDDF25C").brush.tag, kMcduGreen) << "not the TO waypoint";
    EXPECT_EQ(drawn(frame, u"- - - - - - - - - - F-PLN DISCONTINUITY - - - - - - - - - -").size(), 1u);
    EXPECT_EQ(drawn(frame, u"LFPG").size(), 2u) << "without an arrival runway, on the list and the DEST line";
    EXPECT_EQ(drawn(frame, u"- - - - - - - - - - END OF F-PLN - - - - - - - - - -").size(), 1u);
    EXPECT_EQ(drawn(frame, u"--- /").size(), 2u) << "departure and arrival have no speed";
    EXPECT_TRUE(shows(u"FROM"));
    EXPECT_TRUE(shows(u"TIME"));
    EXPECT_TRUE(shows(u"SPD/ALT"));
    EXPECT_EQ(field(kPageFlightPlan, 5), u"LFPG") << "the DEST line";
    EXPECT_TRUE(shows(u"DEST"));
    EXPECT_TRUE(drawn(frame, u"NM").empty());
    EXPECT_TRUE(drawn(frame, u"BRG").empty());
    EXPECT_EQ(drawn(frame, u"0NM").size(), 0u) << "no distance next to a discontinuity";
}

TEST_F(FlightPlanPageTest, AltitudesAboveTheTransitionAltitudeAreFlightLevels) {
    fmgc->setTransitionAltitude(18000);
    // The transition altitude itself is still shown in feet, with five digits; only above it do
    // flight levels begin. They go to the nearest five: 18010 ft is 180.1 and gives FL180, 18260
    // ft is 182.6 and gives FL185.
    const struct {
        int feet;
        const char16_t* shown;
    } cases[] = {{18000, u"18000"}, {18010, u"FL180"}, {18260, u"FL185"}, {5000, u"05000"}};
    for (const auto& c : cases) {
        active().Legs[p2].CrossingAltitude = c.feet;
        showPage(kPageFlightPlan);
        EXPECT_EQ(drawn(frame, c.shown).size(), 1u) << c.feet;
    }
    // The loop leaves a prediction of 5000 ft behind, so 08000 can only come from the constraint.
    active().Legs[p2].AltitudeConstraintType = kAltitudeConstraintMax;
    active().Legs[p2].AltitudeConstraint = 8000;
    frame = drawFrame();
    EXPECT_EQ(only(u"08000").brush.tag, kMcduMagenta) << "a constraint, not the prediction";
}

TEST_F(FlightPlanPageTest, ColumnsLabelsAndTheLiveDistance) {
    FlightPlan& plan = active();
    // 5100 seconds after take-off, shown as 0125 while no take-off time is known. Once it is
    // 36000, the sum of 41100 seconds gives 11:25.
    plan.Legs[p2].PredictedTime = 3600 + 25 * 60;
    plan.Legs[p2].SpeedConstraint = 250;
    plan.Legs[p2].HasSpeedConstraint = 1;
    plan.Legs[p3].PredictedMach = 0.78f;
    copyWideField(plan.Legs[p1].Airway, u"A1");
    fmgc->distanceToNextWaypoint = 12.4f;
    showPage(kPageFlightPlan);
    // The list starts at the FROM waypoint, P1; P2 is the TO waypoint.
    EXPECT_EQ(mcdu->page(kPageFlightPlan).lineValues[0], p1);
    EXPECT_EQ(only(u"P2 ").brush.tag, kMcduMainFontColour);
    EXPECT_EQ(only(u"P3 ").brush.tag, kMcduGreen);
    EXPECT_EQ(only(u"0125").font.tag, kMcduSmallFont);
    EXPECT_EQ(only(u"250 /").brush.tag, kMcduMagenta);
    // A Mach number has a blank in place of its leading zero.
    EXPECT_EQ(drawn(frame, u" .78 /").size(), 1u);
    EXPECT_EQ(std::u16string(wideFieldView(mcdu->page(kPageFlightPlan).labels[1])), u"A1");
    EXPECT_EQ(drawn(frame, u"12NM").size(), 1u) << "the live distance to the TO waypoint";
    EXPECT_EQ(drawn(frame, u"BRG" + std::u16string(u"")).size(), 0u);
    // The labels BRG and TRK are followed by figures that depend on the geometry, so just the
    // start of each string is compared.
    bool bearing = false, track = false;
    for (const auto& r : frame.find(platform::gfx::RecordOp::string)) {
        const std::u16string t = r.text.text;
        bearing |= t.rfind(u"BRG", 0) == 0;
        track |= t.rfind(u"TRK", 0) == 0;
    }
    EXPECT_TRUE(bearing && track);
    fmgc->takeoffTime = 10 * 3600;
    frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"11:25").size(), 1u) << "clock time from the take-off time";
    EXPECT_TRUE(shows(u"UTC"));
}

TEST_F(FlightPlanPageTest, ClrIsRefusedOnTheEndsAndOnTheActiveLegInNav) {
    const int count = active().LegCount;
    autoflight_->setLateralMode(AutoflightLogic::kNav);
    mcdu->page(kPageFlightPlan).scrollOffset = 0;
    showPage(kPageFlightPlan);
    const struct {
        int leg;
        const char* what;
        const char16_t* activeLeg;
    } refused[] = {{0, "departure", u"P1"}, {p2, "active in NAV", u"P2"}};
    // Each round activates a leg that brings the refused one into the list. With P1 active the
    // list starts at the departure, leg 0; with P2 active it starts at P1 and P2 is on the second
    // line.
    for (const auto& c : refused) {
        activate(c.activeLeg);
        mcdu->page(kPageFlightPlan).scrollOffset = 0;
        frame = drawFrame();
        mcdu->pressClr(0);
        // Without CLR in the scratchpad the line key would open a revision page, and the checks
        // below would say nothing about deleting.
        ASSERT_TRUE(mcdu->clrShown());
        press(lineOf(c.leg));
        EXPECT_EQ(message(), u"NOT ALLOWED") << c.what;
        EXPECT_EQ(active().LegCount, count) << c.what;
        clearMessage();
        // clearMessage() has used one CLR press for the message alone; this one deals with CLR
        // itself before the next round.
        mcdu->pressClr(0);
    }
    mcdu->pressClr(0);
    press(kMcduRowCount - 1);   // the DEST line
    EXPECT_EQ(message(), u"NOT ALLOWED") << "arrival";
    clearMessage();
    mcdu->pressClr(0);

    // Out of NAV the active leg goes; any other leg always.
    autoflight_->setLateralMode(AutoflightLogic::kHeading);
    frame = drawFrame();
    mcdu->pressClr(0);
    press(lineOf(p2));
    EXPECT_EQ(names(active()), "EDDF P1 P3 LFPG END OF F-PLN");
    EXPECT_FALSE(mcdu->clrShown());
}

TEST_F(FlightPlanPageTest, AHoldIsOneLineAndClrTakesTheHoldOrTheFixWithIt) {
    FlightPlan& plan = active();
    // Names the slot p2 of the plan, so the hold's data is filled in before insertHold() changes
    // the legs.
    FlightPlanLeg& fix = plan.Legs[p2];
    fix.InboundCourse = 270;
    fix.TurnDirection = 1;
    fix.HoldTime = 60.0f;
    ASSERT_EQ(plan.insertHold(p2), 1);
    plan.computeFlightPlan(1);
    const std::string withHold = names(plan);
    showPage(kPageFlightPlan);
    // The hold consists of several legs behind the fix, but the page folds them into one line.
    // That line carries leg p2 + 3, and the names of the inner legs must not be drawn.
    EXPECT_EQ(drawn(frame, u"HOLD L").size(), 1u);
    EXPECT_TRUE(drawn(frame, u"VI1 ").empty());
    EXPECT_TRUE(drawn(frame, u"(HOLD) ").empty());
    const int holdLine = lineOf(p2 + 3);
    ASSERT_GE(holdLine, 0);

    // The HOLD line opens the HOLD page on its fix.
    press(holdLine);
    EXPECT_EQ(mcdu->currentPage(), kPageHold);
    // The key hands on the fix and not the leg p2 + 3 that the line stands for, as the hold's data
    // belongs to the fix.
    EXPECT_EQ(mcdu->revisionLegIndex(), p2);
    // Goes back to the active plan, because the deletions below are checked there.
    mcdu->setTemporaryPlan(0);
    showPage(kPageFlightPlan);

    mcdu->pressClr(0);
    press(holdLine);
    EXPECT_EQ(names(plan), "EDDF P1 P2 P3 LFPG END OF F-PLN") << withHold;
    p2 = indexOf(plan, u"P2");
    // Deleting the hold also has to take its marks off the fix, or the fix would still count as
    // one with a hold.
    EXPECT_EQ(plan.Legs[p2].HoldFix, 0);
    EXPECT_EQ(plan.Legs[p2].Airway[0], 0);

    // CLR on the hold's last line, the fix's name again, takes the hold too.
    ASSERT_EQ(plan.insertHold(p2), 1);
    frame = drawFrame();
    mcdu->pressClr(0);
    press(lineOf(p2 + 6));
    EXPECT_EQ(names(plan), "EDDF P1 P2 P3 LFPG END OF F-PLN");

    ASSERT_EQ(plan.insertHold(p2), 1);
    frame = drawFrame();
    mcdu->pressClr(0);
    // CLR on the fix's first line removes the fix and the hold's legs together; on the two hold
    // lines above, the fix stayed.
    press(lineOf(p2));
    EXPECT_EQ(names(plan), "EDDF P1 P3 LFPG END OF F-PLN") << "the fix with its hold";
}

TEST_F(FlightPlanPageTest, TheOverflyMarkAndThePlanCentreLeg) {
    showPage(kPageFlightPlan);
    mcdu->typeCharacter(McduDisplay::kOverflyMark);
    press(lineOf(p3));
    EXPECT_EQ(active().Legs[p3].Overfly, 1);
    // The mark comes behind the name and a blank. This is why other tests look for "P2 " and "P3 "
    // with the blank.
    EXPECT_EQ(drawn(frame, u"P3 \u0394").size(), 1u);
    EXPECT_EQ(scratchpad(), u"");
    // The list starts at P1 (index 1): PLAN mode centres on the leg after it.
    EXPECT_EQ(sharedData().getInt(kSlotPlanCentreLeg), p2);
    // Moves the list on by one leg, so it starts at P2 and the centre becomes P3. The slot is read
    // after a new frame.
    mcdu->pressUpArrow();
    frame = drawFrame();
    EXPECT_EQ(sharedData().getInt(kSlotPlanCentreLeg), p3);
}

TEST_F(FlightPlanPageTest, TheTemporaryPlanIsYellowUntilInsertOrErase) {
    fmgc->copyActivePlanToTemporary();
    mcdu->setTemporaryPlan(1);
    // Makes the two plans differ, so the names show which one survived: P3 is still there after
    // ERASE and gone after INSERT*.
    temporary().deleteLeg(p3);
    showPage(kPageFlightPlan);
    EXPECT_EQ(only(u"TMPY").brush.tag, kMcduYellow);
    EXPECT_EQ(only(u"P2 ").brush.tag, kMcduYellow);
    EXPECT_EQ(field(kPageFlightPlan, 5), u"~ERASE");
    EXPECT_EQ(field(kPageFlightPlan, 11), u"INSERT*");
    press(5);
    EXPECT_FALSE(mcdu->hasTemporaryPlan());
    EXPECT_EQ(names(active()), "EDDF P1 P2 P3 LFPG END OF F-PLN") << "ERASE keeps the active plan";
    EXPECT_TRUE(drawn(frame, u"TMPY").empty());

    fmgc->copyActivePlanToTemporary();
    mcdu->setTemporaryPlan(1);
    temporary().deleteLeg(p3);
    frame = drawFrame();
    press(11);
    EXPECT_FALSE(mcdu->hasTemporaryPlan());
    EXPECT_EQ(names(active()), "EDDF P1 P2 LFPG END OF F-PLN");
    EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan);
}

TEST_F(FlightPlanPageTest, TheKeysOpenTheRevisionPagesOnTheirLeg) {
    showPage(kPageFlightPlan);
    press(lineOf(p2));
    EXPECT_EQ(mcdu->currentPage(), kPageLateralRevision);
    EXPECT_EQ(mcdu->revisionLegIndex(), p2);
    EXPECT_EQ(mcdu->returnPage(), kPageFlightPlan);
    // The key before has left the F-PLN page, and lineOf() reads the page shown, so each key
    // starts from a fresh F-PLN.
    showPage(kPageFlightPlan);
    // The right key of a line is its left key plus the number of rows; the left one opens the
    // lateral revision, the right one the vertical.
    press(lineOf(p3) + kMcduRowCount);
    EXPECT_EQ(mcdu->currentPage(), kPageVerticalRevision);
    EXPECT_EQ(mcdu->revisionLegIndex(), p3);
    showPage(kPageFlightPlan);
    press(kMcduFieldCount - 1);   // R6 of the DEST line
    // The DEST line stands for the arrival wherever the list is scrolled to.
    EXPECT_EQ(mcdu->revisionLegIndex(), active().getArrivalIndex());
}

}  // namespace

namespace {

TEST_F(FlightPlanPagesTest, AnImportedPlanFillsInitAOnInsertAndErasesToDataIndex) {
    makePlan({{u"P1", 50.0, 7.0}});
    fmgc->copyActivePlanToTemporary();
    mcdu->setTemporaryPlan(1);
    // The mark is what changes the outcome of the keys: ERASE goes to DATA INDEX, where an
    // ordinary temporary plan stays on F-PLN, and INSERT* also fills INIT A.
    mcdu->setImportedPlan(1);
    showPage(kPageFlightPlan);
    press(5);   // ERASE
    EXPECT_EQ(mcdu->currentPage(), kPageDataIndex);
    EXPECT_FALSE(mcdu->isImportedPlan());

    fmgc->copyActivePlanToTemporary();
    mcdu->setTemporaryPlan(1);
    mcdu->setImportedPlan(1);
    showPage(kPageFlightPlan);
    press(11);   // INSERT*
    EXPECT_EQ(field(kPageInitA, 6), u"EDDF/LFPG");
    EXPECT_EQ(mcdu->page(kPageInitA).entered[6], 1);
    EXPECT_NEAR(mcdu->initialLatitude(), 50.0333, 1e-9);
    // The list starts at the FROM waypoint, one before the active leg: with leg 1 active that is
    // leg 0, the departure.
    EXPECT_EQ(fmgc->getDisplayFirstLegIndex(), active().getActiveLegIndex() - 1);
    EXPECT_FALSE(mcdu->isImportedPlan());
    EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan);
}

}  // namespace
