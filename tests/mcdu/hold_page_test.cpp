// The HOLD page: the computed hold it proposes, the pilot's changes, the
// title and the EXIT prompt.
#include "fm/fmgc_inputs.h"
#include "tests/mcdu/flight_plan_pages_fixture.h"

namespace {

// Opens the HOLD page the way the pilot does and checks the hold it builds in the temporary plan,
// which leaves the active plan alone until INSERT. The page proposes a hold from the fix's
// altitude, speed and inbound leg, so constraints go on the active leg before the page is opened.
// Time and distance are tied by the speed: entering one works out the other. Checks on drawn text
// read the last stored frame, so it has to be drawn again after an entry.
constexpr int kInbound = 0, kTurn = 1, kTimeDistance = 2, kRevert = 7, kExit = 11;

class HoldPageTest : public FlightPlanPagesTest {
protected:
    void SetUp() override {
        FlightPlanPagesTest::SetUp();
        // The fixes run from east to west along one parallel, and P1 is made active so that the
        // hold fix P2 still lies ahead.
        makePlan({{u"P1", 50.0, 7.0}, {u"P2", 50.0, 6.5}, {u"P3", 50.0, 6.0}});
        activate(u"P1");
    }
    void TearDown() override {
        // The hook lives outside the fixture. It is cleared here too, because a failed assertion
        // can leave a test before its own reset.
        fmgcInputs().isAnyFacEngaged = nullptr;
        FlightPlanPagesTest::TearDown();
    }
    FlightPlanLeg& fixIn(FlightPlan& plan) { return plan.Legs[indexOf(plan, u"P2")]; }
    // F-PLN, the fix's key, LAT REV's HOLD prompt.
    void openHold() {
        showPage(kPageFlightPlan);
        // The line is looked up and not fixed, because it depends on where F-PLN shows the leg.
        press(lineOf(indexOf(active(), u"P2")));
        ASSERT_EQ(mcdu->currentPage(), kPageLateralRevision);
        press(2);
        ASSERT_EQ(mcdu->currentPage(), kPageHold);
    }
    std::u16string timeDistance() {
        // The composite field: drawn by parts, or joined into the record when both are the same size.
        std::u16string out;
        // Collects the strings with a decimal point on the left of the screen and marks each by
        // its font. "1.5/(L)6.0(s)" is thus a typed time in large type with a computed distance in
        // small type.
        for (const auto& r : frame.find(platform::gfx::RecordOp::string)) {
            const std::u16string t = r.text.text;
            if (t.find(u'.') != std::u16string::npos && r.text.layoutBox.minX < 400) {
                out += t + (r.font.tag == kMcduSmallFont ? u"(s)" : u"(L)");
            }
        }
        return out;
    }
};

TEST_F(HoldPageTest, TheComputedHoldTakesItsTimeFromTheAltitudeAndItsLengthFromTheSpeed) {
    const struct {
        int altitude;
        const char16_t* time;
    } cases[] = {{14000, u"1.0/"}, {14001, u"1.5/"}};
    // The two altitudes stand on either side of the limit: one minute up to and including 14000
    // ft, a minute and a half above it.
    for (const auto& c : cases) {
        // Drops the temporary plan of the pass before, so the hold is built anew from the active
        // leg changed below.
        mcdu->setTemporaryPlan(0);
        FlightPlanLeg& fix = fixIn(active());
        fix.CrossingAltitude = c.altitude;
        fix.SpeedConstraint = 230;
        fix.HasSpeedConstraint = 1;
        openHold();
        EXPECT_TRUE(mcdu->hasTemporaryPlan());
        const FlightPlanLeg& held = fixIn(temporary());
        EXPECT_EQ(held.HoldFix, 1);
        EXPECT_EQ(held.TurnDirection, 2);
        // The inbound course is that of the leg into the fix, cut to whole degrees and not
        // rounded.
        EXPECT_EQ(held.InboundCourse,
                  static_cast<int>(temporary().Legs[indexOf(temporary(), u"P2") - 1].CourseToNext));
        EXPECT_EQ(fixIn(active()).HoldFix, 0) << "the active plan waits for INSERT";
        EXPECT_NE(timeDistance().find(std::u16string(c.time) + u"(L)"), std::u16string::npos) << c.altitude;
        EXPECT_TRUE(shows(u"COMPUTED HOLD AT"));
        EXPECT_EQ(drawn(frame, u"P2").size(), 1u) << "the fix in the title";
        EXPECT_EQ(field(kPageHold, 1), u"R");
        EXPECT_EQ(field(kPageHold, 5), u"~ERASE");
        press(5);
    }
    // Read after ERASE, so it relies on the temporary legs keeping the last pass's values: 230 kt
    // for 90 seconds is 5.75 NM.
    EXPECT_NEAR(fixIn(temporary()).HoldDistance, 230.0 * 90.0 / 3600.0, 1e-4);
    fixIn(active()).CrossingAltitude = 14000;
    openHold();
    EXPECT_NE(timeDistance().find(u"3.8(s)"), std::u16string::npos) << "230 kt for a minute";
    // One line on F-PLN.
    showPage(kPageFlightPlan);
    // The hold is several legs in the plan but must take a single line here.
    EXPECT_EQ(drawn(frame, u"HOLD R").size(), 1u);
}

TEST_F(HoldPageTest, TimeOrDistanceEntries) {
    FlightPlanLeg& fix = fixIn(active());
    fix.SpeedConstraint = 240;
    fix.HasSpeedConstraint = 1;
    openHold();
    const struct {
        const char16_t* entry;
        const char16_t* message;   // null: accepted
        const char16_t* shown;
    } cases[] = {
        {u"1.5", nullptr, u"1.5/(L)6.0(s)"},
        {u"/5", nullptr, u"1.2/(s)5.0(L)"},
        {u"1.5/5", u"NOT ALLOWED", u"1.2/(s)5.0(L)"},
        {u"0", u"ENTRY OUT OF RANGE", u"1.2/(s)5.0(L)"},
        {u"/0", u"ENTRY OUT OF RANGE", u"1.2/(s)5.0(L)"},
        {u"X", u"ENTRY OUT OF RANGE", u"1.2/(s)5.0(L)"},
        {u"99999", u"ENTRY OUT OF RANGE", u"1.2/(s)5.0(L)"},
    };
    // At 240 kt a minute is 4 NM, so 1.5 minutes give 6.0 NM, and 5 NM give 1.25 minutes, shown as
    // 1.2. The refused entries keep that last hold and stay in the scratchpad.
    for (const auto& c : cases) {
        clearMessage();
        enter(c.entry, kTimeDistance);
        frame = drawFrame();
        EXPECT_EQ(message(), c.message ? c.message : u"") << std::string(c.entry, c.entry + 3);
        EXPECT_EQ(timeDistance(), c.shown) << std::string(c.entry, c.entry + 3);
        EXPECT_EQ(scratchpad(), c.message ? c.entry : u"");
    }
    EXPECT_TRUE(shows(u"HOLD AT"));
    EXPECT_FALSE(shows(u"COMPUTED HOLD AT"));
    EXPECT_EQ(field(kPageHold, kRevert), u"COMPUTED~");
    // Back to the computed hold: one minute, 4.0 NM at 240 kt. The time is in large type again and
    // the prompt goes.
    press(kRevert);
    EXPECT_TRUE(shows(u"COMPUTED HOLD AT"));
    EXPECT_EQ(timeDistance(), u"1.0/(L)4.0(s)");
    EXPECT_EQ(field(kPageHold, kRevert), u"");
}

TEST_F(HoldPageTest, CourseAndTurnEntriesRebuildTheHold) {
    openHold();
    clearMessage();
    // A course above 360 is left in the scratchpad without a message, unlike a bad turn or time.
    enter(u"400", kInbound);
    EXPECT_EQ(scratchpad(), u"400") << "ignored";
    EXPECT_EQ(message(), u"");
    enter(u"090", kInbound);
    EXPECT_EQ(fixIn(temporary()).InboundCourse, 90);
    EXPECT_EQ(field(kPageHold, kInbound), u"90\u00B0");
    enter(u"X", kTurn);
    EXPECT_EQ(message(), u"ENTRY OUT OF RANGE");
    clearMessage();
    enter(u"L", kTurn);
    EXPECT_EQ(fixIn(temporary()).TurnDirection, 1);
    // The turn is also kept on the racetrack's legs behind the fix, so changing it on the fix
    // alone would leave the old pattern to be flown.
    const int hold = indexOf(temporary(), u"P2");
    EXPECT_EQ(temporary().Legs[hold + 1].TurnDirection, 1) << "the racetrack turns left now";
    EXPECT_EQ(field(kPageHold, kTurn), u"L");
    EXPECT_EQ(mcdu->page(kPageHold).dataColour[kTurn], kMcduYellow);
}

TEST_F(HoldPageTest, WithoutSpeedsTheHoldIsFlownAtTheRacetracksFloor) {
    // No speed constraint and no flight augmentation computer to give green dot.
    fmgcInputs().isAnyFacEngaged = [] { return false; };
    fixIn(active()).SpeedConstraint = kNoConstraint;
    openHold();
    // With no speed to go by, 150 kt is used: 2.5 NM in a minute, and 120 seconds for the 5 NM
    // entered next.
    EXPECT_NEAR(fixIn(temporary()).HoldDistance, 150.0 / 60.0, 1e-4);
    enter(u"/5", kTimeDistance);
    EXPECT_NEAR(fixIn(temporary()).HoldTime, 5.0 / 150.0 * 3600.0, 0.01);
    fmgcInputs().isAnyFacEngaged = nullptr;
    // Nor below it with a constraint.
    fixIn(temporary()).SpeedConstraint = 120;
    enter(u"1", kTimeDistance);
    EXPECT_NEAR(fixIn(temporary()).HoldDistance, 2.5, 1e-4);
}

TEST_F(HoldPageTest, ExitIsOfferedWhileTheHoldIsAhead) {
    openHold();
    // The same key is INSERT while a temporary plan exists and EXIT afterwards, so the hold has to
    // be in the active plan first.
    press(11);   // INSERT*
    ASSERT_FALSE(mcdu->hasTemporaryPlan());
    const int fix = indexOf(active(), u"P2");
    fmgc->nextLegIsHold = 1;
    // Up to four legs past the fix still belong to the hold; at the fifth it is behind and the
    // prompt goes.
    for (int ahead : {1, 4, 5}) {
        active().setActiveLegIndex(fix + ahead);
        // The page is opened directly here and not through LAT REV, so the leg it revises has to
        // be set by hand.
        mcdu->setRevisionLegIndex(fix);
        showPage(kPageHold);
        const bool offered = ahead <= 4;
        EXPECT_EQ(field(kPageHold, kExit), offered ? u"EXIT ~" : u"") << ahead;
        EXPECT_EQ(field(kPageHold, 5), u"< RETURN");
    }
    active().setActiveLegIndex(fix + 2);
    frame = drawFrame();
    // The key toggles: the first press arms the exit and takes the mark off the prompt, the second
    // disarms it.
    press(kExit);
    EXPECT_EQ(fmgc->isHoldExitArmed(), 1);
    EXPECT_EQ(field(kPageHold, kExit), u"EXIT");
    press(kExit);
    EXPECT_EQ(fmgc->isHoldExitArmed(), 0);
    // The active leg is still within the hold, so it is this flag alone that removes the prompt.
    fmgc->nextLegIsHold = 0;
    frame = drawFrame();
    EXPECT_EQ(field(kPageHold, kExit), u"");
}

}  // namespace
