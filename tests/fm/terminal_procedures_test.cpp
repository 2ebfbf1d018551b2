// The runway table, the procedure tables and the altitude text of a procedure leg.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fm/terminal_procedures.h"
#include "tests/fm/terminal_fixture.h"

namespace {

using terminal_fixture::TerminalDatabaseTest;

// Returns an owning copy, so names() keeps its texts even when the tables they came from are
// loaded again.
std::u16string text(std::u16string_view v) { return std::u16string(v); }

// A flight level counts in hundreds of feet: "FL70A" is 70 x 100 = 7000, and its A makes it a
// minimum. B or no letter at all makes a maximum. A text without a usable number, or with the
// eight digits of the last case, gives no constraint and 0 ft.
TEST(AltitudeConstraintTest, ReadsLevelsFeetAndTheAtOrAboveMark) {
    const struct {
        const char* alt;
        int kind;
        int feet;
    } cases[] = {
        {"FL120", kAltitudeConstraintMax, 12000}, {"5000A", kAltitudeConstraintMin, 5000},
        {"3000B", kAltitudeConstraintMax, 3000},  {"3000", kAltitudeConstraintMax, 3000},
        {"FL050", kAltitudeConstraintMax, 5000},  {"FL70A", kAltitudeConstraintMin, 7000},
        {"", kAltitudeConstraintNone, 0},         {"FL", kAltitudeConstraintNone, 0},
        {"ABC", kAltitudeConstraintNone, 0},      {"12345678", kAltitudeConstraintNone, 0},
    };
    for (const auto& c : cases) {
        FlightPlanLeg leg;
        initFlightPlanLeg(&leg);
        // Values that no case expects, so the cases without a constraint show that the call clears
        // both fields and does not just leave them alone.
        leg.AltitudeConstraint = 777;
        leg.AltitudeConstraintType = 3;
        readAltitudeConstraint(&leg, c.alt);
        EXPECT_EQ(leg.AltitudeConstraintType, c.kind) << c.alt;
        EXPECT_EQ(leg.AltitudeConstraint, c.feet) << c.alt;
    }
}

class TerminalProceduresTest : public TerminalDatabaseTest {
protected:
    std::vector<std::u16string> names(int usage) const {
        std::vector<std::u16string> out;
        for (int i = 0; i < tables.procedureCount(usage); ++i) out.push_back(text(wideFieldView(tables.procedure(usage, i)->Name)));
        return out;
    }
    // Finds a runway in the table loaded last, so loadAirportRunways has to run first. The
    // reference points into tables and is meant to be used before the next load.
    const RunwayRecord& runway(std::u16string_view ident) {
        for (int i = 0; i < tables.runwayCount(); ++i) {
            if (wideFieldView(tables.runway(i)->Ident) == ident) return *tables.runway(i);
        }
        // A fatal ASSERT cannot be used in a function that returns a value; this marks the test as
        // failed and lets it go on.
        ADD_FAILURE() << "no runway";
        return *tables.runway(0);
    }
    // Reloads the departures of airport 1 for the given runway on each call, so afterwards the
    // tables hold the procedures of the last runway asked for.
    bool offered(const char16_t* procedure, std::u16string_view runwayIdent) {
        tables.loadTerminalProcedures(database(), 1, runway(runwayIdent), 0);
        for (const auto& n : names(kUsageSid)) {
            if (n == procedure) return true;
        }
        return false;
    }
    TerminalProcedureTables tables;
};

TEST_F(TerminalProceduresTest, RunwaysComeWithTheirIlsAndElevation) {
    tables.loadAirportRunways(database(), 1);
    ASSERT_EQ(tables.runwayCount(), 5) << "the row with a text for its length is no runway";
    const RunwayRecord& r = runway(u"25L");
    EXPECT_EQ(r.ID, 1);
    EXPECT_EQ(r.Length, 13000);
    EXPECT_FLOAT_EQ(r.TrueHeading, 250.0f);
    EXPECT_EQ(text(wideFieldView(r.IlsIdent)), u"IFRA");
    EXPECT_DOUBLE_EQ(r.IlsFrequency, 110.90) << "the BCD frequency in MHz";
    EXPECT_EQ(r.LocCourse, 249);
    EXPECT_EQ(r.Category, 3);
    // No ILS row refers to runway 2, so its ident, frequency and category stay empty.
    const RunwayRecord& noIls = runway(u"07R");
    EXPECT_EQ(noIls.IlsIdent[0], 0);
    EXPECT_EQ(noIls.IlsFrequency, 0.0);
    EXPECT_EQ(noIls.Category, 0);
    EXPECT_EQ(runway(u"16").Elevation, -10.0) << "65526 is the 16-bit pattern of -10";

    tables.loadAirportRunways(database(), 3);
    EXPECT_EQ(tables.runwayCount(), TerminalProcedureTables::kMaxRunways) << "the first 20 of 22";
    EXPECT_EQ(text(wideFieldView(tables.runway(19)->Ident)), u"20");
    // An airport ID without rows also empties the table: the 20 runways of the load before are
    // gone.
    tables.loadAirportRunways(database(), -1);
    EXPECT_EQ(tables.runwayCount(), 0);
}

TEST_F(TerminalProceduresTest, ARunwayGetsTheProceduresThatServeIt) {
    tables.loadAirportRunways(database(), 1);
    EXPECT_TRUE(offered(u"ABC1A", u"25L")) << "runway from the full name RW25L ABC1A";
    EXPECT_FALSE(offered(u"ABC1A", u"07R"));
    // This procedure has no runway in its own column or in its full name, so the transitions of
    // its legs decide.
    EXPECT_TRUE(offered(u"TWO3C", u"25")) << "transitions RW07 and RW25";
    EXPECT_TRUE(offered(u"TWO3C", u"07"));
    EXPECT_FALSE(offered(u"TWO3C", u"16")) << "only other runways' transitions";
    EXPECT_TRUE(offered(u"EVERY1", u"16")) << "no runway in either text: every runway";
    // Its own column does say 25L, but its only leg has an empty transition.
    EXPECT_FALSE(offered(u"NOTR1", u"25L")) << "no transitions: dropped";

    tables.loadTerminalProcedures(database(), 1, runway(u"25L"), 0);
    const TerminalProcedure* every = nullptr;
    for (int i = 0; i < tables.procedureCount(kUsageSid); ++i) {
        if (wideFieldView(tables.procedure(kUsageSid, i)->Name) == u"EVERY1") every = tables.procedure(kUsageSid, i);
    }
    ASSERT_NE(every, nullptr);
    // Six legs name ALL, RW25L, RW07, NAMED, an empty transition and NAMED again: the empty one is
    // skipped and the repeat is not added, which leaves four in leg order.
    ASSERT_EQ(every->TransitionCount, 4) << "ALL, RW25L, RW07, NAMED once each; the common route is none";
    EXPECT_EQ(text(every->transitionName(3)), u"NAMED");
    EXPECT_EQ(text(wideFieldView(every->Transitions[3].Type)), u"ENR");
    EXPECT_EQ(text(wideFieldView(every->Runway)), u"25L");
    EXPECT_EQ(text(every->transitionName(4)), u"") << "past the list";
    // Database texts are cut to their fields.
    const TerminalProcedure* longName = tables.procedure(kUsageSid, 2);
    // For 25L the list is ABC1A, EVERY1 and then this one. TWO3C is not in it, as its RW25 does
    // not stand for 25L, and NOTR1 is dropped.
    ASSERT_EQ(longName->ID, 5);
    // 19 of the 26 characters are kept.
    EXPECT_EQ(text(wideFieldView(longName->Name)), u"A-VERY-LONG-PROCEDU");
    EXPECT_EQ(tables.procedure(kUsageSid, tables.procedureCount(kUsageSid)), nullptr) << "the NO SID line";
    EXPECT_EQ(tables.procedure(kUsageSid, -1), nullptr);
}

TEST_F(TerminalProceduresTest, ArrivalsHoldStarsAndApproaches) {
    tables.loadAirportRunways(database(), 2);
    ASSERT_EQ(tables.runwayCount(), 1);
    // The last argument picks the direction: 1 fills the arrival list with STARs and approaches
    // together, 0 fills the departure list. STAR1A names no runway and so serves 26R; I26R has 26R
    // in its own column.
    tables.loadTerminalProcedures(database(), 2, *tables.runway(0), 1);
    EXPECT_EQ(names(kUsageStar), (std::vector<std::u16string>{u"STAR1A", u"I26R"}));
    tables.loadTerminalProcedures(database(), 2, *tables.runway(0), 0);
    EXPECT_EQ(names(kUsageSid), (std::vector<std::u16string>{u"DEP1"}));
}

}  // namespace
