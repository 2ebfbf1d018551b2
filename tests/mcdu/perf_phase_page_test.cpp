// PERF CLB, CRZ and DES as the pilot uses them: the speed and Mach
// preselections with their refusals and equivalents, DES AUTO and its CLR,
// ACT MODE following the FCU in the active climb, PRED TO from the climb and
// descent tables, the destination time and fuel, and the pages following the
// FMS phase.
#include <memory>

#include "fm/flight_plan.h"
#include "frame/base/display_text.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "systems/performance_tables.h"
#include "tests/mcdu/mcdu_init_fixture.h"

namespace {

namespace token = platform::gauge::token;

constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL6 = 5;
constexpr int kR1 = 6, kR2 = 7, kR3 = 8;

using platform::gfx::RecordList;

// The pages are tested against a real AutoflightLogic placed in the shared data. Aircraft values
// are set through host tokens, and the FMS phase is written straight into the FMGC.
class PerfPhasePageTest : public McduInitTest {
protected:
    void SetUp() override {
        McduInitTest::SetUp();
        // The shared slot holds a plain pointer to this fixture's member, so it may be set only
        // while the fixture lives; TearDown empties it.
        sharedData().setPointer(kSlotAutoflightLogic, &autoflight);
        // With managed speed the climb page starts at ECON, which the tests take as their starting
        // point.
        autoflight.engageManagedSpeed();
        // 300 kt at Mach 0.78: Mach 0.01 is 3.85 kt.
        fly(5000, 300.0, 0.78);
        showScreen();
        fmgc->fmsFlightPhase = 1;
        mcdu->setCurrentPage(kPagePerfClimb);
        drawFrame();
    }
    void TearDown() override {
        // The pointer is removed while the shared data and the object both still exist. The Mach
        // flag goes back to 0 because one test sets it, and a later test would otherwise start
        // with the FCU in Mach.
        sharedData().setPointer<AutoflightLogic>(kSlotAutoflightLogic, nullptr);
        sharedData().setInt(kSlotFcuSpeedShowsMach, 0);
        McduInitTest::TearDown();
    }
    // Mach is stored in scaled units, so 0.78 has to be multiplied by kMachUnits. The refresh
    // makes the new tokens count for the next draw.
    void fly(int feet, double knots, double mach) {
        tokens().setDouble(token::kBaroAltitude, feet);
        tokens().setDouble(token::kIndicatedAirspeed, knots);
        tokens().setDouble(token::kMach, mach * token::kMachUnits);
        refresh();
    }
    // The phase is set before the page is opened and drawn, because a draw can move the MCDU to
    // the page of a newly entered phase.
    void showPage(int id, int phase) {
        fmgc->fmsFlightPhase = phase;
        mcdu->setCurrentPage(id);
        drawFrame();
    }
    void pressClr() {
        mcdu->clearScratchpad();
        mcdu->showMessage(u"");
        mcdu->pressClr(0);
        // CLR must really be showing here, or the line key that follows would act as an ordinary
        // press and the test would check the wrong thing.
        ASSERT_TRUE(mcdu->clrShown());
    }
    AutoflightLogic autoflight;
};

TEST_F(PerfPhasePageTest, ClimbAndCruiseSpeedMachEntries) {
    // A value of -1 or -1.0 means "not entered". The speed limits 100 and 399 are both taken,
    // while 99 and 400 are not. One bad half refuses the pair, as in 99/.78, and a Mach on its own
    // is typed without a slash. The zeros in refused rows are not compared.
    const struct {
        const char16_t* text;
        const char16_t* message;
        int speed;
        double mach;
    } cases[] = {
        {u"320", u"", 320, -1.0},          {u".78", u"", -1, 0.78},
        {u"300/.78", u"", 300, 0.78},      {u"100", u"", 100, -1.0},
        {u"399", u"", 399, -1.0},          {u"0.99", u"", -1, 0.99},
        {u"99", u"FORMAT ERROR", 0, 0},    {u"400", u"FORMAT ERROR", 0, 0},
        {u"0.1", u"FORMAT ERROR", 0, 0},   {u"1.0", u"FORMAT ERROR", 0, 0},
        {u"300/1.0", u"FORMAT ERROR", 0, 0}, {u"99/.78", u"FORMAT ERROR", 0, 0},
        {u"/.78", u"FORMAT ERROR", 0, 0},  {u"ABC", u"FORMAT ERROR", 0, 0},
    };
    // Both pages are opened in phase 1, before the climb (3) and the cruise (4), because an entry
    // is possible only ahead of the page's own phase.
    for (int id : {kPagePerfClimb, kPagePerfCruise}) {
        showPage(id, 1);
        const bool climb = id == kPagePerfClimb;
        for (const auto& c : cases) {
            SCOPED_TRACE(narrowText(c.text) + (climb ? " CLB" : " CRZ"));
            // Preselection and mode are cleared for each row, so a refused entry can be seen to
            // have left -1, -1.0 and 0.
            climb ? fmgc->setPreselectedClimbSpeedMach(-1, -1.0) : fmgc->setPreselectedCruiseSpeedMach(-1, -1.0);
            climb ? fmgc->setClimbSpeedMode(0) : fmgc->setCruiseSpeedMode(0);
            enter(c.text, kL4);
            EXPECT_EQ(message(), c.message);
            const int speed = climb ? fmgc->getPreselectedClimbSpeed() : fmgc->getPreselectedCruiseSpeed();
            const double mach = climb ? fmgc->getPreselectedClimbMach() : fmgc->getPreselectedCruiseMach();
            const int mode = climb ? fmgc->getClimbSpeedMode() : fmgc->getCruiseSpeedMode();
            if (c.message[0]) {
                EXPECT_EQ(scratchpad(), c.text) << "a refused entry stays whole";
                EXPECT_EQ(speed, -1);
                EXPECT_EQ(mach, -1.0);
                EXPECT_EQ(mode, 0);
            } else {
                EXPECT_EQ(scratchpad(), u"");
                EXPECT_EQ(speed, c.speed);
                EXPECT_DOUBLE_EQ(mach, c.mach);
                EXPECT_EQ(mode, 1) << "a preselection selects the speed";
            }
        }
    }
    // In its own phase the preselection is closed.
    showPage(kPagePerfClimb, 3);
    fmgc->setPreselectedClimbSpeedMach(-1, -1.0);
    enter(u"320", kL4);
    // The text stays in the scratchpad and nothing is stored: the line key does not take it.
    EXPECT_EQ(scratchpad(), u"320");
    EXPECT_EQ(fmgc->getPreselectedClimbSpeed(), -1);
}

TEST_F(PerfPhasePageTest, PreselectionShowsItsEquivalentInSmallFigures) {
    // Returns the font of a text that is drawn exactly once, and -1 if it is missing or drawn
    // twice.
    const auto fontOf = [](const RecordList& frame, std::u16string_view text) {
        const RecordList found = drawn(frame, text);
        return found.size() == 1 ? found[0].font.tag : -1;
    };
    enter(u"320", kL4);
    RecordList frame = drawFrame();
    EXPECT_EQ(fontOf(frame, u"320"), kMcduMainFont);
    // The equivalent follows the present ratio of speed to Mach: 320 / 300 * 0.78 is 0.832, shown
    // as .83. The typed half is in the main font and the derived one in the small font.
    EXPECT_EQ(fontOf(frame, u"/.83"), kMcduSmallFont) << "320 kt is Mach 0.83 here";
    EXPECT_EQ(field(kPagePerfClimb, kL1), u"SPD 320");

    enter(u".78", kL4);
    frame = drawFrame();
    EXPECT_EQ(fontOf(frame, u"300"), kMcduSmallFont) << "Mach 0.78 is 300 kt here";
    EXPECT_EQ(fontOf(frame, u"/.78"), kMcduMainFont);
    EXPECT_EQ(field(kPagePerfClimb, kL1), u"MACH 0.78");

    // Outside 0.5 - 0.84 no Mach, and no speed from 381 kt.
    enter(u"330", kL4);
    frame = drawFrame();
    // 330 / 300 * 0.78 is 0.858, above 0.84, so the Mach that would read .86 is left out.
    EXPECT_TRUE(drawn(frame, u"/.86").empty());
    // At Mach 0.6 for 300 kt, a Mach of 0.99 comes to 0.99 / 0.6 * 300 = 495 kt, well past the 381
    // kt limit. The typed Mach must still be drawn.
    fly(5000, 300.0, 0.6);
    enter(u".99", kL4);
    frame = drawFrame();
    EXPECT_TRUE(drawn(frame, u"495").empty()) << "Mach 0.99 is 495 kt here";
    EXPECT_EQ(fontOf(frame, u"0.99"), kMcduMainFont);

    // Nothing preselected and ECON: the prompt to preselect.
    fmgc->setPreselectedClimbSpeedMach(-1, -1.0);
    // Clearing the values is not enough for ECON: the entries above also set the speed mode to
    // selected, and this call puts it back.
    mcdu->selectClimbEcon(kL3);
    drawFrame();
    EXPECT_EQ(field(kPagePerfClimb, kL4), u"*[    ]");
    EXPECT_EQ(field(kPagePerfClimb, kL1), u"ECON");
}

TEST_F(PerfPhasePageTest, ActiveClimbFollowsTheFcuSpeed) {
    showPage(kPagePerfClimb, 3);
    EXPECT_EQ(field(kPagePerfClimb, kL1), u"ECON");
    // Pulled: the FCU's target is the climb's preselection.
    autoflight.disengageManagedSpeed();
    tokens().setDouble(token::kAutopilotSpeed, 280.0);
    refresh();
    // Two frames are drawn before the text is read, which gives a target picked up during the
    // first one time to reach the page.
    drawFrame();
    drawFrame();
    EXPECT_EQ(field(kPagePerfClimb, kL1), u"SPD 280");
    EXPECT_EQ(fmgc->getClimbSpeedMode(), 1);
    // The flag changes which FCU target is followed: the speed token still holds 280, but the page
    // must now show the Mach token's 0.76.
    sharedData().setInt(kSlotFcuSpeedShowsMach, 1);
    tokens().setDouble(token::kAutopilotMach, 0.76);
    refresh();
    drawFrame();
    drawFrame();
    EXPECT_EQ(field(kPagePerfClimb, kL1), u"MACH 0.76");
    // Pushed back: ECON again, the preselection gone.
    autoflight.engageManagedSpeed();
    drawFrame();
    drawFrame();
    EXPECT_EQ(field(kPagePerfClimb, kL1), u"ECON");
    // The speed and Mach followed from the FCU must not outlive the selected mode, or they would
    // come back as a preselection the pilot did not type.
    EXPECT_EQ(fmgc->getPreselectedClimbSpeed(), -1);
    EXPECT_EQ(fmgc->getPreselectedClimbMach(), -1.0);
    EXPECT_EQ(field(kPagePerfClimb, kL4), u"");
}

TEST_F(PerfPhasePageTest, DescentSpeedAutoAndItsClr) {
    showPage(kPagePerfDescent, 4);
    McduPage& des = page(kPagePerfDescent);
    // Descent takes Mach before speed, the reverse of the climb and cruise pages, so 280/0.78 is
    // among the refused entries below.
    enter(u"0.78/280", kL3);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(fmgc->getPreselectedDescentSpeed(), 280);
    EXPECT_DOUBLE_EQ(fmgc->getPreselectedDescentMach(), 0.78);
    EXPECT_EQ(mcdu->descentAuto(), 1);
    EXPECT_EQ(fmgc->getDescentSpeedMode(), 1);
    EXPECT_EQ(std::u16string(wideFieldView(des.labels[kL3])), u"AUTO SPD");
    drawFrame();
    // The slower of the two is shown. Mach 0.78 equals 300 kt in these conditions, so 280 kt wins.
    EXPECT_EQ(field(kPagePerfDescent, kL1), u"AUTO SPD 280") << "Mach 0.78 is faster here";

    for (const char16_t* refused : {u"280/0.78", u"0.78/99", u"1.0/280", u"400", u"0.1", u"/280", u"ABC"}) {
        SCOPED_TRACE(narrowText(refused));
        enter(refused, kL3);
        EXPECT_EQ(message(), u"FORMAT ERROR");
        EXPECT_EQ(scratchpad(), refused);
        // A refused entry leaves the earlier pair alone, including those with one good half such
        // as 0.78/99.
        EXPECT_EQ(fmgc->getPreselectedDescentSpeed(), 280);
    }
    enter(u".80", kL3);
    EXPECT_DOUBLE_EQ(fmgc->getPreselectedDescentMach(), 0.80);
    // A Mach typed alone replaces the whole pair: the 280 kt from before must not stay beside it.
    EXPECT_EQ(fmgc->getPreselectedDescentSpeed(), -1);

    // CLR: back to ECON.
    pressClr();
    mcdu->dispatchLineSelectKey(kL3);
    // The line key uses up the CLR, so a second press would be an ordinary one.
    EXPECT_FALSE(mcdu->clrShown());
    EXPECT_EQ(mcdu->descentAuto(), 0);
    EXPECT_EQ(fmgc->getPreselectedDescentSpeed(), -1);
    EXPECT_EQ(fmgc->getPreselectedDescentMach(), -1.0);
    EXPECT_EQ(fmgc->getDescentSpeedMode(), 0);
    EXPECT_EQ(std::u16string(wideFieldView(des.labels[kL3])), u"ECON");
    EXPECT_EQ(des.small[kL3], 1);

    // An empty scratchpad asks for AUTO alone; in the descent itself the field is closed.
    mcdu->clearScratchpad();
    mcdu->dispatchLineSelectKey(kL3);
    EXPECT_EQ(mcdu->descentAuto(), 1);
    // AUTO is taken back before the phase changes; otherwise the 0 expected at the end could not
    // show that the closed field refused the entry.
    mcdu->resetDescentAutoSpeed(kL3);
    showPage(kPagePerfDescent, 5);
    enter(u"0.78/280", kL3);
    EXPECT_EQ(scratchpad(), u"0.78/280");
    EXPECT_EQ(mcdu->descentAuto(), 0);
}

TEST_F(PerfPhasePageTest, PredictionToLevelFromTheClimbTable) {
    // The cruise altitude is the upper limit for PRED TO in the climb, which is why FL350 is
    // refused further down.
    fmgc->setCruiseAltitude(33000);
    fmgc->setUnit(0);   // pounds: the tables still read kilograms
    fmgc->takeoffWeight = 60000.0;
    showPage(kPagePerfClimb, 3);
    // The prediction is the table value at the target less the one at the present 5000 ft, scaled
    // and then cut to a whole number. The difference is taken before the cut: 10.6 - 3.9 gives 6,
    // whereas cutting first would give 7.
    const auto predicted = [](float table20000, float table5000, double c) {
        return static_cast<int>((table20000 - table5000) * c);
    };
    enter(u"FL200", kR2);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(mcdu->predictionLevel(), 20000);
    EXPECT_EQ(mcdu->predictionDistance(), predicted(getClimbDistance(20000, 60000), getClimbDistance(5000, 60000), 1.0));
    EXPECT_EQ(mcdu->predictionSeconds(), predicted(getClimbTime(20000, 60000), getClimbTime(5000, 60000), 1.0));
    EXPECT_GT(mcdu->predictionSeconds(), 0);
    const RecordList frame = drawFrame();
    EXPECT_EQ(field(kPagePerfClimb, kR2), u"FL200");
    EXPECT_EQ(std::u16string(wideFieldView(page(kPagePerfClimb).labels[kR3])), u"DIST");
    EXPECT_EQ(drawn(frame, u"PRED TO").size(), 1u);
    EXPECT_EQ(drawn(frame, toWideDisplayText(std::to_string(mcdu->predictionDistance()))).size(), 1u);

    // A selected speed scales the table's 300 kt.
    fmgc->setPreselectedClimbSpeed(330);
    fmgc->setClimbSpeedMode(1);
    enter(u"FL200", kR2);
    // The factor is the selected speed over the table's 300 kt: 330 / 300 is 1.1.
    const double c = 330 * 0.0033333334;
    EXPECT_EQ(mcdu->predictionSeconds(), static_cast<int>(c * (getClimbTime(20000, 60000) - getClimbTime(5000, 60000))));
    EXPECT_EQ(mcdu->predictionDistance(),
              static_cast<int>((getClimbDistance(20000, 60000) - getClimbDistance(5000, 60000)) / c));

    // FL350 lies above the cruise altitude, 0 lies below the aircraft at 5000 ft, and ABC is no
    // level. The prediction to 20000 must survive all three.
    for (const char16_t* refused : {u"FL350", u"0", u"ABC"}) {
        SCOPED_TRACE(narrowText(refused));
        enter(refused, kR2);
        EXPECT_EQ(message(), u"ENTRY OUT OF RANGE");
        EXPECT_EQ(mcdu->predictionLevel(), 20000);
    }
    // Below the transition altitude the level is in feet.
    enter(u"9000", kR2);
    drawFrame();
    EXPECT_EQ(field(kPagePerfClimb, kR2), u"9000");
}

TEST_F(PerfPhasePageTest, DescentPredictionToLevelBelowTheAircraft) {
    fly(20000, 300.0, 0.7);
    fmgc->takeoffWeight = 60000.0;
    showPage(kPagePerfDescent, 5);
    // The aircraft is at 20000 ft, and its own level is refused in both spellings, FL200 and
    // 20000: the target has to be strictly lower.
    for (const char16_t* refused : {u"FL250", u"FL200", u"20000"}) {
        SCOPED_TRACE(narrowText(refused));
        enter(refused, kR2);
        EXPECT_EQ(message(), u"ENTRY OUT OF RANGE") << "at or above the aircraft";
        EXPECT_EQ(mcdu->predictionLevel(), -1);
    }
    enter(u"FL100", kR2);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(mcdu->predictionLevel(), 10000);
    // In the descent the subtraction runs the other way, from the aircraft's 20000 ft down to the
    // target's 10000, so the result is again positive.
    EXPECT_EQ(mcdu->predictionDistance(),
              static_cast<int>(getDescentDistance(20000, 60000) - getDescentDistance(10000, 60000)));
    EXPECT_EQ(mcdu->predictionSeconds(), static_cast<int>(getDescentTime(20000, 60000) - getDescentTime(10000, 60000)));
    drawFrame();
    EXPECT_EQ(field(kPagePerfDescent, kR2), u"10000");
    // The aircraft passes the level: the prediction goes.
    fly(9000, 250.0, 0.45);
    drawFrame();
    // No key is pressed here: drawing the page at 9000 ft is enough to drop a target of 10000.
    EXPECT_EQ(mcdu->predictionLevel(), -1);
    EXPECT_EQ(field(kPagePerfDescent, kR2), u"");
}

TEST_F(PerfPhasePageTest, PagesFollowTheFmsPhase) {
    showPage(kPagePerfClimb, 3);
    RecordList frame = drawFrame();
    // This is fatal because the next line takes the first record, which does not exist if the
    // title was not drawn.
    ASSERT_EQ(drawn(frame, u"CLB").size(), 1u);
    EXPECT_EQ(drawn(frame, u"CLB")[0].font.tag, kMcduTitleFont);
    EXPECT_EQ(field(kPagePerfClimb, kL6), u"~APPR PHASE");
    EXPECT_EQ(std::u16string(wideFieldView(page(kPagePerfClimb).labels[kL6])), u"ACTIVATE");
    EXPECT_EQ(page(kPagePerfClimb).dataColour[kL2], kMcduGreen) << "the active phase's CI";
    const struct {
        int phase;
        int page;
    } steps[] = {{4, kPagePerfCruise}, {5, kPagePerfDescent}, {6, kPagePerfApproach}};
    for (const auto& s : steps) {
        // Only the phase is written; the page change has to come from the draw.
        fmgc->fmsFlightPhase = s.phase;
        drawFrame();
        EXPECT_EQ(mcdu->currentPage(), s.page) << "phase " << s.phase;
    }
    // A page before its phase offers the previous phase.
    showPage(kPagePerfCruise, 3);
    // CRZ was opened by hand during the climb, and the draw must not take the pilot back to CLB.
    EXPECT_EQ(mcdu->currentPage(), kPagePerfCruise);
    EXPECT_EQ(field(kPagePerfCruise, kL6), u"< PHASE");
    mcdu->dispatchLineSelectKey(kL6);
    EXPECT_EQ(mcdu->currentPage(), kPagePerfClimb);
    // CRZ's DES FORECAST and back.
    showPage(kPagePerfCruise, 3);
    // The same key R2 that takes PRED TO on the CLB and DES pages opens the forecast here. L6 must
    // return to CRZ and not step on to another phase.
    mcdu->dispatchLineSelectKey(kR2);
    EXPECT_EQ(mcdu->currentPage(), kPageDescentForecast);
    mcdu->dispatchLineSelectKey(kL6);
    EXPECT_EQ(mcdu->currentPage(), kPagePerfCruise);
}

TEST_F(PerfPhasePageTest, DestinationTimeAndFuel) {
    FlightPlan& plan = *fmgc->getActiveFlightPlan();
    plan.createNew(u"EDDF", 1, GeoPosition{50.03, 8.57, 364}, u"EDDM", 3, GeoPosition{48.35, 11.79, 1487});
    FlightPlanLeg* arrival = plan.getLeg(plan.getArrivalIndex());
    ASSERT_NE(arrival, nullptr);
    // 5400 s is 1 h 30 min, shown as 0130 under TIME while there is no take-off time. A fuel of
    // 4300 is shown in thousands as 4.3.
    arrival->PredictedTime = 5400;
    arrival->PredictedFuel = 4300.0f;
    RecordList frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"TIME").size(), 1u);
    EXPECT_EQ(drawn(frame, u"0130").size(), 1u);
    EXPECT_EQ(field(kPagePerfClimb, kR1), u"4.3");
    // With a take-off time the same prediction becomes a clock time: 36000 s is 10:00, and 5400 s
    // more makes 11:30 under UTC.
    fmgc->setTakeoffTime(36000);
    frame = drawFrame();
    EXPECT_EQ(drawn(frame, u"UTC").size(), 1u);
    EXPECT_EQ(drawn(frame, u"11:30").size(), 1u);
}

}  // namespace
