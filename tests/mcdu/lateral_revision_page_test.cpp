// The LAT REV page: its prompts by the leg's place, VIA/GO TO over the
// database's airways, NEXT WPT in its forms and NEW DEST, all into the
// temporary plan.
#include "tests/mcdu/flight_plan_pages_fixture.h"

namespace {

// Opens LAT REV at a named leg, types an entry at one of its keys and compares the temporary
// plan's leg names with the expected route. The active plan is EDDF, P1, ONE and LFPG with P1
// active, and entries must leave it unchanged. revise() drops any temporary plan first, so an
// entry that follows it starts from the active plan again. Accepted airway and next waypoint
// entries go back to F-PLN, so the page has to be opened again before another is typed.
class LateralRevisionPageTest : public FlightPlanPagesTest {
protected:
    void SetUp() override {
        FlightPlanPagesTest::SetUp();
        makePlan({{u"P1", 50.0, 7.0}, {u"ONE", 50.5, 8.0}});
        activate(u"P1");
    }
    // LAT REV at the leg of that name, opened with the leg's F-PLN key.
    void revise(std::u16string_view name) {
        clearMessage();
        // Comes before F-PLN is shown, because the line is looked up by the leg's index in the
        // active plan and a temporary plan on the page could have other legs there.
        mcdu->setTemporaryPlan(0);
        mcdu->clearScratchpad();
        showPage(kPageFlightPlan);
        const int line = lineOf(indexOf(active(), name));
        // A leg that is not on the page has no line, and pressing a negative key would mean
        // nothing.
        ASSERT_GE(line, 0) << std::string(name.begin(), name.end());
        press(line);
        ASSERT_EQ(mcdu->currentPage(), kPageLateralRevision);
    }
    // A field without a handler ignores its key even when it shows text, so this is asked
    // separately from what is drawn.
    bool hasHandler(int field) { return mcdu->page(kPageLateralRevision).handlers[field] != nullptr; }
};

TEST_F(LateralRevisionPageTest, ThePromptsFollowTheLegsPlace) {
    revise(u"EDDF");
    EXPECT_EQ(field(kPageLateralRevision, 0), u"< DEPARTURE");
    // Of the right-hand keys, 7 is VIA/GO TO, 8 is NEXT WPT and 9 is NEW DEST.
    EXPECT_TRUE(hasHandler(8) && hasHandler(9)) << "NEXT WPT and NEW DEST";
    EXPECT_FALSE(hasHandler(7)) << "no VIA/GO TO";
    EXPECT_TRUE(shows(u"LAT REV FROM"));
    EXPECT_TRUE(shows(u"EDDF"));

    revise(u"LFPG");
    EXPECT_EQ(field(kPageLateralRevision, 6), u"ARRIVAL >");
    EXPECT_TRUE(hasHandler(6) && hasHandler(8));
    EXPECT_FALSE(hasHandler(7) || hasHandler(9)) << "no VIA/GO TO, no NEW DEST";
    press(6);
    EXPECT_EQ(mcdu->currentPage(), kPageArrival);

    // With ONE active, P1 becomes the waypoint the aircraft is coming from, which can no longer be
    // revised.
    activate(u"ONE");
    revise(u"P1");   // the FROM waypoint
    EXPECT_TRUE(onRecord(u"OFFSET"));
    EXPECT_EQ(field(kPageLateralRevision, 2), u"< HOLD");
    // Covers both columns except the bottom keys 5 and 11. HOLD is still drawn, but pressing it
    // below must leave the page where it is.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(hasHandler(i) || hasHandler(i + 6)) << i;
    press(2);
    EXPECT_EQ(mcdu->currentPage(), kPageLateralRevision);

    revise(u"ONE");
    EXPECT_TRUE(hasHandler(2) && hasHandler(7) && hasHandler(8) && hasHandler(9));
    EXPECT_EQ(field(kPageLateralRevision, 7), u"[    ]/[    ]");
    // Degrees and decimal minutes: a latitude of 50.5 reads 50 degrees 30.00.
    EXPECT_TRUE(drawn(frame, u"50\u00B030.00N/008\u00B000.00E").size() == 1u) << "the leg's position";
    press(2);
    EXPECT_EQ(mcdu->currentPage(), kPageHold);
}

TEST_F(LateralRevisionPageTest, AnAirwayGoesInFromTheLegToALaterWaypoint) {
    // P1 - P3 on the first segment of A1.
    revise(u"P1");
    // Only the airway and its end are typed; P2 comes in because it lies on A1 between the two.
    enter(u"A1/P3", 7);
    EXPECT_TRUE(mcdu->hasTemporaryPlan());
    EXPECT_EQ(names(temporary()), "EDDF P1 P2 P3 ONE LFPG END OF F-PLN");
    // A leg carries the airway flown from it to the next one. P1 and P2 therefore have A1, and P3,
    // where the airway is left, has none.
    EXPECT_EQ(std::u16string(wideFieldView(temporary().Legs[indexOf(temporary(), u"P1")].Airway)), u"A1");
    EXPECT_EQ(std::u16string(wideFieldView(temporary().Legs[indexOf(temporary(), u"P2")].Airway)), u"A1");
    EXPECT_EQ(temporary().Legs[indexOf(temporary(), u"P3")].Airway[0], 0) << "the last leg carries none";
    EXPECT_EQ(temporary().Legs[indexOf(temporary(), u"P3")].Type, kLegIntersection);
    EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan);
    EXPECT_EQ(names(active()), "EDDF P1 ONE LFPG END OF F-PLN") << "the active plan waits for INSERT";
    EXPECT_EQ(scratchpad(), u"");
}

TEST_F(LateralRevisionPageTest, AirwayEntriesThatDoNotFit) {
    const struct {
        const char16_t* entry;
        const char16_t* message;
    } cases[] = {
        {u"A1/P5", u"FORMAT ERROR"},        // the second segment
        {u"A9/P3", u"NOT IN DATA BASE"},    // no such airway
        {u"A1/ONE", u"AWY/WPT MISMATCH"},   // not on the airway
        {u"A1'/P3", u"NOT IN DATA BASE"},
    };
    for (const auto& c : cases) {
        revise(u"P1");
        enter(c.entry, 7);
        EXPECT_EQ(message(), c.message) << std::string(c.entry, c.entry + 6);
        // An entry with both parts starts the temporary plan before it is looked up, so a refusal
        // leaves an unchanged copy. The incomplete entry below starts none.
        EXPECT_EQ(names(temporary()), "EDDF P1 ONE LFPG END OF F-PLN");
    }
    // A missing part: the entry stays for the pilot to mend, nothing starts.
    revise(u"P1");
    enter(u"A1/", 7);
    EXPECT_EQ(message(), u"FORMAT ERROR");
    EXPECT_EQ(scratchpad(), u"A1/");
    EXPECT_FALSE(mcdu->hasTemporaryPlan());
}

TEST_F(LateralRevisionPageTest, AToWaypointBehindIsNotAllowedAndTheMcduStaysInTmpy) {
    FlightPlan& plan = active();
    // Made from P1's leg with a new name and longitude, so it stays on the same parallel. It goes
    // in at ONE's index, which puts it between P1 and ONE, and the plan is computed again for the
    // new geometry.
    FlightPlanLeg p3 = plan.Legs[indexOf(plan, u"P1")];
    copyWideField(p3.Name, u"P3");
    p3.Lon = 6.0;
    plan.insertLeg(indexOf(plan, u"ONE"), &p3);
    plan.computeFlightPlan(1);
    revise(u"P3");
    // P1 is on the airway, so the names are good; it is refused because it comes before P3 in the
    // plan.
    enter(u"A1/P1", 7);
    EXPECT_EQ(message(), u"NOT ALLOWED");
    EXPECT_TRUE(mcdu->hasTemporaryPlan());
    EXPECT_EQ(names(temporary()), names(active())) << "an unchanged copy";
    frame = drawFrame();
    mcdu->setCurrentPage(kPageFlightPlan);
    frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"TMPY").size(), 1u);
}

TEST_F(LateralRevisionPageTest, NextWaypointInItsForms) {
    revise(u"P1");
    enter(u"ABC", 8);
    EXPECT_EQ(names(temporary()), "EDDF P1 ABC ONE LFPG END OF F-PLN");
    EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan);

    revise(u"P1");
    // A place, a bearing and a distance make a new point. It is named after the place with a
    // number added, so it cannot be taken for ABC itself.
    enter(u"ABC/090/10", 8);
    EXPECT_EQ(names(temporary()), "EDDF P1 ABC01 ONE LFPG END OF F-PLN");

    // Two radials: from P1 north-west and from P3 north-east, meeting north of P2.
    revise(u"P1");
    enter(u"P1/315/P3/045", 8);
    const int x = indexOf(temporary(), u"P1-P3");
    // Stops the test here when the point is missing, because the index is used on the legs below.
    ASSERT_GT(x, 0) << names(temporary()) << " " << std::string(message().begin(), message().end());
    EXPECT_GT(temporary().Legs[x].Lat, 50.0);
    // P1 and P3 are at longitudes 7.0 and 6.0 and the radials mirror each other, so they cross
    // about halfway, at 6.5.
    EXPECT_NEAR(temporary().Legs[x].Lon, 6.5, 0.05);

    revise(u"P1");
    // P1 is the eastern fix. Its radial runs north-east and that of P3 south-east, so they lie on
    // different sides of the parallel.
    enter(u"P1/045/P3/135", 8);
    EXPECT_EQ(message(), u"NOT ALLOWED") << "radials that never meet";
    revise(u"P1");
    enter(u"P1/X/P3/135", 8);
    EXPECT_EQ(message(), u"FORMAT ERROR");
}

TEST_F(LateralRevisionPageTest, ANewDestination) {
    revise(u"ONE");   // the leg just before the arrival
    enter(u"EDDM", 9);
    // Nothing joins ONE to the new airport, so a discontinuity stands between them, and LFPG is
    // gone.
    EXPECT_EQ(names(temporary()), "EDDF P1 ONE F-PLN DISCONTINUITY EDDM END OF F-PLN");
    EXPECT_EQ(temporary().getArrivalIndex(), indexOf(temporary(), u"EDDM"));
    // A runway ID of -1 means none is chosen; one of the old airport must not stay with the new
    // one.
    EXPECT_EQ(temporary().ArrivalRunway.ID, -1);
    EXPECT_EQ(temporary().Legs[temporary().getArrivalIndex()].Alt, 1487);

    revise(u"EDDF");
    enter(u"EDDM", 9);
    EXPECT_EQ(names(temporary()), "EDDF F-PLN DISCONTINUITY EDDM END OF F-PLN") << "the legs between go";

    revise(u"EDDF");
    // A refused destination leaves the page open, so the second text can be typed without revising
    // again.
    for (const char16_t* bad : {u"XXXX", u"ED'M"}) {
        enter(bad, 9);
        EXPECT_EQ(message(), u"NOT IN DATA BASE");
        clearMessage();
    }
}

}  // namespace
