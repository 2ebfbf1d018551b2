// Tests of the navigation text readers the database builder and the stand-in host share.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "fm/nav_database.h"
#include "tools/navdata/airac_cycle.h"
#include "tools/navdata/airway_chains.h"
#include "tools/navdata/nav_encoding.h"
#include "tools/navdata/terminal_procedures.h"
#include "tools/navdata/nav_text_records.h"
#include "tests/platform/temp_folder.h"

namespace {

using namespace navdata;

// Each decimal digit takes four bits, so the stored value reads in hexadecimal like the frequency.
// A VHF value in units of 10 kHz is followed by two zero digits, an NDB value in kHz by four: 324
// gives 0x3240000. Zero and negative numbers give 0.
TEST(NavEncoding, FrequenciesAreStoredAsBcdDigits) {
    EXPECT_EQ(vhfFrequencyBcd(10800), 17301504);  // 108.00 MHz, 0x1080000
    EXPECT_EQ(vhfFrequencyBcd(11800), 18350080);  // 118.00 MHz, 0x1180000
    EXPECT_EQ(vhfFrequencyBcd(11155), 0x1115500);
    EXPECT_EQ(ndbFrequencyBcd(324), 0x3240000);
    EXPECT_EQ(decimalDigitsAsBcd(0), 0);
    EXPECT_EQ(decimalDigitsAsBcd(-5), 0);
}

// The value is first held within -32768 to 32767, then its low 16 bits are kept. -11 becomes
// 65525, and -40000 is raised to -32768 and stored as 32768. Without the clamp, a value out of
// range would wrap round to an unrelated height.
TEST(NavEncoding, ElevationsKeepSixteenBitsWithoutSign) {
    EXPECT_EQ(elevation16(0), 0);
    EXPECT_EQ(elevation16(364.4), 364);
    EXPECT_EQ(elevation16(-11), 65525);
    EXPECT_EQ(elevation16(32767), 32767);
    EXPECT_EQ(elevation16(-40000), 32768);  // clamped to -32768 first
    EXPECT_EQ(elevation16(99999), 32767);
}

// The channel number rises by one for each 0.10 MHz, and Y marks the 0.05 step between. Numbers
// 060 to 069 are skipped, so 112.20 is 059X but 112.30 is 070X. There is no channel for 107.95 and
// 118.00, just outside the band, or for 108.03, which is off the 0.05 step.
TEST(NavEncoding, DmeChannelsReadBackAsTheirPairedFrequency) {
    EXPECT_EQ(dmeChannelOf(10800), "017X");
    EXPECT_EQ(dmeChannelOf(10805), "017Y");
    EXPECT_EQ(dmeChannelOf(11220), "059X");
    EXPECT_EQ(dmeChannelOf(11230), "070X");
    EXPECT_EQ(dmeChannelOf(11795), "126Y");
    for (int off : {10795, 11800, 10803, 0}) EXPECT_FALSE(dmeChannelOf(off).has_value()) << off;

    // Every channel of the band gives back, through the module's reading, the frequency it came from.
    for (int f = 10800; f <= 11795; f += 5) {
        // Freq is left without a value, so frequencyTextOfRow() has to work from the channel. The
        // loop covers all 200 frequencies from 108.00 to 117.95.
        platform::db::Recordset row({"Freq", "Channel"}, {{platform::db::Value(), platform::db::Value(*dmeChannelOf(f))}});
        char expected[16];
        std::snprintf(expected, sizeof expected, "%.3f", f / 100.0);
        ASSERT_EQ(NavDatabase::frequencyTextOfRow(row), expected) << f;
    }
}

TEST(NavTextRecords, ReadsTheRowsItKnowsAndRefusesBrokenOnes) {
    auto header = readAirportHeader("1      355 1 0 EDDF Frankfurt am Main");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->icao, "EDDF");
    EXPECT_EQ(header->name, "Frankfurt am Main");
    EXPECT_EQ(header->elevationFt, 355);
    EXPECT_TRUE(readAirportHeader("17     100 0 0 EH01 [H] Heliport"));
    // The line begins with the digit 1, but its code is 1000; the code has to be compared as a
    // whole word.
    EXPECT_FALSE(readAirportHeader("1000 Version - data cycle 2013.10"));

    auto runway = readLandRunway(
        "100   60.05   1   1 0.00 1 2 1 07C  50.03261700  008.53463099    0.00   70.10 3  2 1 1 25C  50.04512800  "
        "008.58698099    0.00  351.13 3  2 1 1");
    ASSERT_TRUE(runway);
    EXPECT_EQ(runway->ends[0].ident, "07C");
    EXPECT_EQ(runway->ends[1].ident, "25C");
    EXPECT_DOUBLE_EQ(runway->ends[1].lon, 8.58698099);

    auto nav = readNavRecord("4  50.03170000  008.53079400    329 11155  25     249.568 IFCW EDDF 25C ILS-cat-II");
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->code, 4);
    EXPECT_EQ(nav->frequency, 11155);
    EXPECT_DOUBLE_EQ(nav->extra, 249.568);
    EXPECT_EQ(nav->nameFields, (std::vector<std::string>{"EDDF", "25C", "ILS-cat-II"}));

    auto segment = readAirwaySegment("DONAB  49.821111  008.029167 SOBRA  49.860833  007.775500 1 050 660 Y180-UL603");
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->from.ident, "DONAB");
    // The last field is split at the hyphens, one name for each airway that uses the segment.
    EXPECT_EQ(segment->names, (std::vector<std::string>{"Y180", "UL603"}));

    const char* broken[] = {
        "100 45 1 1 0.00 1 2 1 04 43.29 -8.38",                                     // runway cut short
        "100 45 1 1 0 1 2 1 04 95.0 -8.38 0 0 3 0 0 1 22 43.3 -8.37 0 0 3 0 0 1",  // latitude beyond the pole
        "3  50.05x 008.637 491 11420 130 0.0 FFM FRANKFURT VORTAC",                 // not a number
        "99",
        "",
    };
    // Each line goes to all four readers, so a reader must refuse rows of another kind as well as
    // damaged ones, and must cope with a line that is empty or ends too soon.
    for (const char* line : broken) {
        EXPECT_FALSE(readLandRunway(line)) << line;
        EXPECT_FALSE(readNavRecord(line)) << line;
        EXPECT_FALSE(readFixRecord(line)) << line;
        EXPECT_FALSE(readAirwaySegment(line)) << line;
    }
    // Two valid coordinates without an ident are not a fix.
    EXPECT_FALSE(readFixRecord(" 55.1 -7.1"));
    EXPECT_FALSE(readAirwaySegment("A 1 2 B 3 4 1 050 660 -"));  // no airway name at all
}

// Cycles are 28 days apart. The first of 2013 starts on 10 January, so the tenth starts 9 * 28 =
// 252 days later, on 19 September, and ends 27 days after that. In 2020 the first starts on 2
// January, and 13 * 28 = 364 days later is still 31 December, which gives a fourteenth cycle.
TEST(AiracCycle, NamesAndDatesOfACycle) {
    auto c = airacCycleFromHeader("810 Version - data cycle 2013.10, build 20131334, metadata NavXP810.");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "1310");
    EXPECT_EQ(c->startDate, "19SEP");
    EXPECT_EQ(c->endDate, "16OCT");
    EXPECT_EQ(airacCycle(2013, 1)->startDate, "10JAN");
    EXPECT_EQ(airacCycle(2020, 14)->startDate, "31DEC");  // a year with fourteen cycles
    EXPECT_FALSE(airacCycle(2021, 14));
    EXPECT_FALSE(airacCycleFromHeader("810 Version - no cycle here"));
}

// Chains of one airway: every segment used once, each leg starting where the one before ended.
void expectChainsCover(const std::vector<Leg>& segments, const std::vector<std::vector<Leg>>& chains) {
    // Both sets hold each segment with its smaller point first, so direction and repeats do not
    // count in the comparison. A segment from a point to itself is not expected in any chain.
    std::set<Leg> wanted, got;
    for (auto s : segments) {
        if (s.first != s.second) {
            wanted.insert(std::minmax(s.first, s.second));
        }
    }
    for (const auto& chain : chains) {
        ASSERT_FALSE(chain.empty());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (i > 0) {
                EXPECT_EQ(chain[i].first, chain[i - 1].second);
            }
            EXPECT_TRUE(got.insert(std::minmax(chain[i].first, chain[i].second)).second) << "segment used twice";
        }
    }
    EXPECT_EQ(got, wanted);
}

TEST(AirwayChains, SegmentsInAnyOrderAndDirectionBecomeRoutes) {
    struct Case {
        const char* what;
        std::vector<Leg> segments;
        std::size_t chains;
    };
    // In the branch case three segments meet at point 2. A chain can pass through a point but not
    // fork there, so two chains are needed. The loop has no free end to start from and must still
    // come out as one chain.
    const Case cases[] = {
        {"shuffled line", {{3, 4}, {1, 2}, {5, 4}, {2, 3}}, 1},
        {"repeated segment", {{1, 2}, {2, 1}, {2, 3}, {1, 2}}, 1},
        {"two stretches", {{1, 2}, {2, 3}, {10, 11}, {12, 11}}, 2},
        {"branch", {{1, 2}, {2, 3}, {2, 4}}, 2},
        {"loop", {{1, 2}, {2, 3}, {3, 1}}, 1},
        {"single leg", {{7, 8}}, 1},
        {"leg to itself", {{7, 7}, {7, 8}}, 1},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto chains = chainAirwaySegments(c.segments);
        EXPECT_EQ(chains.size(), c.chains);
        expectChainsCover(c.segments, chains);
    }
    // A plain line is walked from one end to the other.
    auto line = chainAirwaySegments({{3, 4}, {1, 2}, {5, 4}, {2, 3}});
    ASSERT_EQ(line.size(), 1u);
    // The segment {5, 4} was given backwards and must be turned round to {4, 5} to fit the walk
    // from 1 to 5.
    EXPECT_EQ(line[0], (std::vector<Leg>{{1, 2}, {2, 3}, {3, 4}, {4, 5}}));
}

// Walking back reverses the order of the legs and also swaps the ends of each: {1, 2}, {2, 3}
// becomes {3, 2}, {2, 1}. The forward chains all come first, then the reversed ones in the same
// order.
TEST(AirwayChainsTest, BothDirectionsAddsEachChainWalkedBack) {
    const auto both = bothDirections({{{1, 2}, {2, 3}}, {{10, 11}}});
    ASSERT_EQ(both.size(), 4u);
    EXPECT_EQ(both[0], (std::vector<Leg>{{1, 2}, {2, 3}}));
    EXPECT_EQ(both[1], (std::vector<Leg>{{10, 11}}));
    EXPECT_EQ(both[2], (std::vector<Leg>{{3, 2}, {2, 1}}));
    EXPECT_EQ(both[3], (std::vector<Leg>{{11, 10}}));
    EXPECT_TRUE(bothDirections({}).empty());
}

class TerminalFileTest : public ::testing::Test {
protected:
    // Writes the text over the file of the call before and reads it back. An empty optional means
    // the file was refused, and error_ then holds the reason of this call only, because it is
    // cleared first.
    std::optional<std::vector<TerminalProcedure>> read(const std::string& text) {
        std::ofstream(path_) << text;
        error_.clear();
        return readTerminalProcedures(path_, error_);
    }
    // Must stay declared before path_, whose initializer uses it; members are initialized in the
    // order of declaration.
    veltra_test::TempFolder folder_;
    std::filesystem::path path_ = folder_ / "terminals.txt";
    std::string error_;
};

TEST_F(TerminalFileTest, ReadsProceduresWithTheirLegs) {
    // A PROC line opens a procedure, and the LEG lines after it belong to it until the next PROC.
    // A single "-" stands for an empty field, and comments and blank lines are skipped. The second
    // procedure has no legs at all and is still accepted.
    auto p = read("# comment\nPROC EDDF 2 25C OBOKA5G RW25C OBOKA5G\n"
                  "LEG RW25C RWY CA - 249 1500A - - -\nLEG - - CD - 069 - FFM 10.5 L\n\nPROC EDDF 1 - KERAX3B KERAX3B\n");
    ASSERT_TRUE(p) << error_;
    ASSERT_EQ(p->size(), 2u);
    const auto& sid = (*p)[0];
    EXPECT_EQ(sid.proc, 2);
    EXPECT_EQ(sid.runway, "25C");
    EXPECT_EQ(sid.fullName, "RW25C OBOKA5G");
    ASSERT_EQ(sid.legs.size(), 2u);
    EXPECT_EQ(sid.legs[0].transition, "RW25C");
    EXPECT_EQ(sid.legs[0].course, 249.0);
    EXPECT_EQ(sid.legs[0].altitude, "1500A");
    EXPECT_TRUE(sid.legs[0].waypoint.empty());
    EXPECT_TRUE(sid.legs[1].transition.empty());
    EXPECT_EQ(sid.legs[1].navaid, "FFM");
    EXPECT_EQ(sid.legs[1].navaidDistance, 10.5);
    EXPECT_EQ(sid.legs[1].turnDirection, "L");
    EXPECT_TRUE((*p)[1].runway.empty());
}

TEST_F(TerminalFileTest, RefusesMalformedLinesNamingTheLine) {
    // In turn: a leg before any procedure, a procedure kind of 4, a track code of three letters, a
    // course that is not a number, a leg with fields missing, and an unknown keyword.
    for (const char* bad : {"LEG - - TF A - - - - -\n", "PROC EDDF 4 25C X X\n", "PROC EDDF 2 25C X X\nLEG - - TFX A - - - - -\n",
                            "PROC EDDF 2 25C X X\nLEG - - TF A abc - - - -\n", "PROC EDDF 2 25C X X\nLEG - - TF A\n",
                            "HOLD EDDF\n"}) {
        EXPECT_FALSE(read(bad)) << bad;
        EXPECT_NE(error_.find(":"), std::string::npos) << bad;
    }
    // A file that is not there is a failure, not an empty list of procedures.
    EXPECT_FALSE(readTerminalProcedures(path_.string() + ".absent", error_));
}

}  // namespace
