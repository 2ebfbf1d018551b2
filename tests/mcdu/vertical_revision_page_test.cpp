// The VERT REV page: the fields by the leg's place and every entry's form
// and range, written straight into the plan shown.
#include "tests/mcdu/flight_plan_pages_fixture.h"

namespace {

// The tests work the page as a pilot would: text typed with enter() goes to a line key, and the
// result is read back from the drawn field, the message, the scratchpad, and the plan leg or the
// flight management object behind it. revise() has to come first, since it sets the leg's phase
// and opens the page on that leg through the flight plan page. The destination's page is reached
// through the last field of the flight plan page instead. Entries within one test build on each
// other, so the order of the rows in a table matters.
constexpr int kLimit = 1, kSpeed = 2, kQnh = 3, kWind = 4, kTime = 7, kAltitude = 8;

class VerticalRevisionPageTest : public FlightPlanPagesTest {
protected:
    void SetUp() override {
        FlightPlanPagesTest::SetUp();
        makePlan({{u"P1", 50.0, 7.0}, {u"P2", 50.0, 6.5}});
        activate(u"P1");
    }
    // The name must be in the active plan, because its index is used unchecked. The phase is
    // written before the page opens, so the fields are built for it. A failed ASSERT here leaves
    // only this helper, and the calling test goes on.
    void revise(std::u16string_view name, int phase = 0) {
        clearMessage();
        const int i = indexOf(active(), name);
        active().Legs[i].Phase = phase;
        showPage(kPageFlightPlan);
        press(lineOf(i) + kMcduRowCount);
        ASSERT_EQ(mcdu->currentPage(), kPageVerticalRevision);
    }
    std::u16string label(int i) { return std::u16string(wideFieldView(mcdu->page(kPageVerticalRevision).labels[i])); }
    // The leg is looked up by name at each call, so it is still the right one after legs are
    // inserted or deleted. A reference kept across such a change would not be.
    FlightPlanLeg& leg(std::u16string_view name) { return active().Legs[indexOf(active(), name)]; }
};

TEST_F(VerticalRevisionPageTest, TheFieldsFollowTheLegsPlaceAndPhase) {
    revise(u"EDDF");
    EXPECT_EQ(label(kLimit), u"CLB SPD LIM");
    EXPECT_EQ(label(kTime), u"UTC CSTR");
    EXPECT_EQ(field(kPageVerticalRevision, kLimit), u"250/10000");
    EXPECT_EQ(field(kPageVerticalRevision, kTime), u"[   ]*");
    EXPECT_TRUE(shows(u"VERT REV AT"));
    EXPECT_EQ(label(0), u"EFOB=--.-");
    EXPECT_EQ(field(kPageVerticalRevision, kWind), u"*[   ]\u00B0/[   ]");

    revise(u"P1", 0);
    EXPECT_EQ(label(kLimit), u"CLB SPD LIM");
    EXPECT_EQ(label(kSpeed), u"SPD CSTR");
    EXPECT_EQ(label(kAltitude), u"ALT CSTR");
    EXPECT_EQ(field(kPageVerticalRevision, kSpeed), u"*[   ]");
    EXPECT_EQ(field(kPageVerticalRevision, kAltitude), u"[   ]*");
    // The same leg in another phase shows that the limit follows the phase and not the waypoint: 0
    // gives the climb limit, 1 none and 2 the descent limit.
    revise(u"P1", 1);
    EXPECT_EQ(label(kLimit), u"") << "no speed limit in the cruise";
    EXPECT_EQ(label(kSpeed), u"SPD CSTR");
    revise(u"P2", 2);
    EXPECT_EQ(label(kLimit), u"DES SPD LIM");

    showPage(kPageFlightPlan);
    press(kMcduFieldCount - 1);
    EXPECT_EQ(label(kLimit), u"DES SPD LIM");
    EXPECT_EQ(label(kQnh), u"QNH");
    EXPECT_TRUE(drawn(frame, u"\u25A1\u25A1\u25A1\u25A1").size() == 1u) << "the QNH is asked for";
    EXPECT_EQ(label(kSpeed), u"");
}

TEST_F(VerticalRevisionPageTest, SpeedLimitEntries) {
    revise(u"P1");
    // Each row starts from what the row before left, and the two halves are judged separately.
    // "240/" is refused with a message, yet its 240 is kept. "/12000" then changes only the
    // altitude. In "400/50" the speed is out of range, but 50 is read as a flight level and stored
    // as 5000 ft. "300/41000" takes the 300 and leaves the 5000.
    const struct {
        const char16_t* entry;
        int speed, altitude;
        const char16_t* message;
    } cases[] = {
        {u"250/FL100", 250, 10000, u""},
        {u"250/", 250, 10000, u"ENTRY OUT OF RANGE"},
        {u"240/", 240, 10000, u"ENTRY OUT OF RANGE"},   // the altitude is missing
        {u"/12000", 240, 12000, u"ENTRY OUT OF RANGE"},   // the speed is missing
        {u"400/50", 240, 5000, u"ENTRY OUT OF RANGE"},
        {u"300/41000", 300, 5000, u"ENTRY OUT OF RANGE"},
    };
    for (const auto& c : cases) {
        clearMessage();
        enter(c.entry, kLimit);
        EXPECT_EQ(fmgc->getClimbSpeedLimit(), c.speed) << std::string(c.entry, c.entry + 4);
        EXPECT_EQ(fmgc->getClimbSpeedLimitAltitude(), c.altitude) << std::string(c.entry, c.entry + 4);
        EXPECT_EQ(message(), c.message);
        // This differs from the time and speed constraint fields, where a refused entry stays in
        // the scratchpad to be corrected.
        EXPECT_EQ(scratchpad(), u"") << "cleared in every case";
    }
    EXPECT_EQ(field(kPageVerticalRevision, kLimit), u"300/5000");
}

TEST_F(VerticalRevisionPageTest, TakeOffTimeConstraint) {
    revise(u"EDDF");
    enter(u"2400", kTime);
    EXPECT_EQ(message(), u"ENTRY OUT OF RANGE");
    EXPECT_EQ(scratchpad(), u"2400");
    EXPECT_EQ(fmgc->getTakeoffTime(), -1);
    // 1260 has a valid hour but 60 minutes, so the two parts are checked separately and not just
    // the whole number against 2359.
    for (const char16_t* bad : {u"1260", u"X", u"-100"}) {
        clearMessage();
        enter(bad, kTime);
        EXPECT_EQ(message(), u"ENTRY OUT OF RANGE");
    }
    clearMessage();
    enter(u"2359", kTime);
    // The time is held in seconds of the day: 23 x 3600 + 59 x 60 = 86340. The -1 checked above
    // means that no time is set.
    EXPECT_EQ(fmgc->getTakeoffTime(), 86340);
    EXPECT_EQ(field(kPageVerticalRevision, kTime), u"23:59");
}

TEST_F(VerticalRevisionPageTest, AltitudeConstraintsBySign) {
    revise(u"P1");
    // The kind is 1 for a plus sign, 2 for a minus sign and 3 for no sign, and the sign may stand
    // before or after the number. A short number counts as a flight level, so 80 becomes 8000 ft,
    // while 12000 is taken as feet. The field shows feet with the sign in front, whichever form
    // was typed.
    const struct {
        const char16_t* entry;
        int kind, feet;
        const char16_t* shown;
    } cases[] = {
        {u"-FL80", 2, 8000, u"-8000"}, {u"FL80-", 2, 8000, u"-8000"}, {u"80-", 2, 8000, u"-8000"},
        {u"+FL120", 1, 12000, u"+12000"}, {u"120+", 1, 12000, u"+12000"}, {u"12000", 3, 12000, u"12000"},
    };
    for (const auto& c : cases) {
        enter(c.entry, kAltitude);
        EXPECT_EQ(leg(u"P1").AltitudeConstraintType, c.kind) << std::string(c.entry, c.entry + 5);
        EXPECT_EQ(leg(u"P1").AltitudeConstraint, c.feet);
        EXPECT_EQ(field(kPageVerticalRevision, kAltitude), c.shown);
    }
    for (const char16_t* bad : {u"FL410", u"-", u"X"}) {
        clearMessage();
        enter(bad, kAltitude);
        EXPECT_EQ(message(), u"ENTRY OUT OF RANGE");
    }
    // Deleting takes an empty scratchpad, then CLR, then the line key. The kind going back to 0 is
    // what marks the leg as unconstrained.
    clearMessage();
    mcdu->clearScratchpad();
    mcdu->pressClr(0);
    press(kAltitude);
    EXPECT_EQ(leg(u"P1").AltitudeConstraintType, 0);
    EXPECT_EQ(field(kPageVerticalRevision, kAltitude), u"[   ]*");
}

TEST_F(VerticalRevisionPageTest, SpeedConstraintWindAndQnh) {
    revise(u"P1");
    enter(u"250", kSpeed);
    EXPECT_EQ(leg(u"P1").SpeedConstraint, 250);
    EXPECT_EQ(field(kPageVerticalRevision, kSpeed), u"250");
    for (const char16_t* bad : {u"400", u"0", u"X"}) {
        clearMessage();
        enter(bad, kSpeed);
        EXPECT_EQ(message(), u"ENTRY OUT OF RANGE");
        // The refused text stays, and the next enter() replaces it instead of adding to it.
        EXPECT_EQ(scratchpad(), bad);
    }
    clearMessage();
    // The refused "X" is still in the scratchpad, so it is emptied before CLR is pressed for the
    // deletion.
    mcdu->clearScratchpad();
    mcdu->pressClr(0);
    press(kSpeed);
    EXPECT_EQ(leg(u"P1").HasSpeedConstraint, 0);

    // North is entered as 0 and drawn as 000, and 360 is out of range.
    enter(u"360/20", kWind);
    EXPECT_EQ(message(), u"ENTRY OUT OF RANGE");
    clearMessage();
    enter(u"0/20", kWind);
    EXPECT_EQ(field(kPageVerticalRevision, kWind), u"000\u00B0/20");
    enter(u"90", kWind);
    EXPECT_EQ(scratchpad(), u"90") << "both parts are needed";
    // A wind speed of 0 removes the 000/20 entered above, whatever the direction.
    enter(u"90/0", kWind);
    EXPECT_EQ(field(kPageVerticalRevision, kWind), u"*[   ]\u00B0/[   ]") << "no wind";

    showPage(kPageFlightPlan);
    press(kMcduFieldCount - 1);
    // The number's form decides the unit: 29.92 is inches of mercury and 1013 is hectopascals,
    // each shown as typed. Hectopascals take no decimals, and 947 is too low. Even a number out of
    // range gives FORMAT ERROR here, unlike the other fields.
    const struct {
        const char16_t* entry;
        const char16_t* shown;   // null: refused
    } qnh[] = {{u"29.92", u"29.92"}, {u"1013", u"1013"}, {u"1013.2", nullptr}, {u"947", nullptr}, {u"X", nullptr}};
    for (const auto& c : qnh) {
        clearMessage();
        enter(c.entry, kQnh);
        if (c.shown) {
            EXPECT_EQ(field(kPageVerticalRevision, kQnh), c.shown);
        } else {
            EXPECT_EQ(message(), u"FORMAT ERROR") << std::string(c.entry, c.entry + 4);
        }
    }
}

}  // namespace

namespace {

// A leg added before the revised one (a pseudo waypoint placed, a leg
// inserted) moves it down the plan: the page and its entries stay on the
// leg the pilot chose, never on the one that took its line.
TEST_F(VerticalRevisionPageTest, ThePageStaysOnItsLegWhenTheLegsBeforeItChange) {
    // P3 is there so that a leg still follows once P2 is deleted, and a stray entry would show on
    // it.
    makePlan({{u"P1", 50.0, 7.0}, {u"P2", 50.0, 6.5}, {u"P3", 50.0, 6.0}});
    activate(u"P1");
    revise(u"P2");
    FlightPlanLeg point;
    initFlightPlanLeg(&point);
    copyWideField(point.Name, u"(T/D)");
    point.Type = kLegPseudo;
    point.Lat = 50.0, point.Lon = 6.8;
    // Inserting at P2's own index puts the new point on P2's old line and moves P2 one down. A
    // page that remembered only the index would now write to the point.
    active().insertLeg(indexOf(active(), u"P2"), &point);
    frame = drawFrame();
    EXPECT_TRUE(shows(u"P2")) << "the title names the leg revised";
    enter(u"5000", kAltitude);
    EXPECT_EQ(leg(u"P2").AltitudeConstraint, 5000);
    EXPECT_EQ(leg(u"P2").AltitudeConstraintType, 3);
    EXPECT_NE(leg(u"(T/D)").AltitudeConstraint, 5000) << "not the leg now at the old line";

    // The leg gone from the plan: nothing is revised and nothing breaks.
    active().deleteLeg(indexOf(active(), u"P2"));
    // The index is taken after the deletion, which moves P3 up by one. Its altitude is compared
    // with the value read just before the entry, so the test doesn't depend on a starting value.
    const int p3 = indexOf(active(), u"P3");
    const int before = active().Legs[p3].AltitudeConstraint;
    frame = drawFrame();
    enter(u"6000", kAltitude);
    EXPECT_EQ(active().Legs[p3].AltitudeConstraint, before);
}

}  // namespace
