// PERF APPR and GO AROUND as the pilot uses them: QNH, temperature, wind,
// minimums and landing configuration with their refusals, the hand-over to
// GO AROUND after a go-around and the two-press approach-phase activation.
#include "tests/mcdu/mcdu_init_fixture.h"

namespace {

// Left keys are fields 0 to 5 and right keys 6 to 11; the entered and small arrays of a page use
// the same indices.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL5 = 4, kL6 = 5;
constexpr int kR2 = 7, kR3 = 8, kR4 = 9, kR5 = 10, kR6 = 11;

using platform::gfx::RecordList;

class PerfApproachPageTest : public McduInitTest {
protected:
    void SetUp() override {
        McduInitTest::SetUp();
        showScreen();
        // Phase 5 is the descent and the approach is 6, so the page is open ahead of its own
        // phase.
        fmgc->setFmsFlightPhase(5);
        mcdu->setCurrentPage(kPagePerfApproach);
        drawFrame();
    }
    // Text and message are removed first, so that CLR does not spend itself on them. The next line
    // key then clears its own field.
    void pressClr() {
        mcdu->clearScratchpad();
        mcdu->showMessage(u"");
        mcdu->pressClr(0);
    }
};

TEST_F(PerfApproachPageTest, QnhEntries) {
    // Both units go into one field: 29.92 is inches of mercury and 1013 hectopascals. Hectopascals
    // are taken whole, so 1013.2 is refused although 1013 is good. INF is listed because number
    // parsers can accept it as infinity.
    const struct {
        const char16_t* text;
        const char16_t* message;
        const char16_t* shown;   // L1 after the entry when accepted
    } cases[] = {
        {u"29.92", u"", u"29.92"},          {u"1013", u"", u"1013"},
        {u"1013.2", u"FORMAT ERROR", nullptr}, {u"947", u"FORMAT ERROR", nullptr},
        {u"1079", u"FORMAT ERROR", nullptr}, {u"32.02", u"FORMAT ERROR", nullptr},
        {u"INF", u"FORMAT ERROR", nullptr},  {u"ABC", u"FORMAT ERROR", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrowText(c.text));
        // The flag is reset for each row; otherwise the 0 expected after a refusal would be hidden
        // by an entry accepted earlier.
        page(kPagePerfApproach).entered[kL1] = 0;
        enter(c.text, kL1);
        EXPECT_EQ(message(), c.message);
        drawFrame();
        if (c.shown) {
            EXPECT_EQ(field(kPagePerfApproach, kL1), c.shown);
            EXPECT_EQ(scratchpad(), u"");
        } else {
            EXPECT_EQ(page(kPagePerfApproach).entered[kL1], 0);
            EXPECT_EQ(scratchpad(), c.text) << "a refused entry stays whole";
        }
    }
}

TEST_F(PerfApproachPageTest, TemperatureAndWind) {
    enter(u"-5", kL2);
    drawFrame();
    EXPECT_EQ(field(kPagePerfApproach, kL2), u"-5\u00B0");
    enter(u"ABC", kL2);
    EXPECT_EQ(message(), u"FORMAT ERROR");
    // The refused ABC must leave the earlier -5 in place.
    EXPECT_EQ(mcdu->approachTemperature(), -5);

    // Both halves are needed. A direction of 360 is the highest taken, 0/0 counts as a valid calm
    // wind, and a negative speed is refused.
    const struct {
        const char16_t* text;
        bool accepted;
    } winds[] = {
        {u"360/10", true}, {u"361/10", false}, {u"090", false}, {u"/10", false},
        {u"090/-1", false}, {u"0/0", true},    {u"A/B", false},
    };
    for (const auto& c : winds) {
        SCOPED_TRACE(narrowText(c.text));
        // 123 and 7 appear in no row, so a changed value shows at once. In 090/-1 the direction
        // alone is good, and it must not be stored without its speed.
        fmgc->setApproachWindDirection(123);
        fmgc->setApproachWindSpeed(7);
        enter(c.text, kL3);
        EXPECT_EQ(message(), c.accepted ? u"" : u"FORMAT ERROR");
        EXPECT_EQ(scratchpad(), c.accepted ? u"" : c.text);
        if (!c.accepted) {
            EXPECT_EQ(fmgc->getApproachWindDirection(), 123);
            EXPECT_EQ(fmgc->getApproachWindSpeed(), 7);
        }
    }
    enter(u"360/10", kL3);
    drawFrame();
    EXPECT_EQ(field(kPagePerfApproach, kL3), u"360\u00B0/10");
}

TEST_F(PerfApproachPageTest, MdaThenDhAndBack) {
    // MDA and DH exclude each other: storing one sets the other to -1, which the page shows as
    // empty brackets. The test goes from MDA to DH and back to check both directions.
    enter(u"540", kR2);
    EXPECT_EQ(fmgc->getMda(), 540);
    drawFrame();
    EXPECT_EQ(field(kPagePerfApproach, kR2), u"540");
    enter(u"200", kR3);
    EXPECT_EQ(fmgc->getDh(), 200);
    EXPECT_EQ(fmgc->getMda(), -1) << "a DH clears the MDA";
    drawFrame();
    EXPECT_EQ(field(kPagePerfApproach, kR2), u"[   ]");
    EXPECT_EQ(field(kPagePerfApproach, kR3), u"200");
    enter(u"600", kR2);
    EXPECT_EQ(fmgc->getDh(), -1) << "an MDA clears the DH";
    drawFrame();
    EXPECT_EQ(field(kPagePerfApproach, kR3), u"[   ]");
    pressClr();
    // With CLR pressed, the key deletes the MDA. Both minimums are now -1, which the DH step below
    // needs.
    mcdu->dispatchLineSelectKey(kR2);
    EXPECT_EQ(fmgc->getMda(), -1);
    // Empty, DH offers the host's decision height.
    mcdu->clearScratchpad();
    mcdu->dispatchLineSelectKey(kR3);
    EXPECT_EQ(narrowText(scratchpad()), std::to_string(SimVars::getDecisionHeight()));
}

TEST_F(PerfApproachPageTest, LandingConfigurationAndSpeed) {
    // R4 selects CONF 3, stored as 4, and R5 selects FULL, stored as 5. The star marks the choice
    // that can still be made, so it moves to the other line after each press.
    mcdu->dispatchLineSelectKey(kR4);
    EXPECT_EQ(fmgc->getLandingFlapConfig(), 4);
    drawFrame();
    EXPECT_EQ(field(kPagePerfApproach, kR4), u"CONF 3");
    EXPECT_EQ(field(kPagePerfApproach, kR5), u"FULL*");
    EXPECT_EQ(page(kPagePerfApproach).small[kR5], 1);
    mcdu->dispatchLineSelectKey(kR5);
    EXPECT_EQ(fmgc->getLandingFlapConfig(), 5);
    const RecordList frame = drawFrame();
    EXPECT_EQ(field(kPagePerfApproach, kR4), u"CONF 3*");
    EXPECT_EQ(drawn(frame, u"VLS").size(), 1u);

    // A typed approach speed is shown in large figures, so small is 0. Clearing it brings back the
    // computed speed, in small figures.
    enter(u"137", kL5);
    drawFrame();
    EXPECT_EQ(field(kPagePerfApproach, kL5), u"137");
    EXPECT_EQ(page(kPagePerfApproach).small[kL5], 0);
    pressClr();
    mcdu->dispatchLineSelectKey(kL5);
    drawFrame();
    EXPECT_EQ(page(kPagePerfApproach).small[kL5], 1) << "the computed VAPP is back";
}

TEST_F(PerfApproachPageTest, GoAroundHandsOverAndTwoPressesActivateTheApproach) {
    fmgc->setFmsFlightPhase(7);
    // Drawing a frame is what moves the page to GO AROUND after the phase change. The second draw
    // below fills in the fields of the page now open.
    drawFrame();
    ASSERT_EQ(mcdu->currentPage(), kPagePerfGoAround);
    EXPECT_EQ(mcdu->goAroundOffer(), 1);
    drawFrame();
    EXPECT_EQ(field(kPagePerfGoAround, kL6), u"~APPR PHASE");
    EXPECT_EQ(field(kPagePerfGoAround, kR6), u"PHASE >");

    // The first press asks for confirmation; CLR cancels it.
    mcdu->dispatchLineSelectKey(kL6);
    drawFrame();
    EXPECT_EQ(field(kPagePerfGoAround, kL6), u"APPR PHASE*");
    // One press must not change the phase; it stays at 7 until the prompt is confirmed.
    EXPECT_EQ(fmgc->getFmsFlightPhase(), 7);
    pressClr();
    EXPECT_EQ(mcdu->approachConfirmation(), 0);
    mcdu->releaseClr();
    drawFrame();
    EXPECT_EQ(field(kPagePerfGoAround, kL6), u"~APPR PHASE");

    // NEXT PHASE goes to APPR and back to GO AROUND.
    mcdu->dispatchLineSelectKey(kR6);
    EXPECT_EQ(mcdu->currentPage(), kPagePerfApproach);
    mcdu->dispatchLineSelectKey(kR6);
    EXPECT_EQ(mcdu->currentPage(), kPagePerfGoAround);

    // The earlier press was cancelled, so two new ones are needed: the first arms the prompt again
    // and the second sets phase 6, opens APPR and withdraws the offer.
    mcdu->dispatchLineSelectKey(kL6);
    mcdu->dispatchLineSelectKey(kL6);
    EXPECT_EQ(fmgc->getFmsFlightPhase(), 6);
    EXPECT_EQ(mcdu->currentPage(), kPagePerfApproach);
    EXPECT_EQ(mcdu->goAroundOffer(), 0);
    mcdu->setCurrentPage(kPagePerfGoAround);
    drawFrame();
    EXPECT_EQ(field(kPagePerfGoAround, kL6), u"< PHASE") << "without the offer GO AROUND goes back";
    EXPECT_EQ(field(kPagePerfGoAround, kR6), u"");
}

}  // namespace
