// RADIO NAV as the pilot uses it: VOR, ILS and ADF tuned by frequency and by
// ident over a small navigation database, DUPLICATE NAMES for an ident found
// twice, the course entries, CLR back to automatic tuning, and the refusals.
#include "frame/base/sim_vars_writers.h"
#include "panels/rmp_panel.h"
#include "tests/mcdu/mcdu_init_fixture.h"

namespace {

// Tunes receivers through the line select keys and checks the station text, the tuning mode and
// the message that follow. The fixture fills a small database and gives the FMGC a valid position
// near Frankfurt, which a search by frequency needs to choose the nearest station. An ident with
// one match tunes at once, while one with two goes through the DUPLICATE NAMES page and comes back
// after the pick. Tuning mode 1 stands for a manual entry and 0 for automatic tuning. The tests
// share the expectation that tuning an ILS takes the station off VOR1.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6;

// Frequencies are BCD digits of MHz x 10000; ADFs of kHz x 10000.
constexpr const char* kNavaids =
    "INSERT INTO Navaids VALUES (10, 1, 'FFM', 'FRANKFURT', 17895424, '', 50.0536, 8.6370, 400);\n"     // 111.10
    "INSERT INTO Navaids VALUES (11, 1, 'TAU', 'TAUNUS', 18247680, '', 50.2316, 8.3900, 2700);\n"       // 116.70
    "INSERT INTO Navaids VALUES (12, 1, 'SPI', 'SPIKE NORTH', 18243584, '', 53.0, 8.0, 10);\n"          // 116.60
    "INSERT INTO Navaids VALUES (13, 1, 'SPI', 'SPIKE SOUTH', 18243584, '', 45.0, 8.0, 10);\n"          // 116.60
    "INSERT INTO Navaids VALUES (14, 5, 'FW', 'FRANKFURT NDB', 59179008, '', 50.1, 8.5, 300);\n"         // 387.0 kHz
    "INSERT INTO ILSes VALUES (20, 1, 'IFNE', 17896704, '', 250.0, 3, 50.04, 8.58, 364);\n";            // 111.15 CAT III

class RadioNavPageTest : public McduInitTest {
protected:
    void SetUp() override {
        McduInitTest::SetUp();
        // The airports come before the navaids in one script, so both sets of rows are in place
        // before any entry searches them.
        openDatabase(std::string(kAirports) + kNavaids);
        fmgc->position = {50.03, 8.57, 364.0};
        fmgc->positionValid = 1;
        mcdu->setCurrentPage(kPageRadioNav);
    }
    // Copies the display's text into a string of its own, so the result can be compared after
    // further key presses.
    std::u16string station(McduDisplay::Station s) const { return std::u16string(mcdu->stationText(s)); }
};

TEST_F(RadioNavPageTest, VorFrequencyEntries) {
    const struct {
        const char16_t* text;
        const char16_t* message;
    } cases[] = {
        {u"117.95", u""}, {u"118.00", u"FORMAT ERROR"}, {u"107.95", u"FORMAT ERROR"},
        {u"108.00", u""}, {u"1E2", u"FORMAT ERROR"},     {u"-110.0", u"FORMAT ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        enter(c.text, kL1);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(scratchpad(), c.message[0] ? c.text : u"");
    }
    // In the table 111.10 MHz is hexadecimal 1111000, which is 17895424 in decimal, so the typed
    // text must be turned into BCD before the search.
    enter(u"111.10", kL1);
    EXPECT_EQ(station(McduDisplay::kVor1), u"FFM/") << "the nearest VOR on that frequency";
    EXPECT_EQ(station(McduDisplay::kIls), u"- - -/");
    EXPECT_EQ(mcdu->vor1TuningMode(), 1);
    // No row has this frequency, yet the receiver still counts as manually tuned. The ident stands
    // to the right of the slash for VOR2 and to the left for VOR1.
    enter(u"113.55", kR1);
    EXPECT_EQ(station(McduDisplay::kVor2), u"/- - -") << "no station on that frequency";
    EXPECT_EQ(mcdu->vor2TuningMode(), 1);
}

TEST_F(RadioNavPageTest, IdentsWithOneAndTwoMatches) {
    enter(u"TAU", kR1);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(station(McduDisplay::kVor2), u"/TAU");
    EXPECT_EQ(std::u16string(wideFieldView(fmgc->getVor2Station()->ident)), u"TAU");
    EXPECT_EQ(mcdu->currentPage(), kPageRadioNav);

    enter(u"SPI", kL1);
    // The pick below needs the candidate list of this page, so the test stops here if the page did
    // not open.
    ASSERT_EQ(mcdu->currentPage(), kPageDuplicateNames);
    EXPECT_EQ(mcdu->candidateCount(), 2);
    mcdu->selectDuplicateName(1);
    EXPECT_EQ(mcdu->currentPage(), kPageRadioNav) << "the pick returns to RADIO NAV";
    EXPECT_EQ(station(McduDisplay::kVor1), u"SPI/");
    EXPECT_EQ(std::u16string(wideFieldView(fmgc->getVor1Station()->ident)), u"SPI");

    enter(u"XYZ", kL1);
    EXPECT_EQ(message(), u"NOT IN DATA BASE");
    enter(u"O'R", kL1);
    EXPECT_EQ(message(), u"NOT IN DATA BASE") << "a quote is only a character of the ident";

    // VOR1 still holds SPI from the pick, so the dashes checked below show that the ILS entry took
    // it off.
    enter(u"IFNE", kL3);
    EXPECT_EQ(station(McduDisplay::kIls), u"IFNE/");
    EXPECT_EQ(station(McduDisplay::kVor1), u"- - -/");
    EXPECT_EQ(mcdu->ilsCategory(), 3);
    enter(u"FW", kL5);
    EXPECT_EQ(station(McduDisplay::kAdf1), u"FW/");
}

TEST_F(RadioNavPageTest, IlsByFrequencyThenCoursesAndClr) {
    // An automatic VOR1 takes no course.
    enter(u"250", kL2);
    EXPECT_EQ(message(), u"NOT ALLOWED");
    // The same ILS is found by frequency as by ident, with its category taken from the row.
    enter(u"111.15", kL3);
    EXPECT_EQ(station(McduDisplay::kIls), u"IFNE/");
    EXPECT_EQ(station(McduDisplay::kVor1), u"- - -/");
    EXPECT_EQ(mcdu->ilsCategory(), 3);
    // The table has no station on 117.95. The course that follows is accepted all the same,
    // because it asks for manual tuning and not for a station.
    enter(u"117.95", kL1);
    enter(u"250", kL2);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(field(kPageRadioNav, kL2), u"250");

    // CLR on the manual VOR1 returns it to automatic tuning; on an automatic one it changes nothing.
    mcdu->clearScratchpad();
    mcdu->pressClr(0);
    mcdu->dispatchLineSelectKey(kL1);
    EXPECT_EQ(mcdu->vor1TuningMode(), 0);
    EXPECT_FALSE(mcdu->clrShown());
    // The first CLR was used up by the key press, so it is armed again for the receiver that is
    // now automatic.
    mcdu->pressClr(0);
    mcdu->dispatchLineSelectKey(kL1);
    EXPECT_EQ(mcdu->vor1TuningMode(), 0);

    mcdu->dispatchLineSelectKey(kL6);
    EXPECT_EQ(mcdu->adfBfo(), 0);
}

TEST_F(RadioNavPageTest, DrawShowsStationsAndFrequencies) {
    showScreen();
    enter(u"111.10", kL1);
    platform::gfx::RecordList frame = drawFrame();
    ASSERT_EQ(drawn(frame, u"FFM/").size(), 1u);
    EXPECT_EQ(drawn(frame, u"FFM/")[0].font.tag, kMcduSmallFont) << "the ident found by frequency is small";
    // An ident the pilot typed gets its own large text, whereas one looked up from a frequency is
    // drawn small together with its slash.
    enter(u"TAU", kR1);
    frame = drawFrame();
    EXPECT_FALSE(drawn(frame, u"/TAU").empty()) << "a manual ident is drawn on its own, large";
    EXPECT_EQ(field(kPageRadioNav, kL6), u"~ADF BFO");
}

TEST_F(RadioNavPageTest, RmpNavOnBlanksThePageAndRefusesEntries) {
    showScreen();
    enter(u"111.10", kL1);
    // The switch is reached through free functions and not through the fixture, so its state could
    // outlive this test; the last lines turn it off again.
    rmp_panel::toggleNav(rmp_panel::kLeft);
    ASSERT_TRUE(rmp_panel::isNavOn(rmp_panel::kLeft));
    // The fields are blanked when the page is drawn, so a frame has to come between the switch and
    // the checks.
    drawFrame();
    for (int key : {kL1, kL2, kL3, kL5, kR1}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(field(kPageRadioNav, key), u"");
        // At L1 this frequency is within the accepted range, so the refusal there comes from the
        // NAV switch and not from the text.
        enter(u"112.00", key);
        EXPECT_EQ(message(), u"NOT ALLOWED");
    }
    EXPECT_EQ(station(McduDisplay::kVor1), u"FFM/") << "the tuning stays";
    rmp_panel::toggleNav(rmp_panel::kLeft);
    EXPECT_FALSE(rmp_panel::isNavOn(rmp_panel::kLeft));
}

}  // namespace
