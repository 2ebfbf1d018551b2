// The DEPARTURE and ARRIVAL pages on the small terminal database: the lists,
// their scrolling and marks, the choices, INSERT and the first entry after a load.
#include <string>
#include <vector>

#include "tests/fm/terminal_fixture.h"
#include "tests/mcdu/mcdu_fixture.h"

namespace {

constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR2 = 7, kR3 = 8, kR4 = 9, kR5 = 10, kR6 = 11;

class TerminalPagesTest : public McduTest {
protected:
    // The database is opened after the base set-up and before the plan is made. The airport ids 1
    // and 2 given to the plan are those by which the procedure lists are looked up.
    void SetUp() override {
        McduTest::SetUp();
        database = std::make_unique<terminal_fixture::TerminalDatabaseFile>();
        showScreen();
        active()->createNew(u"EDDF", 1, GeoPosition{50.03, 8.57, 364}, u"EDDM", 2, GeoPosition{48.35, 11.78, 1487});
    }
    // The reverse of the set-up: the database file is released while the base fixture still
    // stands.
    void TearDown() override {
        database.reset();
        McduTest::TearDown();
    }
    // The plan is asked for again at each call, so a test does not hold on to a pointer across
    // INSERT or ERASE.
    FlightPlan* active() { return fmgc->getActiveFlightPlan(); }
    FlightPlan* temporary() { return fmgc->getTemporaryFlightPlan(); }
    McduPage& page() { return mcdu->page(mcdu->currentPage()); }
    std::u16string at(int i) { return field(mcdu->currentPage(), i); }
    std::u16string label(int i) { return std::u16string(wideFieldView(page().labels[i])); }
    // Fields L(first)..L(last) or R..: the list as the page shows it.
    std::vector<std::u16string> fields(int first, int last) {
        std::vector<std::u16string> out;
        for (int i = first; i <= last; ++i) out.push_back(at(i));
        return out;
    }
    bool shows(const platform::gfx::RecordList& frame, std::u16string_view text) { return !drawn(frame, text).empty(); }
    platform::gfx::RecordList open(int id) {
        mcdu->setCurrentPage(id);
        return drawFrame();
    }
    // Draws after the key so that the next press acts on the renewed list. Tests that want no
    // frame in between call the key dispatch directly.
    void press(int i) {
        mcdu->dispatchLineSelectKey(i);
        drawFrame();
    }
    // Virtual legs are left out, so a position in this list can differ from the leg's index in the
    // plan.
    std::vector<std::u16string> legNames(FlightPlan* plan) {
        std::vector<std::u16string> out;
        for (int i = 0; i < plan->getLegCount(); ++i) {
            if (plan->getLeg(i)->Type != kLegVirtual) out.emplace_back(wideFieldView(plan->getLeg(i)->Name));
        }
        return out;
    }

    std::unique_ptr<terminal_fixture::TerminalDatabaseFile> database;
};

using Texts = std::vector<std::u16string>;

TEST_F(TerminalPagesTest, WithoutARunwayOnlyTheRunwayListScrolls) {
    platform::gfx::RecordList frame = open(kPageDeparture);
    EXPECT_TRUE(shows(frame, u"DEPARTURES FROM EDDF"));
    for (const char16_t* t : {u"RWY", u"SID", u"TRANS", u"---", u"NONE", u"-----"}) {
        EXPECT_TRUE(shows(frame, t)) << std::string(t, t + std::char_traits<char16_t>::length(t));
    }
    EXPECT_EQ(page().subPageCount, 1);
    EXPECT_EQ(label(kL2), u"AVAILABLE RUNWAYS");
    // The window holds four lines. One step drops 25L at the top and brings in 16 at the bottom,
    // which is the end of the five runways.
    EXPECT_EQ(fields(kL2, kL5), (Texts{u"~25L", u"~07R", u"~25", u"~07"})) << "four of five";
    // Flag 1 means that the list goes on below; at its end the flag is 2.
    EXPECT_EQ(page().scrollFlags, 1);
    EXPECT_EQ(at(kL6), u"< RETURN");
    fmgc->setUnit(0);
    frame = drawFrame();
    EXPECT_TRUE(shows(frame, u"13000FT")) << "pounds: feet";
    EXPECT_TRUE(shows(frame, u"250"));
    EXPECT_TRUE(shows(frame, u"ILS IFRA/110.90")) << "the BCD frequency in MHz";
    mcdu->pressUpArrow();
    frame = drawFrame();
    EXPECT_EQ(fields(kL2, kL5), (Texts{u"~07R", u"~25", u"~07", u"~16"}));
    EXPECT_EQ(page().scrollFlags, 2) << "at the end: only back";
    mcdu->pressDownArrow();
    drawFrame();
    EXPECT_EQ(page().scrollFlags, 1);

    fmgc->setUnit(1);
    frame = drawFrame();
    // 13000 ft times 0.3048 is 3962.4, shown as 3962.
    EXPECT_TRUE(shows(frame, u"3962M")) << "kilograms: 13000 ft to the nearest metre";
    EXPECT_EQ(mcdu->hasTemporaryPlan(), 0) << "looking changes nothing";
}

TEST_F(TerminalPagesTest, ARunwayThenASidAndItsTransitionBuildTheTemporaryPlan) {
    open(kPageDeparture);
    // L2 is the first list line, runway 25L. Choosing it creates the temporary plan and turns the
    // page to its second part, where the SIDs are.
    press(kL2);
    ASSERT_EQ(mcdu->hasTemporaryPlan(), 1);
    EXPECT_EQ(std::u16string(wideFieldView(temporary()->DepartureRunway.Ident)), u"25L");
    EXPECT_EQ(std::u16string(wideFieldView(temporary()->DepartureRunway.AirportIcao)), u"EDDF");
    EXPECT_EQ(active()->DepartureRunway.ID, -1) << "the active plan waits for INSERT";
    EXPECT_EQ(page().subPageIndex, 1);
    EXPECT_EQ(page().subPageCount, 2);
    platform::gfx::RecordList frame = drawFrame();
    EXPECT_TRUE(shows(frame, u"25L"));
    EXPECT_TRUE(shows(frame, u"------")) << "runway chosen, no SID yet";
    EXPECT_EQ(label(kL2), u"SIDS AVAILABLE");
    EXPECT_EQ(label(kR2), u"TRANS");
    EXPECT_EQ(fields(kL2, kL5), (Texts{u"~ABC1A", u"~EVERY1", u"~A-VERY-LONG-PROCEDU", u"~FA1"}));
    EXPECT_EQ(fields(kR2, kR3), (Texts{u"NO TRANS~", u""})) << "no SID, no transitions";
    EXPECT_EQ(at(kR6), u"INSERT*");
    EXPECT_EQ(at(kL6), u"~ERASE");

    press(kL3);
    EXPECT_EQ(temporary()->SID.ID, 3);
    EXPECT_EQ(fields(kL2, kL3), (Texts{u"~ABC1A", u" EVERY1"})) << "the chosen line's blank";
    EXPECT_EQ(fields(kR2, kR5), (Texts{u"ALL~", u"RW25L~", u"RW07~", u"NAMED~"}));
    EXPECT_EQ(legNames(temporary()), (Texts{u"EDDF", u"ALPHA", u"BRAVO", u"ECHO", u"F-PLN DISCONTINUITY", u"EDDM",
                                             u"END OF F-PLN"}));
    press(kR5);
    EXPECT_EQ(at(kR5), u"NAMED ");
    frame = drawFrame();
    EXPECT_TRUE(shows(frame, u"EVERY1"));
    EXPECT_TRUE(shows(frame, u"NAMED"));
    // Position 3 held ECHO before the transition was chosen; now DELTA stands there, after BRAVO.
    EXPECT_EQ(legNames(temporary())[3], u"DELTA") << "the transition's legs join";
    // The transition list has five lines with NO TRANS at its end, one more than the window, so
    // one step brings it to R5.
    mcdu->pressUpArrow();
    drawFrame();
    EXPECT_EQ(at(kR5), u"NO TRANS~") << "the transition list ends with NO TRANS";

    press(kR6);
    EXPECT_EQ(mcdu->hasTemporaryPlan(), 0);
    EXPECT_EQ(mcdu->currentPage(), kPageFlightPlan);
    EXPECT_EQ(legNames(active())[3], u"DELTA");
    EXPECT_EQ(std::u16string(wideFieldView(active()->SIDTrans)), u"NAMED");

    // Another runway: its list's NO TRANS line before a SID is chosen inserts nothing
    // (the last choice's index would name another procedure of the new list).
    open(kPageDeparture);
    press(kL3);
    EXPECT_EQ(std::u16string(wideFieldView(temporary()->DepartureRunway.Ident)), u"07R");
    ASSERT_EQ(at(kR2), u"NO TRANS~");
    const Texts before = legNames(temporary());
    press(kR2);
    EXPECT_EQ(legNames(temporary()), before);
    // -1 means that no transition is chosen. The earlier NAMED must not carry over to the new
    // runway's list.
    EXPECT_EQ(mcdu->terminalProcedures().selectedSidTransition, -1);
}

TEST_F(TerminalPagesTest, NoSidShowsNoneAtOnceAndInsertWithoutATransitionStoresNone) {
    open(kPageDeparture);
    press(kL2);
    // Down the list to the NO SID line.
    for (int i = 0; i < 20 && at(kL5) != u"~NO SID"; ++i) {
        mcdu->pressUpArrow();
        drawFrame();
    }
    ASSERT_EQ(at(kL5), u"~NO SID");
    press(kL5);
    platform::gfx::RecordList frame = drawFrame();
    EXPECT_EQ(temporary()->SID.ID, -1);
    EXPECT_EQ(at(kL5), u" NO SID");
    EXPECT_EQ(std::u16string(wideFieldView(temporary()->SIDTrans)), u"NONE");
    EXPECT_EQ(drawn(frame, u"NONE").size(), 2u) << "SID and TRANS read NONE";
    EXPECT_EQ(legNames(temporary())[1], u"1864") << "the climb-out leg";

    // A SID chosen and inserted without a transition.
    mcdu->page(kPageDeparture).scrollOffset = 0;
    drawFrame();
    press(kL2);
    EXPECT_EQ(mcdu->terminalProcedures().selectedSidTransition, -1);
    press(kR6);
    EXPECT_EQ(std::u16string(wideFieldView(active()->SIDTrans)), u"NONE");
    // ABC1A's one transition has index 0, so the NO TRANS line after it has index 1. INSERT
    // changes the choice from -1 to that line, and the reopened page then shows it as chosen at
    // R3.
    EXPECT_EQ(mcdu->terminalProcedures().selectedSidTransition, 1) << "the NO TRANS line of ABC1A's one transition";
    open(kPageDeparture);
    mcdu->pressNextPageKey();
    drawFrame();
    EXPECT_EQ(at(kR3), u"NO TRANS ");
}

TEST_F(TerminalPagesTest, KeysOnEmptyLinesDoNothing) {
    // The route is turned round because EDDM has a single runway, which leaves L3 to L5 empty.
    active()->createNew(u"EDDM", 2, GeoPosition{48.35, 11.78, 1487}, u"EDDF", 1, GeoPosition{50.03, 8.57, 364});
    open(kPageDeparture);
    EXPECT_EQ(fields(kL2, kL5), (Texts{u"~26R", u"", u"", u""}));
    for (int i : {kL3, kL4, kL5, kR2, kR3}) mcdu->dispatchLineSelectKey(i);
    // These calls go past the key dispatch, so each method has to refuse an empty line by itself
    // and must not create a temporary plan.
    mcdu->selectDepartureRunway(kL4);
    mcdu->selectDepartureProcedure(kL5);
    mcdu->selectDepartureTransition(kR3);
    EXPECT_EQ(mcdu->hasTemporaryPlan(), 0);
    EXPECT_EQ(mcdu->currentPage(), kPageDeparture);
}

TEST_F(TerminalPagesTest, OnlyTheFirstEntryAfterALoadRestoresTheChoicesFromThePlan) {
    // A plan as a saved flight brings it back: runway, SID and transition by name.
    terminal_fixture::TerminalDatabaseFile* db = database.get();
    // A separate table reads the runways, so the display's own lists stay untouched until the page
    // is opened for the first time.
    TerminalProcedureTables runways;
    runways.loadAirportRunways(db->database(), 1);
    active()->DepartureRunway = *runways.runway(0);
    active()->SID.ID = 3;
    copyWideField(active()->SID.Name, u"EVERY1");
    copyWideField(active()->SIDTrans, u"NAMED");
    copyWideField(active()->AiracCycle, u"1310");
    open(kPageDeparture);
    EXPECT_EQ(page().subPageCount, 2);
    mcdu->pressNextPageKey();
    drawFrame();
    EXPECT_EQ(at(kL3), u" EVERY1");
    EXPECT_EQ(at(kR5), u"NAMED ");
    EXPECT_EQ(mcdu->hasTemporaryPlan(), 0);

    // A later entry keeps the lists of the last choice.
    mcdu->terminalProcedures().selectedSidTransition = -1;
    open(kPageProgress);
    open(kPageDeparture);
    mcdu->pressNextPageKey();
    drawFrame();
    EXPECT_EQ(at(kR5), u"NAMED~");

    // Another cycle's names are not taken for this database's.
    mcdu = std::make_unique<McduDisplay>();
    showScreen();
    copyWideField(active()->AiracCycle, u"1201");
    open(kPageDeparture);
    // The plan still has its runway, SID and transition, but with a different cycle nothing is
    // matched and no SID is selected.
    EXPECT_EQ(mcdu->terminalProcedures().selectedDeparture, -1);
}

TEST_F(TerminalPagesTest, ArrivalListsApproachesThenStarsBeforeTheDestination) {
    platform::gfx::RecordList frame = open(kPageArrival);
    EXPECT_TRUE(shows(frame, u"ARRIVAL FROM EDDM"));
    for (const char16_t* t : {u"APPR", u"VIA", u"STAR", u"TRANS", u"NONE"}) EXPECT_TRUE(shows(frame, t));
    EXPECT_EQ(drawn(frame, u"-----").size(), 3u) << "APPR, VIA and TRANS";
    EXPECT_EQ(label(kL3), u"APPR AVAILABLE");
    EXPECT_EQ(fields(kL3, kL5), (Texts{u"~ILS26R", u"", u""}));
    EXPECT_TRUE(shows(frame, u"ILS IMNW/108.50"));

    // With the approach chosen, the same lines change from approaches to STARs, so the next press
    // of L3 picks STAR1A.
    press(kL3);
    ASSERT_EQ(mcdu->hasTemporaryPlan(), 1);
    frame = drawFrame();
    EXPECT_TRUE(shows(frame, u"ILS26R")) << "the approach value";
    EXPECT_EQ(label(kL3), u"STARS AVAILABLE");
    EXPECT_EQ(fields(kL3, kL5), (Texts{u"~STAR1A", u"~I26R", u"~NO STAR"}));
    press(kL3);
    EXPECT_EQ(fields(kR3, kR4), (Texts{u"FOXTR~", u"NO TRANS~"}));
    frame = drawFrame();
    EXPECT_TRUE(shows(frame, u"STAR1A"));
    EXPECT_EQ(drawn(frame, u"-----").size(), 2u) << "VIA, and TRANS until a transition is chosen";
    Texts legs = legNames(temporary());
    // Just the last four names are compared, since the start of the plan does not depend on the
    // arrival.
    EXPECT_EQ(Texts(legs.end() - 4, legs.end()), (Texts{u"GOLF", u"CF26R", u"EDDM", u"END OF F-PLN"}));
    press(kR3);
    legs = legNames(temporary());
    // The transition adds FOXTR in front of the STAR's first leg GOLF, so the tail is now five
    // names long.
    EXPECT_EQ(Texts(legs.end() - 5, legs.end()), (Texts{u"FOXTR", u"GOLF", u"CF26R", u"EDDM", u"END OF F-PLN"}));
    press(kR6);
    EXPECT_EQ(legNames(active()).size(), legs.size());
    EXPECT_EQ(std::u16string(wideFieldView(active()->STARTrans)), u"FOXTR");

    // Each entry shows "-----" for the transition until one is chosen again.
    frame = open(kPageArrival);
    EXPECT_EQ(drawn(frame, u"-----").size(), 2u);
}

}  // namespace
