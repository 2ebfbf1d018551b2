// The WIND page with entered and recorded winds, and A/C STATUS with and
// without a navigation database.
#include "fm/cruise_wind_record.h"
#include "tests/mcdu/mcdu_init_fixture.h"

namespace {

// Field numbers count from 0 down the left side and then the right, so L4 is 3 and R6 is 11.
constexpr int kL1 = 0, kL2 = 1, kL4 = 3, kR6 = 11;

using platform::gfx::RecordList;

class McduWindTest : public McduInitTest {
protected:
    void SetUp() override {
        // The base set-up ends on INIT A, so WIND has to be chosen after it.
        McduInitTest::SetUp();
        showScreen();
        mcdu->setCurrentPage(kPageWind);
    }
    // The level name drawn on the data line of a row, centred.
    std::u16string levelName(const RecordList& frame, int row) {
        // A level name is known only by its place: centred, at x = 500 and within half a pixel of
        // the row's data line. The first match counts, and an empty text means that nothing was
        // drawn there.
        for (const auto& r : frame.find(platform::gfx::RecordOp::string)) {
            if (r.text.alignment == static_cast<int>(platform::gfx::StringAlignment::center) &&
                std::abs(r.text.point.y - mcdu->dataLineY(row)) < 0.5f && r.text.point.x == 500.0f) {
                return r.text.text;
            }
        }
        return u"";
    }
};

// All four rows are there even without data. The first three levels are fixed, while the fourth is
// the cruise level and falls back to FL330. The title is HISTORY WIND as long as no wind has been
// entered.
TEST_F(McduWindTest, WithoutAWindsFileEveryLevelShowsBrackets) {
    const RecordList frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"[    ]\u00B0 / [    ]").size(), 4u);
    EXPECT_EQ(drawn(frame, u"HISTORY WIND").size(), 1u);
    EXPECT_EQ(levelName(frame, 0), u"FL50");
    EXPECT_EQ(levelName(frame, 1), u"FL150");
    EXPECT_EQ(levelName(frame, 2), u"FL250");
    EXPECT_EQ(levelName(frame, 3), u"FL330") << "no cruise level recorded";
}

// Both parts are needed: 270 or /45 alone is left in the scratchpad without a message. A direction
// of 360, a negative one or letters are out of range. Accepted values are padded to three digits,
// so 5/7 becomes 005 and 007.
TEST_F(McduWindTest, EntriesAndTheirRefusals) {
    const struct {
        int field;
        const char16_t* text;
        const char16_t* message;
        const char16_t* shown;   // null: nothing taken
    } cases[] = {
        {kL2, u"270/45", u"", u"270\u00B0/045"},
        {kL1, u"360/10", u"ENTRY OUT OF RANGE", nullptr},
        {kL1, u"-1/10", u"ENTRY OUT OF RANGE", nullptr},
        {kL1, u"ABC/10", u"ENTRY OUT OF RANGE", nullptr},
        {kL1, u"270", u"", nullptr},
        {kL1, u"/45", u"", nullptr},
        {kL4, u"5/7", u"", u"005\u00B0/007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        // enter() empties the scratchpad and message first, so a text refused in one case cannot
        // run into the next.
        enter(c.text, c.field);
        EXPECT_EQ(message(), c.message);
        // A taken entry leaves the scratchpad empty; a refused one stays for the pilot to correct.
        EXPECT_EQ(scratchpad(), c.shown ? u"" : c.text);
        if (c.shown) {
            drawFrame();
            EXPECT_EQ(field(kPageWind, c.field), c.shown);
            EXPECT_EQ(page(kPageWind).small[c.field], 0) << "entered winds are large";
        }
    }
    // The entries taken above set this flag, which brings up the INSERT prompt. Pressing R6 clears
    // the flag and the prompt but leaves the winds on the page.
    EXPECT_EQ(page(kPageWind).entered[kR6], 1);
    const RecordList frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"WIND").size(), 1u) << "the title once winds are entered";
    EXPECT_EQ(drawn(frame, u"INSERT*").size(), 1u);
    mcdu->dispatchLineSelectKey(kR6);
    EXPECT_EQ(page(kPageWind).entered[kR6], 0);
    EXPECT_TRUE(drawn(drawFrame(), u"INSERT*").empty());
    EXPECT_EQ(field(kPageWind, kL2), u"270\u00B0/045") << "the winds stay";
}

// The winds are recorded after the page was chosen, and the next frame shows them, so no page
// change is needed. Two of the four rows are filled, which leaves 4 - 2 = 2 with brackets, and
// 37000 ft names the last level FL370. Recorded winds do not count as entered, so the title stays
// HISTORY WIND.
TEST_F(McduWindTest, RecordedWindsAreShownSmallWithTheRecordedCruiseLevel) {
    ASSERT_TRUE(recordCruiseWind(0, RecordedWind{250, 12}, 37000));
    ASSERT_TRUE(recordCruiseWind(3, RecordedWind{280, 95}, 37000));
    const RecordList frame = drawFrame();
    const RecordList low = drawn(frame, u"250\u00B0/012");
    ASSERT_EQ(low.size(), 1u);
    // The small font sets a recorded wind apart from one the pilot entered, which is large.
    EXPECT_EQ(low[0].font.tag, kMcduSmallFont);
    EXPECT_EQ(drawn(frame, u"280\u00B0/095").size(), 1u);
    EXPECT_EQ(drawn(frame, u"[    ]\u00B0 / [    ]").size(), 2u);
    EXPECT_EQ(levelName(frame, 3), u"FL370");
    EXPECT_EQ(drawn(frame, u"HISTORY WIND").size(), 1u);
}

class McduAircraftStatusTest : public McduInitTest {
protected:
    void SetUp() override {
        McduInitTest::SetUp();
        showScreen();
        // Both names contain an underscore, so the test can see that the page draws it as a blank.
        fmgc->setAircraftTuning(0, "VT_610", "TF-27_B");
        mcdu->setCurrentPage(kPageAircraftStatus);
    }
};

TEST_F(McduAircraftStatusTest, CycleDatesTypesAndVersion) {
    // openDatabase replaces the whole file, so the fixture's rows are given again; without them
    // the cycle name AIRAC 2601 would be gone.
    openDatabase(std::string(kAirports) +
                 "INSERT INTO config VALUES ('CycleStartDate', '01JAN');\n"
                 "INSERT INTO config VALUES ('CycleEndDate', '28JAN');\n");
    const RecordList frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"01JAN-28JAN").size(), 1u);
    EXPECT_EQ(drawn(frame, u"AIRAC 2601").size(), 1u);
    EXPECT_EQ(drawn(frame, u"VT 610").size(), 1u) << "the title, '_' as a blank";
    EXPECT_EQ(drawn(frame, u"TF-27 B").size(), 1u);
    EXPECT_EQ(drawn(frame, u"3508").size(), 1u);
    EXPECT_EQ(drawn(frame, u"NONE").size(), 1u) << "no second data base";
    for (double factor : {0.0, 2.5}) {
        // Changed between two frames with the page left alone, so the factor must be read at each
        // draw. It is shown with one decimal, even for zero.
        fmgc->perfFactor = factor;
        const RecordList f = drawFrame();
        EXPECT_EQ(drawn(f, factor == 0.0 ? u"0.0" : u"2.5").size(), 1u) << factor;
    }
}

TEST_F(McduAircraftStatusTest, AMissingDatabaseShowsAccessFailedUntilItCanBeRead) {
    // The empty text removes the file, yet a NavDatabase for that path is still created, so the
    // page has an object whose file is missing.
    openDatabase("");
    RecordList frame = drawFrame();
    const RecordList failed = drawn(frame, u"DB ACCESS FAILED");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].brush.tag, kMcduYellow);
    EXPECT_EQ(field(kPageAircraftStatus, 7), u"") << "no cycle name";

    // The dates are read on the first draw that finds the database.
    openDatabase(std::string(kAirports) + "INSERT INTO config VALUES ('CycleStartDate', '26FEB');\n"
                                          "INSERT INTO config VALUES ('CycleEndDate', '25MAR');\n");
    // The page was not chosen again after the database came back, so a failed reading of the dates
    // must not be kept: a later draw has to try again.
    frame = drawFrame();
    ASSERT_EQ(drawn(frame, u"26FEB-25MAR").size(), 1u);
    // Yellow belongs to the failure text and must not stay on once the dates are shown.
    EXPECT_NE(drawn(frame, u"26FEB-25MAR")[0].brush.tag, kMcduYellow);
}

}  // namespace
