// WAYPOINT, NAVAID and RUNWAY reached from DATA INDEX: the IDENT prompt, the
// look-up with DUPLICATE NAMES, and the data each page shows.
#include "tests/mcdu/data_pages_fixture.h"

namespace {

// Left keys are 0 to 5 and right keys start at 6; a key's index is also that of its field, label
// and handler on the page.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6, kR2 = 7, kR3 = 8, kR4 = 9;

using DataIdentPagesTest = DataPagesTest;

TEST_F(DataIdentPagesTest, DataIndexLeadsToEachPageWithTheIdentPromptOnly) {
    const struct {
        int key, page;
    } cases[] = {{kL1, kPageWaypoint}, {kL2, kPageNavaid}, {kL3, kPageRunway}, {kL4, kPageRoute}, {kR4, kPageStoredRoute}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        mcdu->setCurrentPage(kPageDataIndex);
        draw();
        press(c.key);
        EXPECT_EQ(mcdu->currentPage(), c.page);
        // Relies on the order of the page numbers: WAYPOINT, NAVAID and RUNWAY come no later than
        // kPageRunway, the two route pages after it. Those have no IDENT prompt to check.
        if (c.page > kPageRunway) continue;
        EXPECT_EQ(field(c.page, kL1), u"XXXXX");
        EXPECT_EQ(label(c.page, kL1), u"IDENT");
        EXPECT_EQ(mcdu->page(c.page).mandatory[kL1], 1);
        EXPECT_EQ(mcdu->isDataShown(), 0);
    }
    // An empty scratchpad does nothing; an unknown ident is refused with the entry kept.
    mcdu->setCurrentPage(kPageDataIndex);
    draw();
    press(kL1);
    // The scratchpad is still empty here, so the key has nothing to look up and must not raise a
    // message.
    mcdu->dispatchLineSelectKey(kL1);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(mcdu->currentPage(), kPageWaypoint);
    enterAndDraw(u"NOPE", kL1);
    EXPECT_EQ(message(), u"NOT IN DATA BASE");
    EXPECT_EQ(scratchpad(), u"NOPE");
    EXPECT_EQ(field(kPageWaypoint, kL1), u"XXXXX");
}

TEST_F(DataIdentPagesTest, AWaypointShowsItsPositionAndThePromptGoesUntilTheNextSelection) {
    // The fixture's SetUp leaves DATA INDEX drawn, so the first key can be pressed at once.
    press(kL1);
    enterAndDraw(u"WPT", kL1);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(scratchpad(), u"");
    EXPECT_EQ(field(kPageWaypoint, kL1), u"WPT");
    EXPECT_EQ(mcdu->page(kPageWaypoint).mandatory[kL1], 0);
    EXPECT_EQ(label(kPageWaypoint, kL2), u"LAT/LONG");
    // Degrees and decimal minutes from the database's decimal degrees: 49.5 gives 49 and 30.00,
    // 3.25 gives 003 and 15.00.
    EXPECT_EQ(field(kPageWaypoint, kL2), u"49\u00B030.00N/003\u00B015.00E");
    EXPECT_EQ(mcdu->page(kPageWaypoint).handlers[kL1], nullptr) << "no second look-up on a shown item";

    // Choosing the page again from DATA INDEX is what brings the prompt back and clears the item
    // shown before.
    mcdu->setCurrentPage(kPageDataIndex);
    draw();
    press(kL1);
    EXPECT_EQ(field(kPageWaypoint, kL1), u"XXXXX");
    EXPECT_EQ(field(kPageWaypoint, kL2), u"") << "the rows are cleared";
}

TEST_F(DataIdentPagesTest, AnIdentOfAVorAndAnNdbGoesThroughDuplicateNamesAndBack) {
    press(kL2);
    enterAndDraw(u"ABC", kL1);
    ASSERT_EQ(mcdu->currentPage(), kPageDuplicateNames);
    EXPECT_EQ(mcdu->candidateCount(), 2);
    EXPECT_EQ(scratchpad(), u"ABC") << "the entry stays while the pilot picks";
    // The order of the candidates is not assumed: the NDB is found by its kind, and its index is
    // also the number of the left key that picks it.
    const int ndb = mcdu->candidate(0).kind == kNavItemNdb ? 0 : 1;
    press(ndb);
    ASSERT_EQ(mcdu->currentPage(), kPageNavaid);
    EXPECT_EQ(field(kPageNavaid, kL1), u"ABC");
    EXPECT_EQ(label(kPageNavaid, kL2), u"CLASS");
    EXPECT_EQ(field(kPageNavaid, kL2), u"") << "an NDB shows no class";
    EXPECT_EQ(field(kPageNavaid, kL4), u"387.000");
    EXPECT_EQ(field(kPageNavaid, kL5), u"120");
    EXPECT_EQ(field(kPageNavaid, kR1), u"");
    EXPECT_EQ(mcdu->page(kPageNavaid).handlers[kL1], nullptr) << "no IDENT prompt";

    mcdu->setCurrentPage(kPageDataIndex);
    draw();
    press(kL2);
    enterAndDraw(u"ABC", kL1);
    // There are exactly two candidates, so 1 - ndb is the other one, the VOR.
    press(1 - ndb);
    ASSERT_EQ(mcdu->currentPage(), kPageNavaid);
    EXPECT_EQ(field(kPageNavaid, kL2), u"VOR");
    EXPECT_EQ(field(kPageNavaid, kL3), u"50\u00B000.00N/008\u00B000.00E");
    EXPECT_EQ(field(kPageNavaid, kL4), u"116.700");
    EXPECT_EQ(label(kPageNavaid, kR1), u"STATION DEC");
    EXPECT_EQ(label(kPageNavaid, kL6), u"FIG OF MERIT");
    EXPECT_EQ(field(kPageNavaid, kL6), u"1 (70 NM)");
    // The entry kept during the choice is cleared once a candidate has been picked and its page
    // shown.
    EXPECT_EQ(scratchpad(), u"");
}

// Follows the ILS row to its runway and on to the airport: GLE belongs to runway 100, which is 09L
// of airport 10, giving LFPG09L. The course of 85.4 is shown in whole degrees as 85.
TEST_F(DataIdentPagesTest, AnIlsShowsItsCategoryCourseAndRunway) {
    press(kL2);
    enterAndDraw(u"GLE", kL1);
    ASSERT_EQ(mcdu->currentPage(), kPageNavaid);
    EXPECT_EQ(field(kPageNavaid, kL2), u"ILS");
    EXPECT_EQ(field(kPageNavaid, kR2), u"3");
    EXPECT_EQ(label(kPageNavaid, kR2), u"CATEGORY");
    EXPECT_EQ(field(kPageNavaid, kR3), u"85");
    EXPECT_EQ(label(kPageNavaid, kR1), u"RWY IDENT");
    EXPECT_EQ(field(kPageNavaid, kR1), u"LFPG09L");
}

TEST_F(DataIdentPagesTest, TheClassOfAVorComesFromItsNavaidType) {
    const struct {
        int id;
        // Id 300 has type 1, id 302 has type 6 and id 999 has no row at all; each ends up as plain
        // VOR.
        const char16_t* cls;
    } cases[] = {{300, u"VOR"}, {302, u"VOR"}, {999, u"VOR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The candidate is built by hand and shown directly, without the look-up, so an id missing
        // from the database can be tried too. The braces zero the members not set here.
        WaypointCandidate vor{};
        vor.ID = c.id;
        vor.kind = kNavItemVor;
        copyWideField(vor.ident, u"SIX");
        mcdu->showNavaidData(vor);
        EXPECT_EQ(field(kPageNavaid, kL2), c.cls);
    }
    // The other types by the same row.
    for (const auto& [type, cls] : {std::pair{2, u"VORTAC"}, {3, u"TACAN"}, {4, u"VOR-DME"}, {5, u"NDB"},
                                    {7, u"NDB-DME"}, {9, u"DME"}, {8, u"VOR"}}) {
        SCOPED_TRACE(type);
        // Opens the database anew with its usual rows and then changes the type of row 302, so
        // each round starts from the same data and differs in that one value. Type 8, the last in
        // the list, has no class of its own and falls back to VOR.
        openDatabase(std::string(kRows) + "UPDATE Navaids SET Type=" + std::to_string(type) + " WHERE ID=302;\n");
        WaypointCandidate vor{};
        vor.ID = 302;
        vor.kind = kNavItemVor;
        mcdu->showNavaidData(vor);
        EXPECT_EQ(field(kPageNavaid, kL2), cls);
    }
}

// The first four characters name the airport and the rest the runway: LFPG09L is 09L at LFPG. The
// airport alone, an unknown runway and an unknown airport all end in the same message.
TEST_F(DataIdentPagesTest, ARunwayIsTheTextAfterTheAirportsCode) {
    // Elevation is read as a signed 16-bit number: 65525 in the row is 65525 - 65536 = -11. Length
    // is stored in feet, so 10000 becomes 3048 with metres selected. Runway 27R has no ILS, and
    // its course stays blank although the runway row has a heading: the course shown comes from
    // the ILS. The quote mark in the last entry must count as ordinary text and lead to a plain
    // not found.
    const struct {
        const char16_t* entry;
        int unit;
        const char16_t* ident;   // null: not found
        const char16_t* length;
        const char16_t* elevation;
        const char16_t* course;
        const char16_t* ils;
    } cases[] = {
        {u"LFPG09L", 0, u"LFPG09L", u"13829", u"-11", u"85", u"GLE"},
        {u"LFPG27R", 1, u"LFPG27R", u"3048", u"392", u"", u""},
        {u"LFPG27R", 0, u"LFPG27R", u"10000", u"392", u"", u""},
        {u"LFPG", 0, nullptr, nullptr, nullptr, nullptr, nullptr},
        {u"LFPG09X", 0, nullptr, nullptr, nullptr, nullptr, nullptr},
        {u"LFPX09L", 0, nullptr, nullptr, nullptr, nullptr, nullptr},
        {u"LFPG'09L", 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.entry));
        // Set before the look-up, because the length is turned into text when the runway is shown:
        // 0 gives feet, 1 metres.
        fmgc->unit = c.unit;
        mcdu->setCurrentPage(kPageDataIndex);
        draw();
        press(kL3);
        enterAndDraw(c.entry, kL1);
        EXPECT_EQ(mcdu->currentPage(), kPageRunway);
        // Entries that are not found have null texts, so the loop must go on before the
        // comparisons, the last of which reads the first character of c.ils.
        if (!c.ident) {
            EXPECT_EQ(message(), u"NOT IN DATA BASE");
            EXPECT_EQ(mcdu->isDataShown(), 0);
            EXPECT_EQ(field(kPageRunway, kL1), u"XXXXX") << "the prompt stays";
            continue;
        }
        EXPECT_EQ(message(), u"");
        EXPECT_EQ(field(kPageRunway, kL1), c.ident);
        EXPECT_EQ(field(kPageRunway, kL4), c.length);
        EXPECT_EQ(label(kPageRunway, kL4), u"LENGTH");
        EXPECT_EQ(field(kPageRunway, kL5), c.elevation);
        EXPECT_EQ(field(kPageRunway, kL6), c.course);
        EXPECT_EQ(field(kPageRunway, kR1), c.ils);
        // The label appears only together with an ident, so a runway without an ILS leaves the
        // whole field empty.
        EXPECT_EQ(label(kPageRunway, kR1), c.ils[0] ? u"ILS IDENT" : u"");
        EXPECT_EQ(scratchpad(), u"");
    }
}

}  // namespace
