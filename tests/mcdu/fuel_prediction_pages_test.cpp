// FUEL PRED and DES FORECAST as the pilot uses them: the gross weight with
// the CG and the fuel on board with its source, the reserves shown as INIT B
// shows them, the descent winds kept highest first, CLR on a wind row, and
// the cabin rate.
#include <cstdio>
#include <string>

#include "fm/flight_plan.h"
#include "frame/base/display_text.h"
#include "tests/mcdu/mcdu_init_fixture.h"

namespace {

// Drives FUEL PRED and DES FORECAST by typed entries and line select keys, then reads back both
// the stored value and the text of the field. Tests start on the fuel page, and those for the
// descent winds and cabin rate change page first. Messages, the scratchpad and stored values can
// be read straight after an entry, but a field's text is current only after a draw. State carries
// on within a test, so later cases rest on what earlier ones left.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
// The right column goes on counting from the left one, so a right key is its left neighbour plus
// 6: L3 is 2 and R3 is 8.
constexpr int kR1 = 6, kR2 = 7, kR3 = 8, kR4 = 9;

class FuelPredictionPagesTest : public McduInitTest {
protected:
    void SetUp() override {
        McduInitTest::SetUp();
        showScreen();
        showPage(kPageFuelPrediction);
    }
    // Draws right after the switch, so the fields already hold this page's texts when a test reads
    // them.
    void showPage(int id) {
        mcdu->setCurrentPage(id);
        drawFrame();
    }
    // Brings CLR itself into the scratchpad, ready for the next line select key. Scratchpad and
    // message are emptied first, because a message still showing would take the key press and CLR
    // would not appear.
    void pressClr() {
        mcdu->clearScratchpad();
        mcdu->showMessage(u"");
        mcdu->pressClr(0);
        ASSERT_TRUE(mcdu->clrShown());
    }
    // Formats as narrow text and widens it, to compare with the UTF-16 fields. The caller's format
    // must take exactly one double.
    static std::u16string tonnes(const char* format, double value) {
        char text[32];
        std::snprintf(text, sizeof text, format, value);
        return toWideDisplayText(text);
    }
};

TEST_F(FuelPredictionPagesTest, GrossWeightAndCg) {
    // Nothing typed: the simulator's weight is offered with a CG of 25.
    SimVars::setUserExperience(1);
    mcdu->clearScratchpad();
    // With an empty scratchpad the key puts the proposal into the scratchpad and enters nothing,
    // so the field is still in boxes at the next draw. The weight is in kilograms and is shown in
    // tonnes.
    mcdu->dispatchLineSelectKey(kL3);
    EXPECT_EQ(scratchpad(), tonnes("%.1f/25", SimVars::getGrossWeightKg() * 0.001));
    drawFrame();
    EXPECT_EQ(page(kPageFuelPrediction).composite[kL3], 1) << "no weight: boxes";

    // With a block fuel the ZFW is the weight less the block.
    fmgc->setBlockFuel(8000.0);
    // Entered in tonnes and kept in kilograms: 65.0 becomes 65000, and less the block of 8000 that
    // leaves a ZFW of 57000.
    enter(u"65.0/26.5", kL3);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(scratchpad(), u"");
    EXPECT_DOUBLE_EQ(fmgc->getGrossWeight(), 65000.0);
    EXPECT_DOUBLE_EQ(fmgc->getZfwCg(), 26.5);
    EXPECT_DOUBLE_EQ(fmgc->getZfw(), 57000.0);
    drawFrame();
    EXPECT_EQ(field(kPageFuelPrediction, kL3), u"65.0/26.5");
    // The setting sits in SimVars and not in this test's MCDU or FMGC, so it is put back to 0.
    SimVars::setUserExperience(0);
}

TEST_F(FuelPredictionPagesTest, GrossWeightWithoutBlockFuelTakesTheFuelOnBoard) {
    fmgc->setFuelOnBoard(6000.0);
    // A negative block fuel means none entered. The entry then takes the 6000 kg on board as the
    // block, and the ZFW is 65000 - 6000 = 59000.
    ASSERT_LT(fmgc->getBlockFuel(), 0.0);
    enter(u"65.0/26.5", kL3);
    EXPECT_DOUBLE_EQ(fmgc->getBlockFuel(), 6000.0);
    EXPECT_DOUBLE_EQ(fmgc->getZfw(), 59000.0);
    EXPECT_DOUBLE_EQ(fmgc->getGrossWeight(), 65000.0);

    // Each part out of range says so; the other part still counts, and the scratchpad empties.
    const struct {
        const char16_t* text;
        double weight, cg;
    } cases[] = {{u"0/30.0", 65000.0, 30.0}, {u"70.0/100", 70000.0, 30.0}, {u"ABC/0", 70000.0, 30.0},
                 {u"-1", 70000.0, 30.0}};
    // The cases build on each other. The first keeps the weight of 65000 and takes CG 30, the
    // second takes 70000 and keeps that CG, and the last two change nothing. With no slash, as in
    // "-1", only the weight is judged.
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        enter(c.text, kL3);
        EXPECT_EQ(message(), u"ENTRY OUT OF RANGE");
        EXPECT_EQ(scratchpad(), u"");
        EXPECT_DOUBLE_EQ(fmgc->getGrossWeight(), c.weight);
        EXPECT_DOUBLE_EQ(fmgc->getZfwCg(), c.cg);
    }
}

TEST_F(FuelPredictionPagesTest, FuelOnBoardAndItsSource) {
    drawFrame();
    EXPECT_NE(field(kPageFuelPrediction, kR3).find(u"/FF+FQ"), std::u16string::npos);
    // The quantity is kept in kilograms and the source as a number, 2 for FQ and 1 for FF. The
    // field shows two decimals even though one was typed.
    enter(u"5.2/FQ", kR3);
    EXPECT_EQ(message(), u"");
    EXPECT_DOUBLE_EQ(fmgc->getFuelOnBoard(), 5200.0);
    EXPECT_EQ(mcdu->fuelQuantitySource(), 2);
    drawFrame();
    EXPECT_EQ(field(kPageFuelPrediction, kR3), u"5.20/FQ");

    enter(u"/FF", kR3);
    EXPECT_EQ(message(), u"ENTRY OUT OF RANGE") << "no quantity";
    EXPECT_EQ(mcdu->fuelQuantitySource(), 1) << "the source still counts";
    EXPECT_DOUBLE_EQ(fmgc->getFuelOnBoard(), 5200.0);
    // Quantity and source are judged apart: 6.0 is stored as 6000 kg while the unknown source is
    // dropped without undoing it.
    enter(u"6.0/XX", kR3);
    EXPECT_EQ(mcdu->fuelQuantitySource(), 1) << "another text leaves the source";
    EXPECT_DOUBLE_EQ(fmgc->getFuelOnBoard(), 6000.0);
}

TEST_F(FuelPredictionPagesTest, ReservesReadAsOnInitBInEitherUnit) {
    for (int unit : {1, 0}) {
        SCOPED_TRACE(unit);
        fmgc->setUnit(unit);
        // Set again after each change of unit, so both passes start from the same numbers: 1500
        // has to read 1.5 under either unit.
        fmgc->setRouteReserveFuel(2000.0);
        fmgc->setFinalFuel(1500.0);
        showPage(kPageInitB);
        // INIT B's own texts are the expected values, so a change of format has to reach both
        // pages together.
        const std::u16string reserve = field(kPageInitB, kL3), final = field(kPageInitB, kL5);
        showPage(kPageFuelPrediction);
        EXPECT_EQ(field(kPageFuelPrediction, kL4), reserve);
        EXPECT_EQ(field(kPageFuelPrediction, kL5), final);
        EXPECT_EQ(final.substr(0, 4), u"1.5/") << "thousands of the display unit";
    }
}

TEST_F(FuelPredictionPagesTest, DestinationExtraAndCruiseTemperature) {
    FlightPlan& plan = *fmgc->getActiveFlightPlan();
    plan.createNew(u"EDDF", 1, GeoPosition{50.03, 8.57, 364}, u"EDDM", 3, GeoPosition{48.35, 11.79, 1487});
    // Fetched only after createNew, which makes the legs. The predictions are written straight
    // into the leg for the page to show.
    FlightPlanLeg* arrival = plan.getLeg(plan.getArrivalIndex());
    ASSERT_NE(arrival, nullptr);
    arrival->PredictedTime = 3900;
    arrival->PredictedFuel = 5600.0f;
    fmgc->extraFuel = 1200.0;
    // Minutes here, but seconds in PredictedTime above: 75 minutes show as 0115, and 3900 seconds
    // are 65 minutes, shown as 0105.
    fmgc->extraTime = 75;
    fmgc->setCruiseTemperature(-45);
    const platform::gfx::RecordList frame = drawFrame();
    EXPECT_EQ(field(kPageFuelPrediction, kL1), u"EDDM");
    EXPECT_EQ(drawn(frame, u"0105").size(), 1u);
    EXPECT_EQ(field(kPageFuelPrediction, kR1), u"5.6");
    EXPECT_EQ(field(kPageFuelPrediction, kL6), u"1.2/0115");
    EXPECT_EQ(field(kPageFuelPrediction, kR4), u"-45\u00B0/36090");
}

TEST_F(FuelPredictionPagesTest, DescentWindsAreKeptHighestFirst) {
    showPage(kPageDescentForecast);
    // Typed out of order on purpose. Flight levels and plain altitudes are sorted on one scale in
    // feet, so FL200 counts as 20000 and stands above 5000.
    const char16_t* winds[] = {u"250/40/FL200", u"270/20/5000", u"300/80/FL350"};
    for (int row = 0; row < 3; ++row) {
        enter(winds[row], row);
        EXPECT_EQ(message(), u"") << narrowText(winds[row]);
        EXPECT_EQ(scratchpad(), u"");
    }
    drawFrame();
    const char16_t* shown[] = {u"300\u00B0/80/FL350", u"250\u00B0/40/FL200", u"270\u00B0/20/5000",
                               u"[   ]\u00B0/[   ]/[   ]"};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(field(kPageDescentForecast, row), shown[row]) << row;
    EXPECT_EQ(mcdu->descentWind(0).altitude, 35000);
    EXPECT_EQ(mcdu->descentWind(2).altitude, 5000);
    // A flight level of 0 marks a wind typed as an altitude, which is why the row reads 5000 and
    // not FL050.
    EXPECT_EQ(mcdu->descentWind(2).flightLevel, 0);

    // Bad directions, a negative speed, too low an altitude, and missing, surplus or unreadable
    // parts are refused whole. The text stays in the scratchpad to be mended, and the row keeps
    // its empty mark of -1.
    for (const char16_t* refused : {u"361/10/FL200", u"-1/10/5000", u"250/-5/5000", u"250/10/900", u"250/10",
                                    u"250/10/FL", u"ABC/10/5000", u"250/10/5000/3", u"250/10/FLX"}) {
        SCOPED_TRACE(narrowText(refused));
        enter(refused, kL4);
        EXPECT_EQ(message(), u"FORMAT ERROR");
        EXPECT_EQ(scratchpad(), refused);
        EXPECT_EQ(mcdu->descentWind(3).altitude, -1);
    }
    // A wind typed over a row replaces it, and the rows are sorted again.
    enter(u"010/05/FL100", kL1);
    drawFrame();
    // L1 held FL350, which is gone. The new wind at 10000 ft belongs between 20000 and 5000, so it
    // shows on L2 and not on the key it was typed at.
    EXPECT_EQ(field(kPageDescentForecast, kL1), u"250\u00B0/40/FL200");
    EXPECT_EQ(field(kPageDescentForecast, kL2), u"010\u00B0/05/FL100");
    EXPECT_EQ(field(kPageDescentForecast, kL3), u"270\u00B0/20/5000");
}

TEST_F(FuelPredictionPagesTest, ClrOnAWindRowOnlyEmptiesIt) {
    showPage(kPageDescentForecast);
    enter(u"250/40/FL200", kL1);
    enter(u"270/20/5000", kL2);
    enter(u"300/80/FL350", kL3);
    // The rows stand sorted by now, so L1 is the FL350 wind although it was typed at L3. Clearing
    // it moves the other two up and leaves no gap.
    pressClr();
    mcdu->dispatchLineSelectKey(kL1);
    EXPECT_FALSE(mcdu->clrShown());
    EXPECT_EQ(message(), u"");
    drawFrame();
    EXPECT_EQ(field(kPageDescentForecast, kL1), u"250\u00B0/40/FL200");
    EXPECT_EQ(field(kPageDescentForecast, kL2), u"270\u00B0/20/5000");
    EXPECT_EQ(field(kPageDescentForecast, kL3), u"[   ]\u00B0/[   ]/[   ]");
    // On an empty row neither a message nor a made-up wind.
    pressClr();
    mcdu->dispatchLineSelectKey(kL4);
    EXPECT_EQ(message(), u"");
    // An empty row has -1 in all three values; a 0 would be a real direction or speed.
    EXPECT_EQ(mcdu->descentWind(3).direction, -1);
    EXPECT_EQ(mcdu->descentWind(3).speed, -1);
    EXPECT_EQ(mcdu->descentWind(3).altitude, -1);
}

TEST_F(FuelPredictionPagesTest, CabinRate) {
    showPage(kPageDescentForecast);
    // The rate before any entry is -350, in small type to set it apart from one the pilot typed.
    EXPECT_EQ(field(kPageDescentForecast, kR2), u"-350");
    EXPECT_EQ(page(kPageDescentForecast).small[kR2], 1);
    const struct {
        const char16_t* text;
        int rate;
        const char16_t* message;
    } cases[] = {{u"500", -500, u""}, {u"-300", -300, u""}, {u"0", 0, u""}, {u"ABC", 0, u"NOT ALLOWED"}};
    // The rate is kept as a descent whatever the sign typed, so 500 and -500 mean the same. The
    // refused text leaves the 0 of the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        enter(c.text, kR2);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(mcdu->cabinRate(), c.rate);
    }
    enter(u"500", kR2);
    drawFrame();
    EXPECT_EQ(field(kPageDescentForecast, kR2), u"-500");
    EXPECT_EQ(page(kPageDescentForecast).small[kR2], 0);
    // CLR brings back the default of -350, and the small type with it.
    pressClr();
    mcdu->dispatchLineSelectKey(kR2);
    EXPECT_EQ(mcdu->cabinRate(), -350);
    drawFrame();
    EXPECT_EQ(page(kPageDescentForecast).small[kR2], 1);
}

}  // namespace
