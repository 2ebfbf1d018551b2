// Rows the database layer must take as missing: an empty field, a text in a
// number column or a number beyond what a runway can hold leaves the runway
// record as it was; a frequency that is no BCD number, or a DME channel
// outside the paired band, gives no frequency.
#include <gtest/gtest.h>

#include <string>

#include "fm/flight_plan.h"
#include "fm/runway_record.h"
#include "fm/wide_field.h"
#include "frame/base/frequency_text.h"
#include "test_nav_database_folder.h"

namespace {

// Each test fills a small database folder with SQL rows and reads them back through the loading
// code under test. The runway test first loads good row 10 into a record and then a broken row
// over it, so a record still showing row 10 proves the refusal. The other two tests compare texts:
// one for frequencies stored in navaid rows, one for channel names passed straight to the
// conversion without a database. Good values stand beside the bad ones, so code that refuses
// everything fails too.
TEST(RunwayRowRefusals, BrokenRowsLoadAsMissing) {
    TestNavDatabaseFolder folder;
    folder.open(R"sql(
INSERT INTO Airports VALUES (1, 'EDDF', 'FRANKFURT MAIN', 50.0333, 8.5705, 364);
INSERT INTO Runways VALUES (10, 1, '25C', 13123, 148, 249.5, 50.0458, 8.5869, 364);
INSERT INTO Runways VALUES (20, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Runways VALUES (21, 1, '25C', 13123, 148, 249.5, 'north', 8.5869, 364);
INSERT INTO Runways VALUES (22, 1, '25C', 13123, 148, 'west', 50.0458, 8.5869, 364);
INSERT INTO Runways VALUES (23, 1, '25C', 13123, 148, 249.5, 50.0458, 8.5869, 'high');
INSERT INTO Runways VALUES (24, 1, '25C', -13123, 148, 249.5, 50.0458, 8.5869, 364);
INSERT INTO Runways VALUES (25, 1, '25C', 0, 148, 249.5, 50.0458, 8.5869, 364);
INSERT INTO Runways VALUES (26, 1, '25C', 13123, -148, 249.5, 50.0458, 8.5869, 364);
INSERT INTO Runways VALUES (27, 1, '25C', 13123, 148, 249.5, 90.5, 8.5869, 364);
INSERT INTO Runways VALUES (28, 1, '25C', 13123, 148, 249.5, 50.0458, 180.5, 364);
INSERT INTO Runways VALUES (29, 1, '25C', 13123, 148, 249.5, 50.0458, -181, 364);
INSERT INTO Runways VALUES (30, 1, '25C', 13123, 148, 1e300, 50.0458, 8.5869, 364);
INSERT INTO Runways VALUES (31, 1, '25C', 3e9, 148, 249.5, 50.0458, 8.5869, 364);
INSERT INTO Runways VALUES (40, 1, '07C', 13123, 148, 69.5, 50.0326, 8.5346, 364);
INSERT INTO ILSes VALUES (50, 40, 'IFC', NULL, '999Z', 69.0, 3, 50.0276, 8.5330, 364);
)sql");
    // Rows 21 to 31 repeat row 10 except for one field, so the ID tells whether the row was taken.
    // Latitude and length are compared as well to catch a record that was only partly overwritten,
    // for example by the -13123 of row 24.
    for (int id = 20; id <= 31; ++id) {
        RunwayRecord rw{};
        FlightPlan::loadRunwayRecord(10, &rw);
        FlightPlan::loadRunwayRecord(id, &rw);
        EXPECT_EQ(rw.ID, 10) << "row " << id << " should read as missing";
        EXPECT_DOUBLE_EQ(rw.Lat, 50.0458) << id;
        EXPECT_EQ(rw.Length, 13123) << id;
    }
    // A channel without a frequency costs only the frequency: the runway still loads and keeps the
    // ident of its ILS.
    RunwayRecord rw{};
    FlightPlan::loadRunwayRecord(40, &rw);
    EXPECT_EQ(rw.ID, 40);
    EXPECT_EQ(std::u16string(wideFieldView(rw.IlsIdent)), u"IFC");
    EXPECT_DOUBLE_EQ(rw.IlsFrequency, 0.0) << "999Z pairs with no frequency";
}

TEST(RunwayRowRefusals, FrequenciesThatAreNoBcdNumberReadAsNone) {
    TestNavDatabaseFolder folder;
    folder.open(R"sql(
INSERT INTO Navaids VALUES (1, 1, 'FFM', 'FRANKFURT', 18104320, NULL, 50.05, 8.63, 491);
INSERT INTO Navaids VALUES (2, 1, 'NEG', 'NEGATIVE', -1, NULL, 50.05, 8.63, 491);
INSERT INTO Navaids VALUES (3, 1, 'HEX', 'NOT BCD', 436207616, NULL, 50.05, 8.63, 491);
INSERT INTO Navaids VALUES (4, 1, 'BIG', 'WIDE', 1099511627776, NULL, 50.05, 8.63, 491);
INSERT INTO Navaids VALUES (5, 1, 'TXT', 'TEXT', 'abc', NULL, 50.05, 8.63, 491);
)sql");
    // Each hex digit of the stored number is one decimal digit: 18104320 is 0x01144000, read as
    // 114.400. 436207616 is 0x1A000000, whose A is no decimal digit, and 1099511627776 is 2 to the
    // power 40, too wide for eight digits.
    const char* const expected[] = {"114.400", "---.---", "---.---", "---.---", "---.---"};
    for (int id = 1; id <= 5; ++id) {
        platform::db::Recordset row = folder.database()->queryNavaidById(id);
        // The row itself must be found, otherwise the dashes could come from an empty result
        // instead of a refused frequency.
        ASSERT_FALSE(row.isEof()) << id;
        EXPECT_EQ(NavDatabase::frequencyTextOfRow(row), expected[id - 1]) << id;
    }
}

TEST(RunwayRowRefusals, ChannelsOutsideThePairedBandHaveNoFrequency) {
    struct Case {
        const char* channel;
        const char* text;
    };
    // X channels step by 0.1 MHz and Y lies 0.05 above X: 059Y is 108.00 + 42 * 0.1 + 0.05 =
    // 112.25. Channels 60 to 69 have no pair, so 070X goes on at 112.30. 016X and 127X sit just
    // outside the two ends, and the last rows break the form: a sign, a wrong letter, a missing
    // leading zero.
    for (Case c : {Case{"017X", "108.000"}, Case{"059Y", "112.250"}, Case{"070X", "112.300"}, Case{"126Y", "117.950"},
                   Case{"038x", "110.100"}, Case{"999Z", "000.000"}, Case{"127X", "000.000"}, Case{"016X", "000.000"},
                   Case{"065X", "000.000"}, Case{"-12X", "000.000"}, Case{"038Q", "000.000"}, Case{"38X", "000.000"}}) {
        EXPECT_EQ(dmeChannelToFrequencyText(std::string_view(c.channel)), c.text) << c.channel;
    }
}

}  // namespace
