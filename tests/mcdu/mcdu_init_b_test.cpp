// INIT B as the pilot uses it: the reserve, weight and fuel entries with
// their refusals, the simulator's values offered, the computed values drawn
// and the hand-over to FUEL PRED once an engine runs.
#include "tests/mcdu/mcdu_init_fixture.h"

namespace {

// Key numbers that double as indices into the page's field arrays; the right column starts at 6.
constexpr int kL1 = 0, kL3 = 2, kL5 = 4;
constexpr int kR1 = 6, kR2 = 7;

class McduInitBTest : public McduInitTest {
protected:
    void SetUp() override {
        // The base set-up creates the display, so the page can be chosen only after it.
        McduInitTest::SetUp();
        mcdu->setCurrentPage(kPageInitB);
    }
};

using platform::gfx::RecordList;

// Text after the slash is a time, text without a slash is fuel in tonnes, and both together are
// refused. One or two digits are minutes, four are hours and minutes: "/0130" is 60 + 30 = 90.
// Minutes above 59 fail in either form, as "/75" and "/0075" show. "1.8" becomes 1800 kg.
TEST_F(McduInitBTest, FinalReserveEntries) {
    const struct {
        const char16_t* text;
        const char16_t* message;
        int minutes;       // -1: the time is not set
        // Zero is a valid final fuel, so -1 has to stand for "not checked".
        double fuel;       // -1: the fuel is not set
    } cases[] = {
        {u"/45", u"", 45, -1},        {u"/0130", u"", 90, -1},
        {u"/75", u"FORMAT ERROR", -1, -1}, {u"/2400", u"NOT ALLOWED", -1, -1},
        {u"/0075", u"FORMAT ERROR", -1, -1}, {u"/160", u"FORMAT ERROR", -1, -1},
        {u"/-5", u"NOT ALLOWED", -1, -1}, {u"/1E3", u"NOT ALLOWED", -1, -1},
        {u"2.1/30", u"FORMAT ERROR", -1, -1}, {u"0", u"", -1, 0.0},
        {u"1.8", u"", -1, 1800.0},    {u"INF", u"NOT ALLOWED", -1, -1},
        {u"-1", u"NOT ALLOWED", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        // 7 and 777 occur in no row's expected result, so a refused entry that still changed a
        // value would show up.
        fmgc->finalReserveTime = 7;
        fmgc->finalReserveFuel = 777.0;
        enter(c.text, kL5);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(scratchpad(), c.message[0] ? c.text : u"") << "a refused entry stays whole";
        if (c.minutes >= 0) {
            EXPECT_EQ(fmgc->getFinalTime(), c.minutes);
        }
        if (c.fuel >= 0) {
            EXPECT_DOUBLE_EQ(fmgc->getFinalFuel(), c.fuel);
        }
        if (c.message[0]) {
            EXPECT_EQ(fmgc->getFinalTime(), 7);
            EXPECT_EQ(fmgc->getFinalFuel(), 777.0);
        }
    }
    // CLR on the field empties the final fuel.
    mcdu->clearScratchpad();
    mcdu->showMessage(u"");
    // Pressed on an empty scratchpad, CLR puts up its own "CLR" text, and the next line select key
    // then clears that field instead of entering something.
    mcdu->pressClr(0);
    ASSERT_TRUE(mcdu->clrShown());
    mcdu->dispatchLineSelectKey(kL5);
    EXPECT_EQ(fmgc->getFinalFuel(), 0.0);
    EXPECT_FALSE(mcdu->clrShown());
}

// Here the text after the slash is a percentage. It must lie between 0 and 100 with both ends
// excluded, and zero fuel is refused although the final reserve accepts it. A lone "/" does
// nothing and shows no message.
TEST_F(McduInitBTest, RouteReserveEntries) {
    const struct {
        const char16_t* text;
        const char16_t* message;
        double percent;   // -1: not set
        double fuel;      // -1: not set
    } cases[] = {
        {u"/5", u"", 5.0, -1},   {u"/100", u"NOT ALLOWED", -1, -1}, {u"/0", u"NOT ALLOWED", -1, -1},
        {u"1.5", u"", -1, 1500}, {u"0", u"NOT ALLOWED", -1, -1},     {u"1.5/5", u"FORMAT ERROR", -1, -1},
        {u"/", u"", -1, -1},     {u"1E3", u"NOT ALLOWED", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        fmgc->routeReservePercent = 7.0;
        fmgc->routeReserveFuel = 777.0;
        enter(c.text, kL3);
        EXPECT_EQ(message(), c.message);
        // The message cannot decide this: "/" has none and still stays in the scratchpad. The
        // expected values tell whether the entry was taken.
        const bool taken = c.percent >= 0 || c.fuel >= 0;
        EXPECT_EQ(scratchpad(), taken ? u"" : c.text);
        if (c.percent >= 0) {
            EXPECT_DOUBLE_EQ(fmgc->getRouteReservePercent(), c.percent);
        }
        if (c.fuel >= 0) {
            EXPECT_DOUBLE_EQ(fmgc->getRouteReserveFuel(), c.fuel);
        }
        if (!taken) {
            EXPECT_EQ(fmgc->getRouteReservePercent(), 7.0);
            EXPECT_EQ(fmgc->getRouteReserveFuel(), 777.0);
        }
    }
    // With "CLR" shown the field keeps everything, "CLR" too.
    mcdu->clearScratchpad();
    mcdu->showMessage(u"");
    mcdu->pressClr(0);
    mcdu->dispatchLineSelectKey(kL3);
    EXPECT_TRUE(mcdu->clrShown());
    // The last row was refused, so 777.0 is still the stored value. Unlike the final reserve, this
    // field does not react to CLR.
    EXPECT_EQ(fmgc->getRouteReserveFuel(), 777.0);
}

// The CG is handled before the weight, so "28.5/0" stores 28.5 and then refuses the weight with
// the whole text kept. A CG of exactly 0 or 100 is out of range. The last row has to succeed in
// both parts, because the checks after the loop look at the page it leaves.
TEST_F(McduInitBTest, ZfwCgAndZfwEntriesInstallTheBlockField) {
    const struct {
        const char16_t* text;
        const char16_t* message;
        double cg;
        double zfw;
    } cases[] = {
        {u"0/62.3", u"ENTRY OUT OF RANGE", 25.0, -1.0},
        {u"100/62.3", u"ENTRY OUT OF RANGE", 25.0, -1.0},
        {u"28.5/0", u"ENTRY OUT OF RANGE", 28.5, -1.0},   // the CG before it is taken
        {u"28.5", u"", 28.5, -1.0},
        {u"/62.3", u"", 25.0, 62300.0},
        {u"28.5/62.3", u"", 28.5, 62300.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        fmgc->zfwCg = 25.0;
        fmgc->zfw = -1.0;
        enter(c.text, kR1);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(fmgc->getZfwCg(), c.cg);
        EXPECT_EQ(fmgc->zfw, c.zfw);
        EXPECT_EQ(scratchpad(), c.message[0] ? c.text : u"");
    }
    McduPage& initB = page(kPageInitB);
    EXPECT_EQ(initB.entered[kR1], 1);
    EXPECT_EQ(initB.small[kR1], 0) << "an entered CG is large";
    EXPECT_EQ(std::u16string(wideFieldView(initB.labels[kR2])), u"BLOCK");
    // Once a ZFW is known, the block fuel becomes a required entry, drawn as boxes until it is
    // filled in.
    EXPECT_EQ(initB.mandatory[kR2], 1);

    showScreen();
    RecordList frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"28.5/62.3").size(), 1u);
    EXPECT_EQ(drawn(frame, u"\u25A1\u25A1.\u25A1").size(), 1u) << "BLOCK boxed";

    // Block fuel: a number, else FORMAT ERROR.
    enter(u"ABC", kR2);
    EXPECT_EQ(message(), u"FORMAT ERROR");
    enter(u"12.4", kR2);
    EXPECT_DOUBLE_EQ(fmgc->getBlockFuel(), 12400.0);
    EXPECT_EQ(initB.mandatory[kR2], 0);
    frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"12.4").size(), 1u);
}

TEST_F(McduInitBTest, ARestoredBlockFuelBringsItsBlockLine) {
    // Set before the restore, which takes the BLOCK line from the stored fuel; no ZFW has been
    // entered that could have brought the line up.
    fmgc->setBlockFuel(8300.0);
    mcdu->restoreMcduState();
    showScreen();
    const RecordList frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"BLOCK").size(), 1u);
    EXPECT_EQ(drawn(frame, u"8.3").size(), 1u);
    // The restored line must also accept entries, not just show the old value.
    enter(u"9.1", kR2);
    EXPECT_DOUBLE_EQ(fmgc->getBlockFuel(), 9100.0);
}

TEST_F(McduInitBTest, AnEmptyScratchpadOffersTheSimulatorsValues) {
    aircraft().set(158, 0, 31.25);
    refresh();
    mcdu->dispatchLineSelectKey(kR1);
    const double zfw = SimVars::getZeroFuelWeightKg() * 0.001;
    char expected[64];
    // 31.25 is exact in binary and so a true tie at one decimal; printf rounds it to the even
    // digit, giving 31.2 and not 31.3.
    std::snprintf(expected, sizeof expected, "31.2/%.1f", zfw);
    EXPECT_EQ(narrowText(scratchpad()).substr(0, 5), "31.2/");
    EXPECT_EQ(narrowText(scratchpad()), expected);
    // The second press enters what the first one offered, and that empties the scratchpad for the
    // next offer.
    mcdu->dispatchLineSelectKey(kR1);
    EXPECT_EQ(scratchpad(), u"");
    EXPECT_EQ(page(kPageInitB).entered[kR1], 1);
    // A CG outside 0..100 from the simulator reads as 25.0.
    aircraft().set(158, 0, 250.0);
    refresh();
    mcdu->dispatchLineSelectKey(kR1);
    EXPECT_EQ(narrowText(scratchpad()).substr(0, 5), "25.0/");
    // The offered text has to go first, or the next key would try to enter it as block fuel.
    mcdu->clearScratchpad();
    mcdu->dispatchLineSelectKey(kR2);
    std::snprintf(expected, sizeof expected, "%.1f", SimVars::getTotalFuelKg() * 0.001);
    EXPECT_EQ(narrowText(scratchpad()), expected);

    // The expert user is offered nothing.
    SimVars::setUserExperience(2);
    mcdu->clearScratchpad();
    mcdu->dispatchLineSelectKey(kR1);
    EXPECT_EQ(scratchpad(), u"");
    mcdu->dispatchLineSelectKey(kR2);
    EXPECT_EQ(scratchpad(), u"");
    // Set through a static call and not through the fixture's objects, so the level is put back
    // for the tests that follow.
    SimVars::setUserExperience(0);
}

TEST_F(McduInitBTest, TaxiFuelAndItsClear) {
    showScreen();
    enter(u"0.3", kL1);
    EXPECT_DOUBLE_EQ(fmgc->getTaxiFuel(), 300.0);
    EXPECT_EQ(page(kPageInitB).small[kL1], 0);
    RecordList frame = drawFrame();
    ASSERT_EQ(drawn(frame, u"0.3").size(), 1u);
    EXPECT_EQ(drawn(frame, u"0.3")[0].font.tag, kMcduDataFont);
    // Zero, negative, non-numeric and exponent entries all leave the 300 kg in place.
    for (const char16_t* refused : {u"0", u"-1", u"INF", u"ABC", u"1E3"}) {
        enter(refused, kL1);
        EXPECT_DOUBLE_EQ(fmgc->getTaxiFuel(), 300.0) << narrowText(refused);
        EXPECT_EQ(message(), u"") << "refused silently";
    }
    mcdu->clearScratchpad();
    mcdu->showMessage(u"");
    mcdu->pressClr(0);
    mcdu->dispatchLineSelectKey(kL1);
    // Clearing goes back to the default of 200 kg and not to zero.
    EXPECT_EQ(fmgc->getTaxiFuel(), 200.0);
    EXPECT_FALSE(mcdu->clrShown());
    frame = drawFrame();
    ASSERT_EQ(drawn(frame, u"0.2").size(), 1u);
    EXPECT_EQ(drawn(frame, u"0.2")[0].font.tag, kMcduSmallFont) << "the default is small";
}

TEST_F(McduInitBTest, TheDrawShowsTheComputedValuesAndLeavesForFuelPredWithAnEngineRunning) {
    showScreen();
    enter(u"/0130", kL5);
    // The FMGC's computed values, as its predictions would leave them.
    fmgc->routeReservePercent = 5.0;
    // A negative fuel counts as absent and is drawn as dashes, while the percentage beside it is
    // still shown.
    fmgc->routeReserveFuel = -1.0;
    fmgc->tripFuel = 4200.0;
    // Times are kept in minutes and drawn as hours and minutes: 75 becomes 0115, and 40 becomes
    // 0040.
    fmgc->tripTime = 75;
    fmgc->extraFuel = 1500.0;
    fmgc->extraTime = 40;
    fmgc->takeoffWeight = 70500.0;
    fmgc->landingWeight = 66300.0;
    RecordList frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"4.2/0115").size(), 1u) << "TRIP/TIME";
    EXPECT_EQ(drawn(frame, u"1.5/0040").size(), 1u) << "EXTRA/TIME";
    EXPECT_EQ(drawn(frame, u"70.5").size(), 1u) << "TOW";
    EXPECT_EQ(drawn(frame, u"66.3").size(), 1u) << "LW";
    const RecordList reserve = drawn(frame, u"- - . - /5.0");
    ASSERT_EQ(reserve.size(), 1u) << "no route reserve fuel, its percent: both computed, one small text";
    EXPECT_EQ(reserve[0].font.tag, kMcduSmallFont);
    const RecordList time = drawn(frame, u"0130");
    ASSERT_EQ(time.size(), 1u);
    EXPECT_EQ(time[0].font.tag, kMcduMainFont) << "an entered time is large";
    ASSERT_EQ(drawn(frame, u"25.0/").size(), 1u);
    EXPECT_EQ(drawn(frame, u"25.0/")[0].font.tag, kMcduSmallFont) << "the CG small until entered";

    namespace token = platform::gauge::token;
    tokens().setDouble(token::engine(token::kEngineN1, 0), 20.0);   // engine 1 turning
    // The order matters: refresh brings in the new N1, the warning engine derives its running
    // flags from it, and only then can the draw see a running engine.
    refresh();
    warnings->updateEngineRunFlags();
    // The draw itself changes the page, without a key press; its recorded strings are not needed
    // here.
    drawFrame();
    EXPECT_EQ(mcdu->currentPage(), kPageFuelPrediction);
}

}  // namespace
