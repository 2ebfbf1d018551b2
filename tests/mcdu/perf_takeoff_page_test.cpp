// PERF TAKE OFF as the pilot uses it: the V speeds offered and entered, the
// thrust reduction and acceleration altitudes with their refusals, FLAPS/THS,
// FLEX TO TEMP, the transition altitude, the phase keys and the hand-over to
// PERF CLB once airborne.
#include "frame/base/display_text.h"
#include "tests/mcdu/mcdu_init_fixture.h"

namespace {

// Types text into the scratchpad, presses line select keys and checks what the FMGC stores, what
// the page fields show and which message appears. The fixture opens the take-off page and draws it
// once, so each test starts from a drawn page. Entries go through enter(), which pairs a text with
// a key index: 0 to 5 for the left column and 6 to 11 for the right. A refused entry is recognised
// by three things together: the old value stays, a message may appear and the text remains in the
// scratchpad.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR3 = 8, kR4 = 9, kR5 = 10, kR6 = 11;

using platform::gfx::RecordList;

class PerfTakeoffPageTest : public McduInitTest {
protected:
    // The base set-up has to come first because it provides the mcdu that the following calls use.
    // The frame drawn at the end fills the fields before a test reads them.
    void SetUp() override {
        McduInitTest::SetUp();
        showScreen();
        mcdu->setCurrentPage(kPagePerfTakeOff);
        drawFrame();
    }
    // Scratchpad and message are emptied first so that the key arms CLR instead of deleting text
    // or a message. The ASSERT leaves this helper alone, not the calling test, so a test goes on
    // after a failure here.
    void pressClr() {
        mcdu->clearScratchpad();
        mcdu->showMessage(u"");
        mcdu->pressClr(0);
        ASSERT_TRUE(mcdu->clrShown());
    }
};

TEST_F(PerfTakeoffPageTest, SpeedsAreOfferedThenEntered) {
    // The speeds are offered at this experience level; level 2, set further down, switches the
    // offer off.
    SimVars::setUserExperience(1);
    fmgc->setV1(-1);
    fmgc->setVr(-1);
    fmgc->setV2(-1);
    drawFrame();
    // Read after the redraw that follows the reset to -1. The array is indexed by the key
    // constants, so V1, VR and V2 must stay in the order of L1, L2 and L3.
    const int computed[3] = {fmgc->getV1(), fmgc->getVr(), fmgc->getV2()};
    // The loop variable hides the fixture's field() helper, which therefore cannot be called by
    // its plain name inside this loop.
    for (int field : {kL1, kL2, kL3}) {
        SCOPED_TRACE(field);
        // An empty scratchpad is what makes the key press a request for the offer; leftover text
        // from the previous round would be taken as an entry.
        mcdu->clearScratchpad();
        mcdu->dispatchLineSelectKey(field);
        if (computed[field] > 0) {
            // The offer is the computed speed; a second press enters it.
            EXPECT_EQ(narrowText(scratchpad()), std::to_string(computed[field]));
        } else {
            EXPECT_EQ(scratchpad(), u"") << "nothing to offer";
        }
    }
    enter(u"142", kL1);
    enter(u"147", kL2);
    enter(u"152", kL3);
    EXPECT_EQ(fmgc->getV1(), 142);
    EXPECT_EQ(fmgc->getVr(), 147);
    EXPECT_EQ(fmgc->getV2(), 152);
    const RecordList frame = drawFrame();
    for (const char16_t* speed : {u"142", u"147", u"152"}) EXPECT_EQ(drawn(frame, speed).size(), 1u);
    EXPECT_TRUE(drawn(frame, u"XXX").empty());

    // Unreadable entries store nothing and say nothing; non-positive ones are out of range.
    for (const char16_t* refused : {u"ABC", u"0", u"-5"}) {
        enter(refused, kL1);
        EXPECT_EQ(fmgc->getV1(), 142);
        // The first character tells the silent case from the others: ABC expects no message, while
        // 0 and -5 expect the range message. V1 stays 142 in all three.
        EXPECT_EQ(message(), refused[0] == u'A' ? u"" : u"ENTRY OUT OF RANGE");
    }
    // The expert is offered nothing.
    SimVars::setUserExperience(2);
    mcdu->clearScratchpad();
    mcdu->dispatchLineSelectKey(kL1);
    EXPECT_EQ(scratchpad(), u"");
    // The level is set through SimVars and not through an object of the fixture, so the test puts
    // 0 back itself.
    SimVars::setUserExperience(0);
}

TEST_F(PerfTakeoffPageTest, UnenteredSpeedsShowMandatoryBoxes) {
    SimVars::setUserExperience(1);
    fmgc->setV1(-1);
    drawFrame();
    EXPECT_EQ(field(kPagePerfTakeOff, kL1), u"XXX");
    EXPECT_EQ(page(kPagePerfTakeOff).mandatory[kL1], 1);
    SimVars::setUserExperience(0);
}

TEST_F(PerfTakeoffPageTest, ThrustReductionAndAcceleration) {
    const int generated = fmgc->getDefaultReductionAltitude();
    const struct {
        // Each row gives the text typed at L5 and the message it brings; an empty message means
        // that the entry is not refused.
        const char16_t* text;
        const char16_t* message;
        int reduction, acceleration;   // after the entry
    } cases[] = {
        {u"3000/3500", u"", 3000, 3500},
        {u"1500/1400", u"NOT ALLOWED", generated, generated},
        {u"/2500", u"", generated, 2500},
        {u"2000", u"NOT ALLOWED", generated, generated},   // above the acceleration
        {u"2000/100", u"NOT ALLOWED", generated, generated},
        {u"ABC/XYZ", u"", generated, generated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        pressClr();
        // With CLR armed this press drops what the previous row entered, so the rows do not depend
        // on their order.
        mcdu->dispatchLineSelectKey(kL5);   // back to the generated altitudes
        ASSERT_EQ(fmgc->getReductionAltitude(), generated);
        enter(c.text, kL5);
        EXPECT_EQ(message(), c.message);
        // The first character of an empty message is the terminating zero, so the condition reads
        // as "was a message expected". For 1500/1400 the scratchpad must still hold the full text,
        // not just the half that failed.
        EXPECT_EQ(scratchpad(), c.message[0] ? c.text : u"") << "a refused entry stays whole";
        EXPECT_EQ(fmgc->getReductionAltitude(), c.reduction);
        EXPECT_EQ(fmgc->getAccelerationAltitude(), c.acceleration);
        // Drawing can recompute an altitude that is flagged as generated, so the value is checked
        // again after a frame.
        drawFrame();
        EXPECT_EQ(fmgc->getReductionAltitude(), c.reduction) << "a refusal restores the generated flags too";
    }
    // Refused below the generated altitude less 1100 ft, accepted at it.
    pressClr();
    mcdu->dispatchLineSelectKey(kL5);
    // The acceleration is set to the generated altitude itself, so the lower limit alone can
    // refuse the pair. With a generated altitude of 1900 ft, 799/1900 is refused and 800/1900 is
    // accepted.
    const std::u16string low = toWideDisplayText(std::to_string(generated - 1101) + "/" + std::to_string(generated));
    enter(low, kL5);
    EXPECT_EQ(message(), u"NOT ALLOWED");
    const std::u16string edge = toWideDisplayText(std::to_string(generated - 1100) + "/" + std::to_string(generated));
    enter(edge, kL5);
    EXPECT_EQ(message(), u"");
    EXPECT_EQ(fmgc->getReductionAltitude(), generated - 1100);
    // An entered part is drawn large, a generated one small.
    const RecordList frame = drawFrame();
    EXPECT_EQ(mcdu->reductionGenerated(), 0);
    // The acceleration entered equals the generated one, yet its flag is 0: the flag records where
    // the value came from, not whether it differs.
    EXPECT_EQ(mcdu->accelerationGenerated(), 0);
    EXPECT_EQ(field(kPagePerfTakeOff, kL5), toWideDisplayText(std::to_string(generated - 1100) + "/" +
                                                              std::to_string(generated)));
}

TEST_F(PerfTakeoffPageTest, FlapsAndThs) {
    const struct {
        const char16_t* text;
        const char16_t* message;
        const char16_t* shown;   // R3 after the entry; null: unchanged
        // The configuration is the flap digit plus one: flaps 2 gives 3, flaps 1 gives 2 and flaps
        // 3 gives 4. In refused rows the 0 is a filler that is not compared.
        int configuration;
    } cases[] = {
        {u"4", u"NOT ALLOWED", nullptr, 0}, {u"/UP1.0", u"NOT ALLOWED", nullptr, 0},
        {u"0/DN1", u"NOT ALLOWED", nullptr, 0}, {u"2", u"", u"2/---", 3},
        {u"1/UP1.5", u"", u"1/UP1.5", 2}, {u"3/DN0.5", u"", u"3/DN0.5", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        // The rows run on without a reset, so a refusal is compared with what the preceding row
        // left, not with an empty field.
        const std::u16string before = field(kPagePerfTakeOff, kR3);
        const int configurationBefore = mcdu->takeoffFlapConfiguration();
        enter(c.text, kR3);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(field(kPagePerfTakeOff, kR3), c.shown ? c.shown : before);
        EXPECT_EQ(mcdu->takeoffFlapConfiguration(), c.shown ? c.configuration : configurationBefore);
        EXPECT_EQ(scratchpad(), c.message[0] ? c.text : u"");
    }
}

TEST_F(PerfTakeoffPageTest, FlexTemperatureAndTransitionAltitude) {
    SimVars::setUserExperience(1);
    mcdu->clearScratchpad();
    // With nothing in the scratchpad the key asks for the default temperature, as the speed keys
    // do for their speeds.
    mcdu->dispatchLineSelectKey(kR4);
    EXPECT_EQ(narrowText(scratchpad()), std::to_string(fmgc->getDefaultFlexTemp())) << "the default is offered";
    enter(u"60", kR4);
    EXPECT_EQ(fmgc->getFlexTemp(), 60);
    RecordList frame = drawFrame();
    EXPECT_EQ(field(kPagePerfTakeOff, kR4), u"60");

    enter(u"6000", kL4);
    EXPECT_EQ(fmgc->getTransitionAltitude(), 6000);
    drawFrame();
    EXPECT_EQ(page(kPagePerfTakeOff).small[kL4], 0);
    // CLR on L4 removes the pilot's 6000 and brings back 18000. The small flag goes from 0 to 1
    // with it, and CLR is used up by the press.
    pressClr();
    mcdu->dispatchLineSelectKey(kL4);
    EXPECT_EQ(fmgc->getTransitionAltitude(), 18000);
    EXPECT_FALSE(mcdu->clrShown());
    drawFrame();
    EXPECT_EQ(page(kPagePerfTakeOff).small[kL4], 1);

    enter(u"2500", kR5);
    EXPECT_EQ(field(kPagePerfTakeOff, kR5), u"2500");
    EXPECT_EQ(page(kPagePerfTakeOff).small[kR5], 0);
    SimVars::setUserExperience(0);
}

TEST_F(PerfTakeoffPageTest, PhaseKeys) {
    const struct {
        int from;
        // Approach and go-around lead to each other by the next key, and the previous key of
        // go-around also gives approach. At the front, take-off is its own previous page. INIT A
        // is no PERF page, so both keys leave it alone.
        int next, previous;
    } cases[] = {
        {kPagePerfTakeOff, kPagePerfClimb, kPagePerfTakeOff},
        {kPagePerfClimb, kPagePerfCruise, kPagePerfTakeOff},
        {kPagePerfCruise, kPagePerfDescent, kPagePerfClimb},
        {kPagePerfDescent, kPagePerfApproach, kPagePerfCruise},
        {kPagePerfApproach, kPagePerfGoAround, kPagePerfDescent},
        {kPagePerfGoAround, kPagePerfApproach, kPagePerfApproach},
        {kPageInitA, kPageInitA, kPageInitA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        mcdu->setCurrentPage(c.from);
        mcdu->nextPerfPhasePage(kR6);
        EXPECT_EQ(mcdu->currentPage(), c.next);
        // The next key has already moved the page, so the starting page is set again before the
        // previous key is tried.
        mcdu->setCurrentPage(c.from);
        mcdu->previousPerfPhasePage(kL6);
        EXPECT_EQ(mcdu->currentPage(), c.previous);
    }
    // NEXT PHASE is the R6 key of the take-off page.
    mcdu->setCurrentPage(kPagePerfTakeOff);
    mcdu->dispatchLineSelectKey(kR6);
    EXPECT_EQ(mcdu->currentPage(), kPagePerfClimb);
}

TEST_F(PerfTakeoffPageTest, AirborneTheDataIsFrozenAndClimbIsShown) {
    // Both entries must be made before the phase changes, since they are refused afterwards and
    // the closing checks need known values.
    enter(u"2", kR3);
    enter(u"140", kL1);
    fmgc->setFmsFlightPhase(3);
    drawFrame();
    EXPECT_EQ(mcdu->currentPage(), kPagePerfClimb) << "the page hands over to PERF CLB";
    // The hand-over has left the page, so it is selected again by hand to let the keys reach the
    // take-off fields.
    mcdu->setCurrentPage(kPagePerfTakeOff);
    for (int field : {kL1, kL5, kR3, kR4}) {
        SCOPED_TRACE(field);
        enter(u"3", field);
        EXPECT_EQ(scratchpad(), u"3") << "ignored after take-off";
    }
    EXPECT_EQ(fmgc->getV1(), 140);
    // Flaps 2 reads as configuration 3. Had the 3 typed at R3 been accepted, this would read 4.
    EXPECT_EQ(mcdu->takeoffFlapConfiguration(), 3);
}

TEST_F(PerfTakeoffPageTest, DrawsTitleRunwayAndSpeedColumn) {
    RecordList frame = drawFrame();
    // This stops the test when the title is missing, because the next line takes element 0 of the
    // same search.
    ASSERT_EQ(drawn(frame, u"TAKE OFF").size(), 1u);
    EXPECT_EQ(drawn(frame, u"TAKE OFF")[0].font.tag, kMcduTitleFont);
    // Index 6 is R1, the first field of the right column.
    EXPECT_EQ(field(kPagePerfTakeOff, 6), u"---") << "no departure runway";
    for (const char16_t* label : {u"FLP RETR", u"SLT RETR", u"CLEAN", u"F=", u"S=", u"O="}) {
        EXPECT_EQ(drawn(frame, label).size(), 1u) << narrowText(label);
    }
    EXPECT_EQ(drawn(frame, u"---").size(), 4u) << "no gross weight: no speeds, and no runway";
    EXPECT_TRUE(drawn(frame, u"VLS").empty());
}

}  // namespace
