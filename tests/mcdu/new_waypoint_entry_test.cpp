// Typed waypoints: the entry forms, the ident look-up with DUPLICATE NAMES
// and the built points' names, through the F-PLN page's new-waypoint key.
#include <cmath>

#include "frame/base/geodesy.h"
#include "frame/base/sim_vars_getters.h"
#include "tests/mcdu/flight_plan_pages_fixture.h"

namespace {

using flight_plan_pages::Fix;

// Tests share a plan with P1 and P2 on latitude 50, and an accepted entry is inserted in front of
// P2. The names are therefore looked up again after each step instead of using fixed indices.
class NewWaypointEntryTest : public FlightPlanPagesTest {
protected:
    void SetUp() override {
        FlightPlanPagesTest::SetUp();
        makePlan({{u"P1", 50.0, 7.0}, {u"P2", 50.0, 6.5}});
        showPage(kPageFlightPlan);
    }
    // Types the entry and presses the left key of P2's line.
    void enterAtP2(std::u16string_view text) {
        clearMessage();
        // P2 moves down the plan as entries go in ahead of it, so the scroll offset is worked out
        // afresh and the page is shown again before its line is asked for.
        mcdu->page(kPageFlightPlan).scrollOffset = indexOf(active(), u"P2") - 1;
        showPage(kPageFlightPlan);
        const int line = lineOf(indexOf(active(), u"P2"));
        // A fatal assertion ends this helper but not the test that called it, so the checks after
        // the call still run.
        ASSERT_GE(line, 0);
        enter(text, line);
    }
};

// The only test that types latitude/longitude points: their names count through the module load.
TEST_F(NewWaypointEntryTest, LatitudeLongitudePointsAreNamedInTurnAndBadOnesRefused) {
    enterAtP2(u"453012N/0733045W");
    int at = indexOf(active(), u"LL01");
    ASSERT_GT(at, 0) << names(active());
    // The last two digits are hundredths of a minute, not seconds: 453012N is 45° 30.12', and
    // 30.12 / 60 gives 45.502. In the same way 0733045W is 73° 30.45' west, or -73.5075.
    EXPECT_NEAR(active().Legs[at].Lat, 45.502, 1e-9);
    EXPECT_NEAR(active().Legs[at].Lon, -73.5075, 1e-9);
    EXPECT_EQ(active().Legs[at].ID, -1);
    EXPECT_EQ(active().Legs[at + 1].Type, kLegDiscontinuity) << "new leg, discontinuity, old leg";
    EXPECT_EQ(std::u16string(wideFieldView(active().Legs[at + 2].Name)), u"P2");
    EXPECT_EQ(scratchpad(), u"");

    // The same position typed again gets the next number: the name counts entries, not places.
    enterAtP2(u"453012N/0733045W");
    EXPECT_GT(indexOf(active(), u"LL02"), 0) << names(active());

    const int legs = active().LegCount;
    // The refused forms are a wrong hemisphere letter, 60 minutes of latitude, 60 minutes of
    // longitude and a letter in the wrong place.
    for (const char16_t* bad : {u"453012X/0733045W", u"456012N/0733045W", u"453012N/0736045W", u"4530N1/0733045W"}) {
        enterAtP2(bad);
        EXPECT_EQ(message(), u"FORMAT ERROR") << std::string(bad, bad + 16);
        EXPECT_EQ(scratchpad(), bad) << "a refused entry stays";
        EXPECT_EQ(active().LegCount, legs);
    }
}

TEST_F(NewWaypointEntryTest, AnIdentFoundOnceGoesInAtOnceSeveralOpenDuplicateNames) {
    enterAtP2(u"ONE");
    EXPECT_GT(indexOf(active(), u"ONE"), 0) << names(active());
    EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan);

    enterAtP2(u"TRI");
    ASSERT_EQ(mcdu->currentPage(), kPageDuplicateNames);
    EXPECT_EQ(mcdu->candidateCount(), 3);
    EXPECT_EQ(field(kPageDuplicateNames, 0), u"* TRI");
    EXPECT_EQ(field(kPageDuplicateNames, 2), u"* TRI");
    // Three candidates fill fields 0 to 2, so the fourth line must be blank.
    EXPECT_EQ(field(kPageDuplicateNames, 3), u"");
    EXPECT_EQ(field(kPageDuplicateNames, 6), u"114.200") << "a navaid's frequency";
    EXPECT_TRUE(shows(u"33S/070W")) << "the south-west waypoint";
    EXPECT_TRUE(shows(u"FREQ"));
    EXPECT_EQ(mcdu->page(kPageDuplicateNames).scrollFlags, 0);
    EXPECT_EQ(field(kPageDuplicateNames, 5), u"< RETURN");
    // The waypoint on the third line.
    press(2);
    EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan) << "back where the entry came from";
    const int at = indexOf(active(), u"TRI");
    ASSERT_GT(at, 0);
    EXPECT_NEAR(active().Legs[at].Lat, -33.5, 1e-9);
    EXPECT_EQ(active().Legs[at].ID, -1) << "a waypoint candidate carries no database id";

    enterAtP2(u"SEV");
    ASSERT_EQ(mcdu->currentPage(), kPageDuplicateNames);
    EXPECT_EQ(mcdu->candidateCount(), 7);
    EXPECT_EQ(field(kPageDuplicateNames, 4), u"* SEV");
    // Five lines show candidates and the sixth holds RETURN, so two of the seven are still below:
    // flag 1. The three of TRI fitted and gave 0.
    EXPECT_EQ(mcdu->page(kPageDuplicateNames).scrollFlags, 1) << "more below";
    EXPECT_EQ(std::u16string(wideFieldView(mcdu->page(kPageDuplicateNames).labels[0])), u"----")
        << "no valid FMGC position";
    // The arrow moves the list by one. The first line then holds the second candidate, and flag 3
    // joins 1 (below) with 2 (above).
    mcdu->pressUpArrow();
    frame = drawFrame();
    EXPECT_EQ(mcdu->page(kPageDuplicateNames).scrollFlags, 3) << "more on either side";
    press(0);
    const int sev = indexOf(active(), u"SEV");
    ASSERT_GT(sev, 0);
    EXPECT_NEAR(active().Legs[sev].Lat, 41.0, 1e-9) << "the second of the seven";
}

TEST_F(NewWaypointEntryTest, TheCandidateListHoldsTwentyAndUnknownIdentsAreNotInTheDatabase) {
    enterAtP2(u"MANY");
    ASSERT_EQ(mcdu->currentPage(), kPageDuplicateNames);
    EXPECT_EQ(mcdu->candidateCount(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(mcdu->candidate(i).ID, -1);
        EXPECT_EQ(mcdu->candidate(i).elevation, 0.0);
        EXPECT_EQ(mcdu->candidate(i).frequency[0], 0);
    }
    showPage(kPageFlightPlan);
    const int legs = active().LegCount;
    // A quote is part of the ident that is looked up. Even the entry that begins with P1, a name
    // in the plan, must find nothing and add no leg.
    for (const char16_t* unknown : {u"NONE", u"A'B", u"P1' OR '1'='1"}) {
        enterAtP2(unknown);
        EXPECT_EQ(message(), u"NOT IN DATA BASE");
        EXPECT_EQ(active().LegCount, legs);
    }
}

TEST_F(NewWaypointEntryTest, PlaceBearingDistancePointsAreNumberedOnFromThePlan) {
    enterAtP2(u"ABC/090/10");
    int at = indexOf(active(), u"ABC01");
    ASSERT_GT(at, 0) << names(active());
    float d = 0.0f, course = 0.0f;
    greatCircleDistanceBearing({50.0, 8.0}, {active().Legs[at].Lat, active().Legs[at].Lon}, &d, &course);
    EXPECT_NEAR(d, 10.0, 0.01);
    // The bearing comes back in radians with its sign reversed, hence the minus. The typed 090 is
    // magnetic, so the true bearing is 90 plus the variation: with a variation of 3 it would be
    // 93.
    EXPECT_NEAR(-course * geodesy::kRadToDeg, 90.0 + SimVars::getMagneticVariationDegrees(), 0.2)
        << "magnetic east of ABC";

    // Bearing and distance differ from the first entry, yet the number runs on from ABC01, because
    // it belongs to the place ident.
    enterAtP2(u"ABC/180/5");
    EXPECT_GT(indexOf(active(), u"ABC02"), 0) << names(active());
    enterAtP2(u"ABC/270/5");
    EXPECT_GT(indexOf(active(), u"ABC03"), 0) << names(active());

    const int legs = active().LegCount;
    enterAtP2(u"ABC/X/5");
    EXPECT_EQ(message(), u"FORMAT ERROR");
    EXPECT_EQ(active().LegCount, legs) << "no leg and no discontinuity";
}

}  // namespace
