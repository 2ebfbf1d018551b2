// INIT A as the pilot uses it: FROM/TO builds the plan and goes to ROUTE
// SELECTION, company routes load by a plain name only, the cost index,
// cruise level and tropopause take their entries or refuse them, and ALIGN
// IRS wants the aircraft within 12 NM of the entered position.
#include <fstream>

#include "fm/company_route.h"
#include "frame/base/position_text.h"
#include "tests/mcdu/mcdu_init_fixture.h"

namespace {

// One numbering serves both as line select key and as index into a page's field arrays: left keys
// take 0 to 5, right keys 6 to 11.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6, kR2 = 7, kR3 = 8, kR4 = 9, kR6 = 11;

using McduInitATest = McduInitTest;
using platform::gfx::RecordList;

TEST_F(McduInitATest, FromToBuildsTheFreshPlanAndShowsRouteSelection) {
    fmgc->setCostIndex(30);
    // Set before the entry, so that the check below can tell a reset that keeps the weights from
    // one that wipes them.
    fmgc->setZfw(60000.0);
    enter(u"EDDF/EHAM", kR1);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(scratchpad(), u"");
    const FlightPlan& plan = *fmgc->getActiveFlightPlan();
    // Origin, discontinuity, destination and end marker make four legs. The assertion stops the
    // test before the leg names are read by index.
    ASSERT_EQ(plan.getLegCount(), 4);
    EXPECT_EQ(std::u16string(wideFieldView(plan.Legs[0].Name)), u"EDDF");
    EXPECT_EQ(std::u16string(wideFieldView(plan.Legs[1].Name)), u"F-PLN DISCONTINUITY");
    EXPECT_EQ(std::u16string(wideFieldView(plan.Legs[2].Name)), u"EHAM");
    EXPECT_EQ(std::u16string(wideFieldView(plan.Legs[3].Name)), u"END OF F-PLN");
    EXPECT_EQ(plan.Legs[0].ID, 1);
    // EDDF's elevation of 364 ft plus 1500 ft gives 1864 ft.
    EXPECT_EQ(fmgc->getDefaultReductionAltitude(), 364 + 1500);
    EXPECT_EQ(fmgc->getCruiseAltitude(), 0) << "no cruise level after a new FROM/TO";
    EXPECT_EQ(fmgc->zfw, 60000.0) << "the flight data reset keeps the weights";

    EXPECT_EQ(mcdu->currentPage(), kPageRouteSelection);
    EXPECT_EQ(std::u16string(mcdu->routeSelectionOrigin()), u"EDDF");
    EXPECT_EQ(std::u16string(mcdu->routeSelectionDestination()), u"EHAM");
    EXPECT_EQ(mcdu->routeSelectionInsertShown(), 1);
    McduPage& initA = page(kPageInitA);
    EXPECT_EQ(field(kPageInitA, kR1), u"EDDF/EHAM");
    EXPECT_EQ(initA.entered[kR1], 1);
    EXPECT_EQ(initA.bracket[kL1], 1) << "CO RTE offers its brackets";
    // With FROM/TO filled in, a company route is optional: brackets, but no longer mandatory.
    EXPECT_EQ(initA.mandatory[kL1], 0);
    EXPECT_EQ(initA.entered[kR3], 1) << "ALIGN IRS offered";
    EXPECT_EQ(initA.labelArrows[kL4], 1);
    EXPECT_NEAR(mcdu->initialLatitude(), 50.0333, 1e-9);
    EXPECT_NEAR(mcdu->initialLongitude(), 8.5705, 1e-9);

    mcdu->dispatchLineSelectKey(kL6);   // "< RETURN"
    EXPECT_EQ(mcdu->currentPage(), kPageInitA);

    // The origin's elevation is a 16-bit value: above 32767 it is negative.
    enter(u"EHAM/EDDF", kR1);
    // As an unsigned 16-bit number -11 would be 65525 and the altitude would come out at 67025 ft;
    // read as signed it is 1489 ft.
    EXPECT_EQ(fmgc->getDefaultReductionAltitude(), -11 + 1500);
}

// Two kinds of refusal: an entry lacking either airport is left without a message, an ident that
// is not found gets one. Both keep the text in the scratchpad for correction, build no legs and
// stay on INIT A.
TEST_F(McduInitATest, FromToEntriesThatBuildNothing) {
    const struct {
        const char16_t* text;
        const char16_t* message;
        const char16_t* scratchpadAfter;
    } cases[] = {
        {u"EDDF/", u"", u"EDDF/"},
        {u"EDDF", u"", u"EDDF"},
        {u"/EHAM", u"", u"/EHAM"},
        {u"EDDF/ZZZZ", u"NOT IN DATA BASE", u"EDDF/ZZZZ"},
        {u"ZZZZ/EHAM", u"NOT IN DATA BASE", u"ZZZZ/EHAM"},
        // An apostrophe is part of the ident, not of the query.
        {u"EDDF/EH'AM", u"NOT IN DATA BASE", u"EDDF/EH'AM"},
        {u"EDDF/' OR '1'='1", u"NOT IN DATA BASE", u"EDDF/' OR '1'='1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        mcdu->setCurrentPage(kPageInitA);
        mcdu->clearScratchpad();
        // Most rows expect the same message, so the old one is cleared first; otherwise a row
        // could pass on what the row before it left behind.
        mcdu->showMessage(u"");
        mcdu->setScratchpad(c.text);
        mcdu->dispatchLineSelectKey(kR1);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(scratchpad(), c.scratchpadAfter);
        EXPECT_EQ(fmgc->getActivePlanLegCount(), 0);
        EXPECT_EQ(mcdu->currentPage(), kPageInitA);
        EXPECT_EQ(page(kPageInitA).entered[kR1], 0);
    }
    // Without a database nothing is found either.
    openDatabase("");
    enter(u"EDDF/EHAM", kR1);
    EXPECT_EQ(message(), u"NOT IN DATA BASE");
}

TEST_F(McduInitATest, CompanyRoutesLoadByAPlainNameInTheFmgcFolder) {
    // A stored route EDDF - EDDM.
    CompanyRoute route;
    FlightPlan plan;
    plan.createNew(u"EDDF", 1, GeoPosition{50.0333, 8.5705, 364}, u"EDDM", 3, GeoPosition{48.3538, 11.7861, 1487});
    // The route file is made by the program's own conversion and save, so the load further down
    // reads the format that the program writes.
    routeFromFlightPlan(&route, plan);
    ASSERT_EQ(saveCompanyRoute(route, "EDDFEDDM"), 1);
    // And one beside the folder that a path could reach.
    std::ofstream(root() + "/Lumavesta/Veltra/FMGC/OUTSIDE.rte") << "[ROUTE]\nNumberOfWaypoints=2\n";

    // NOSUCH is a plain name without a file. OUTSIDE.rte does exist one folder up, so that refusal
    // has to come from the form of the name. All of them end alike: message, empty scratchpad, no
    // legs.
    for (const char16_t* name : {u"NOSUCH", u"../OUTSIDE", u"..", u"A/B", u"C:X"}) {
        SCOPED_TRACE(narrowText(name));
        enter(name, kL1);
        EXPECT_EQ(message(), u"NOT IN DATA BASE");
        EXPECT_EQ(scratchpad(), u"") << "a failed load clears the scratchpad";
        EXPECT_EQ(fmgc->getActivePlanLegCount(), 0);
        EXPECT_EQ(page(kPageInitA).entered[kL1], 0);
    }

    enter(u"EDDFEDDM", kL1);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(field(kPageInitA, kL1), u"EDDFEDDM");
    // A loaded route fills in what FROM/TO would have: the airport pair, the ALIGN IRS prompt and
    // the initial position.
    EXPECT_EQ(field(kPageInitA, kR1), u"EDDF/EDDM");
    EXPECT_EQ(page(kPageInitA).entered[kR1], 1);
    EXPECT_EQ(page(kPageInitA).entered[kR3], 1);
    // The position has been through the saved route, so it is compared to 1e-4 degrees, about 11 m
    // of latitude, instead of the 1e-9 used after FROM/TO.
    EXPECT_NEAR(mcdu->initialLatitude(), 50.0333, 1e-4);
    ASSERT_GE(fmgc->getActivePlanLegCount(), 4);
    EXPECT_EQ(std::u16string(wideFieldView(fmgc->getActiveFlightPlan()->getArrivalLeg()->Name)), u"EDDM");
    // Unlike a FROM/TO entry, a loaded route does not lead to ROUTE SELECTION.
    EXPECT_EQ(mcdu->currentPage(), kPageInitA);
}

// The index can be entered on INIT A and on the PERF pages, but a PERF page takes it only while
// its phase lies ahead: CLB refuses in phase 3, CRZ accepts in phase 3 and refuses in phase 4, DES
// accepts in phase 4. Such a refusal shows no message, while text that is not a plain number gives
// FORMAT ERROR.
TEST_F(McduInitATest, CostIndexEntries) {
    const struct {
        int page;
        int phase;
        int field;
        const char16_t* text;
        int costIndex;
        const char16_t* message;
    } cases[] = {
        {kPageInitA, 0, kL5, u"ABC", 50, u"FORMAT ERROR"},
        {kPageInitA, 0, kL5, u"-5", 50, u"FORMAT ERROR"},
        {kPageInitA, 0, kL5, u"1E3", 50, u"FORMAT ERROR"},
        {kPageInitA, 0, kL5, u"0X1A", 50, u"FORMAT ERROR"},
        {kPageInitA, 0, kL5, u"INF", 50, u"FORMAT ERROR"},
        {kPageInitA, 0, kL5, u"999", 999, u""},
        {kPageInitA, 4, kL5, u"20", 20, u""},
        {kPagePerfCruise, 4, 1, u"35", 50, u""},   // in cruise the CRZ CI stays
        {kPagePerfCruise, 3, 1, u"35", 35, u""},
        {kPagePerfClimb, 3, 1, u"36", 50, u""},
        {kPagePerfDescent, 4, 1, u"37", 37, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        // 50 marks "unchanged", so no row may use 50 as an accepted entry; the scratchpad check
        // below would take it for a refusal.
        fmgc->setCostIndex(50);
        fmgc->fmsFlightPhase = c.phase;
        mcdu->setCurrentPage(c.page);
        enter(c.text, c.field);
        EXPECT_EQ(fmgc->getCostIndex(), c.costIndex);
        EXPECT_EQ(message(), c.message);
        const bool taken = c.costIndex != 50;
        EXPECT_EQ(scratchpad(), taken ? u"" : c.text);
    }
}

// The rows build on each other: "/-40" names no level and keeps the 4000 ft of the row before. A
// computed temperature is 15 degrees less 2 per 1000 ft, also above the default tropopause: FL390
// gives 15 - 78 = -63.
TEST_F(McduInitATest, CruiseLevelAndTemperatureEntries) {
    const struct {
        const char16_t* text;
        int feet;
        int temperature;
        // 1 while the temperature is computed, 0 once the pilot has entered it.
        int small;
        const char16_t* drawn;
    } cases[] = {
        {u"350/-50", 35000, -50, 0, u"FL350/-50\u00B0"},
        {u"350", 35000, -55, 1, u"FL350/"},   // the computed temperature is drawn apart, small
        {u"FL390", 39000, -63, 1, u"FL390/"},
        {u"4000", 4000, 7, 1, u"4000/"},      // above 999: feet
        {u"/-40", 4000, -40, 0, u"4000/-40\u00B0"},
    };
    showScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        enter(c.text, kL6);
        EXPECT_EQ(scratchpad(), u"");
        EXPECT_EQ(fmgc->getCruiseAltitude(), c.feet);
        EXPECT_EQ(fmgc->getCruiseTemperature(), c.temperature);
        EXPECT_EQ(page(kPageInitA).small[kL6], c.small);
        const RecordList frame = drawFrame();
        // An entered temperature shares one string with its level. With a computed one the level's
        // string ends at the slash, which is why those rows look for "FL350/" alone.
        EXPECT_EQ(drawn(frame, c.drawn).size(), 1u);
    }
    // A temperature alone before any level: only the temperature.
    fmgc->getActiveFlightPlan()->clear();
    // Clearing the plan took the cruise level with it. The temperature is still stored, but
    // without a level the field counts as not entered and shows dashes.
    enter(u"/-30", kL6);
    EXPECT_EQ(fmgc->getCruiseAltitude(), 0);
    EXPECT_EQ(fmgc->getCruiseTemperature(), -30);
    drawFrame();
    EXPECT_EQ(page(kPageInitA).entered[kL6], 0);
    EXPECT_EQ(field(kPageInitA, kL6), u" - - - - - / - - - \u00B0");
}

TEST_F(McduInitATest, ARestoredCruiseLevelShowsItsComputedTemperatureSmall) {
    showScreen();
    fmgc->setCruiseAltitude(35000);
    // The restore path runs without any key press, yet has to leave the field as typing "350"
    // would: marked entered, with the computed 15 - 70 = -55 degrees in small type.
    mcdu->restoreCruiseLevel(35000);
    EXPECT_EQ(page(kPageInitA).entered[kL6], 1);
    EXPECT_EQ(fmgc->getCruiseTemperature(), -55);
    const RecordList frame = drawFrame();
    ASSERT_EQ(drawn(frame, u"-55\u00B0").size(), 1u);
    EXPECT_EQ(drawn(frame, u"-55\u00B0")[0].font.tag, kMcduSmallFont);
}

// 39000 is taken and 40000 is refused, and the exponent form 3E4 is refused although its value of
// 30000 lies below accepted ones. Refusals show no message here.
TEST_F(McduInitATest, TropopauseEntries) {
    const struct {
        const char16_t* text;
        int tropopause;
        bool taken;
    } cases[] = {{u"40000", 0, false}, {u"ABC", 0, false}, {u"3E4", 0, false}, {u"36000", 36000, true}, {u"39000", 39000, true}};
    // Drawn once before the loop, so that the first row has a displayed text to compare its
    // refusal with.
    drawFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        const std::u16string before = field(kPageInitA, kR6);
        enter(c.text, kR6);
        EXPECT_EQ(message(), u"") << "refused silently";
        if (c.taken) {
            EXPECT_EQ(fmgc->getTropopause(), c.tropopause);
            EXPECT_EQ(scratchpad(), u"");
            // Entered values are large, while the default of 36090 is small.
            EXPECT_EQ(page(kPageInitA).small[kR6], 0);
        } else {
            EXPECT_EQ(field(kPageInitA, kR6), before) << "the field keeps its old text";
            EXPECT_EQ(scratchpad(), c.text);
        }
        drawFrame();
    }
    EXPECT_EQ(field(kPageInitA, kR6), u"39000");
}

TEST_F(McduInitATest, AlignIrsWithinTwelveMilesAndAgainAfterASlew) {
    placeAircraft(50.0333, 8.5705);
    enter(u"EDDF/EHAM", kR1);
    // The FROM/TO entry has gone to ROUTE SELECTION, and line select keys act on the current page,
    // so INIT A has to be brought back first.
    mcdu->setCurrentPage(kPageInitA);
    // 12.5 NM north of the aircraft: 12.5 minutes of latitude.
    mcdu->setInitialPosition(50.0333 + 12.5 / 60.0, 8.5705);
    // One minute of latitude is one nautical mile, so the entered position is 12.5 NM away, just
    // over the limit. The refusal leaves the prompt in place for another try.
    mcdu->dispatchLineSelectKey(kR3);
    EXPECT_EQ(message(), u"CHECK A/C POSITION");
    EXPECT_EQ(fmgc->getIrsAlignmentState(), 0);
    EXPECT_EQ(page(kPageInitA).entered[kR3], 1);
    // Cleared so that the empty message expected after the second attempt is that attempt's own
    // result.
    mcdu->showMessage(u"");

    // The latitude slewed back south by a tenth of a minute per press.
    mcdu->dispatchLineSelectKey(kL4);
    // Sixty presses of 0.1 minute take off 6 NM and leave about 6.5 NM, well inside the limit.
    for (int i = 0; i < 60; ++i) mcdu->pressDownArrow();
    EXPECT_LT(mcdu->initialLatitude(), 50.0333 + 11.9 / 60.0);
    mcdu->dispatchLineSelectKey(kR3);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(fmgc->getIrsAlignmentState(), 1) << "aligning";
    EXPECT_EQ(page(kPageInitA).entered[kR3], 0) << "the prompt goes";
    mcdu->dispatchLineSelectKey(kR3);
    EXPECT_EQ(message(), u"") << "no prompt, no alignment";

    // Moving the position after the alignment began makes the prompt available again, so the pilot
    // can align to the new one.
    mcdu->pressUpArrow();
    EXPECT_EQ(page(kPageInitA).entered[kR3], 1) << "offered again after a slew";
}

TEST_F(McduInitATest, FlightNumberAlternateAndAltnRoute) {
    enter(u"VT610", kL3);
    EXPECT_EQ(field(kPageInitA, kL3), u"VT610");
    EXPECT_EQ(page(kPageInitA).entered[kL3], 1);
    enter(u"EDDM", kR2);
    EXPECT_EQ(field(kPageInitA, kR2), u"EDDM");
    EXPECT_EQ(page(kPageInitA).entered[kR2], 1);
    EXPECT_EQ(fmgc->getActivePlanLegCount(), 0) << "no alternate plan is built";
    // The refused ident stays in the scratchpad while the field keeps the alternate accepted
    // before it.
    enter(u"ZZZZ", kR2);
    EXPECT_EQ(message(), u"NOT IN DATA BASE");
    EXPECT_EQ(scratchpad(), u"ZZZZ");
    EXPECT_EQ(field(kPageInitA, kR2), u"EDDM");
    enter(u"ANY TEXT", kL2);
    EXPECT_EQ(field(kPageInitA, kL2), u"ANY TEXT");

    // An empty scratchpad offers the host's flight number, cut to the scratchpad.
    sim->setCalculatorResult("(A:ATC FLIGHT NUMBER, string)", 0.0, "4711");
    mcdu->clearScratchpad();
    // The first press on an empty scratchpad only copies the host's number there; the second press
    // enters it like typed text. This leaves the pilot a chance to change it.
    mcdu->dispatchLineSelectKey(kL3);
    EXPECT_EQ(scratchpad(), u"4711");
    EXPECT_EQ(field(kPageInitA, kL3), u"VT610") << "offered, not yet entered";
    mcdu->dispatchLineSelectKey(kL3);
    EXPECT_EQ(field(kPageInitA, kL3), u"4711");
    sim->setCalculatorResult("(A:ATC FLIGHT NUMBER, string)", 0.0, std::string(5000, 'N'));
    // The entry before this has emptied the scratchpad, so the key offers again. The 5000
    // characters must be cut to kScratchpadLimit.
    mcdu->dispatchLineSelectKey(kL3);
    EXPECT_EQ(scratchpad().size(), McduDisplay::kScratchpadLimit);
}

TEST_F(McduInitATest, TheDrawShowsPositionCompositeLevelAndAlignPrompt) {
    showScreen();
    enter(u"EDDF/EHAM", kR1);
    mcdu->setCurrentPage(kPageInitA);
    enter(u"350", kL6);
    const RecordList frame = drawFrame();
    EXPECT_EQ(drawn(frame, formatLatitudeText(50.0333)).size(), 1u);
    // 0.0333 degrees times 60 is 1.998 minutes, shown as 02.00; for the longitude 0.5705 times 60
    // is 34.23. The literal texts also pin down the format, which the line above takes from the
    // formatter itself.
    EXPECT_EQ(drawn(frame, u"50\u00B002.00N").size(), 1u);
    EXPECT_EQ(drawn(frame, u"008\u00B034.23E").size(), 1u);
    EXPECT_EQ(drawn(frame, u"ALIGN IRS").size(), 1u);
    EXPECT_EQ(drawn(frame, u"EDDF/EHAM").size(), 1u);
    const RecordList level = drawn(frame, u"FL350/");
    const RecordList temperature = drawn(frame, u"-55\u00B0");
    ASSERT_EQ(level.size(), 1u);
    ASSERT_EQ(temperature.size(), 1u);
    EXPECT_EQ(level[0].font.tag, kMcduMainFont);
    EXPECT_EQ(temperature[0].font.tag, kMcduSmallFont) << "a computed temperature is small";
    // Level and computed temperature are separate strings in different fonts, so their order on
    // the line has to be checked as well.
    EXPECT_GT(temperature[0].text.point.x, level[0].text.point.x);
    const RecordList tropopause = drawn(frame, u"36090");
    ASSERT_EQ(tropopause.size(), 1u);
    EXPECT_EQ(tropopause[0].font.tag, kMcduSmallFont) << "the default tropopause is small";
    // The count of one relies on findText matching whole strings, as "50" also occurs within the
    // latitude and within "FL350/".
    EXPECT_EQ(drawn(frame, u"50").size(), 1u) << "the cost index";
}

}  // namespace
