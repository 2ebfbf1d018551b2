// The PFD's approach texts and scales: CAT 1 / CAT 3 with SINGLE or DUAL,
// the LS reminder, the ILS scales' indices, the marker texts; and the info
// texts: flight level, minimum, AP text, baro reminder and off-scale targets.
#include <cmath>

#include "tests/efis/pfd_fma_fixture.h"

namespace token = platform::gauge::token;

namespace {

using pfd_fma_test::PfdFmaTest;
using platform::gfx::RecordOp;

// Messages 2 (capability) and 3 (minimum) in column 4 at rows 1 and 3, message 8 the LS reminder.
constexpr const char* kApproachLayout =
    "UserMessage2Label=CAT_1\r\nUserMessage2Position=610,10\r\nUserMessage2Alignment=LEFT\r\n"
    "UserMessage3Label=DH\r\nUserMessage3Position=610,80\r\nUserMessage3Alignment=LEFT\r\n"
    "UserMessage8Label=LS\r\nUserMessage8Position=100,900\r\n"
    "InfoAPAltitudePosition=780,150\r\nInfoAPSpeedPosition=100,150\r\nInfoAPHeadingPosition=700,860\r\n"
    "InfoCoursePosition=680,930\r\nHSIShape=TAPE\r\nHSITapeBox=200,900,800,980\r\nHSIVisibleRange=30\r\n"
    "SpeedVisibleRange=80\r\nAltitudeVisibleRange=1000\r\n";

class PfdApproachTest : public PfdFmaTest {
protected:
    // The base's SetUp has to run first, because configure() works on the fixture it prepares.
    void SetUp() override {
        PfdFmaTest::SetUp();
        configure(kApproachLayout);
    }
    // Puts the aircraft in the air with the same number of feet above ground and on the barometric
    // altitude, as over terrain at sea level.
    void airborne(double feetAboveGround) {
        setToken(token::kOnGround, 0);
        // The height token is in metres and includes the ground reference height, so 2000 ft goes
        // in as about 609.6 plus that height. The barometric token takes feet.
        setToken(token::kHeightAboveGround, feetAboveGround / 3.2808 + SimVars::getGroundReferenceHeight());
        setToken(token::kBaroAltitude, feetAboveGround);
    }
    std::u16string monitoringText() {
        // The leading spaces belong to the drawn texts, three before SINGLE and five before DUAL,
        // and the match is exact. An empty result means neither was drawn.
        for (const auto& r : lastFrame().find(RecordOp::string))
            if (r.text.text == u"   SINGLE" || r.text.text == u"     DUAL") return r.text.text;
        return u"";
    }
};

TEST_F(PfdApproachTest, CapabilityAndMonitoringByTheAutopilots) {
    airborne(2000);
    // The capability depends on this hold: with it and no autopilot the display already shows CAT
    // 1, and the end of the test takes it away again.
    setToken(token::kGlideslopeHold, 1);
    powerUp();
    struct Case {
        const char* what;
        int presses;   // AP1, then AP2
        const char16_t* label;
        int capability, monitoring;
        const char16_t* monitoringText;
    } cases[] = {{"no autopilot", 0, u"CAT 1", kFmaCat1, 0, u""},
                 {"AP1", 1, u"CAT 3", kFmaCat3, kFmaSingle, u"   SINGLE"},
                 {"both on the glide slope", 2, u"CAT 3", kFmaCat3, kFmaDual, u"     DUAL"}};
    // The rounds build on each other. The third presses only AP2 while AP1 is still engaged from
    // the second, so the order of the table matters.
    for (const Case& c : cases) {
        if (c.presses == 1) autoflight.pressAp1Button();
        if (c.presses == 2) autoflight.pressAp2Button();
        frame();
        EXPECT_EQ(display->message(2).label, c.label) << c.what;
        EXPECT_EQ(lastFrame().findText(c.label).size(), 1u) << c.what;
        EXPECT_EQ(display->getCapabilityCode(), c.capability) << c.what;
        EXPECT_EQ(display->getMonitoringCode(), c.monitoring) << c.what;
        EXPECT_EQ(monitoringText(), c.monitoringText) << c.what;
    }
    const auto dual = lastFrame().findText(u"     DUAL");
    ASSERT_EQ(dual.size(), 1u);
    EXPECT_FLOAT_EQ(dual[0].text.point.x, 610.0f) << "at message 2's x";
    // Message 2 stands at y 10 and message 3 at y 80, so the midpoint is (10 + 80) / 2 = 45.
    EXPECT_FLOAT_EQ(dual[0].text.point.y, 45.0f) << "halfway between messages 2 and 3";
    setToken(token::kGlideslopeHold, 0);
    frame();
    EXPECT_EQ(display->getCapabilityCode(), 0) << "no glide-slope hold, no capability";
    EXPECT_EQ(display->getMonitoringCode(), 0);
    EXPECT_TRUE(lastFrame().findText(u"CAT 3").empty());
}

TEST_F(PfdApproachTest, LsReminderFlashesInAnApproachModeUntilLsIsPressed) {
    setToken(token::kApproachHold, 1);
    powerUp();
    int shown = 0;
    // At 18 frames a second, 36 frames are two whole flash periods, with the text drawn in about
    // 18 of them. The tolerance of 2 allows for where in the period the count starts and ends.
    for (int i = 0; i < 36; ++i) {
        frame();
        shown += static_cast<int>(lastFrame().findText(u"LS").size());
    }
    EXPECT_NEAR(shown, 18, 2) << "half of every second";
    display->shared.setInt(kSlotLsSwitch, 1);
    // Eighteen frames cover a full flash period, so the absence cannot be just the dark half.
    for (int i = 0; i < 18; ++i) {
        frame();
        EXPECT_TRUE(lastFrame().findText(u"LS").empty());
    }
    display->shared.setInt(kSlotLsSwitch, 0);
    setToken(token::kApproachHold, 0);
    frame();
    EXPECT_TRUE(lastFrame().findText(u"LS").empty()) << "no approach mode, no reminder";
}

TEST_F(PfdApproachTest, ScalesShowAnIndexOnlyWithItsSignal) {
    display->shared.setInt(kSlotLsSwitch, 1);
    powerUp();
    // The built-in boxes: glide slope centred at x 850, localizer at y 850.
    auto indices = [&](bool vertical) {
        int n = 0;
        // Both indices are drawn with the same pen, so only the place tells them apart: the first
        // point within 60 units of x 850 for the glide slope, or of y 850 for the localizer.
        for (const auto& r : lastFrame().withPenTag(kPfdPenIlsIndicator))
            if (!r.layoutPoints.empty() && (vertical ? std::fabs(r.layoutPoints[0].x - 850) < 60
                                                     : std::fabs(r.layoutPoints[0].y - 850) < 60))
                ++n;
        return n;
    };
    struct Case {
        int glideSlope, localizer;
    } cases[] = {{0, 0}, {0, 1}, {1, 1}};
    for (const Case& c : cases) {
        setToken(token::kGlideslopeValid, c.glideSlope);
        setToken(token::kCourseValid, c.localizer);
        frame();
        EXPECT_FALSE(lastFrame().withPenTag(kPfdPenIlsScale).empty()) << "the scales stand with LS on";
        // Comparing two truth values checks both directions: an index must be there with its
        // signal and must be missing without it.
        EXPECT_EQ(indices(true) > 0, c.glideSlope == 1) << c.glideSlope << c.localizer;
        EXPECT_EQ(indices(false) > 0, c.localizer == 1) << c.glideSlope << c.localizer;
    }
    display->shared.setInt(kSlotLsSwitch, 0);
    frame();
    EXPECT_TRUE(lastFrame().withPenTag(kPfdPenIlsScale).empty()) << "LS off: no scales";
}

TEST_F(PfdApproachTest, MarkerBeaconTexts) {
    powerUp();
    const struct {
        int marker;
        const char16_t* text;
        int brush;
    } cases[] = {{1, u" OM ", kPfdPenMarkerOuter}, {2, u" MM ", kPfdPenMarkerMiddle}, {3, u" IM ", kPfdPenMarkerInner}};
    for (const auto& c : cases) {
        setToken(token::kMarkerBeacon, c.marker);
        frame();
        const auto text = lastFrame().findText(c.text);
        // An assertion, because the brush of text[0] is read next and an empty list has no such
        // element.
        ASSERT_EQ(text.size(), 1u) << c.marker;
        EXPECT_EQ(text[0].brush.tag, c.brush);
        EXPECT_EQ(lastFrame().find(RecordOp::fillRect).withBrushTag(kPfdPenMarkerBackground).size(), 1u)
            << "on its background";
    }
    setToken(token::kMarkerBeacon, 0);
    frame();
    EXPECT_TRUE(lastFrame().findText(u" OM ").empty());
}

TEST_F(PfdApproachTest, AltitudeTargetAsAFlightLevelInStd) {
    autoflight.setSelectedAltitude(35000);
    airborne(20000);
    powerUp();
    // Below STD the target reads in feet. In STD it reads in hundreds of feet, so 35000 becomes
    // FL350.
    EXPECT_EQ(display->infoItem(kInfoApAltitude).value, u"35000");
    display->shared.setInt(kSlotBaroStandard, 1);
    frame();
    EXPECT_EQ(display->infoItem(kInfoApAltitude).value, u"FL350");
}

TEST_F(PfdApproachTest, MinimumByTheRadioAltitudeWithoutAPlan) {
    fmgc.setDh(200);
    // shown serves twice: as the item's flag and as the number of texts expected. The two heights
    // lie on either side of the limit for showing the minimum, 1400 ft within it and 1600 ft
    // beyond.
    const struct {
        int feet, shown, code;
    } cases[] = {{1400, 1, kFmaDh}, {1600, 0, 0}};
    powerUp();
    for (const auto& c : cases) {
        airborne(c.feet);
        frame();
        EXPECT_EQ(display->infoItem(kInfoDh).shown, c.shown) << c.feet;
        EXPECT_EQ(display->getMinimumCode(), c.code) << c.feet;
        // The brush tag picks out the minimum's own value, since a bare "200" could also be a
        // figure on one of the scales.
        EXPECT_EQ(lastFrame().findText(u"200").withBrushTag(infoPenSlot(kInfoDh)).size(), static_cast<std::size_t>(c.shown))
            << c.feet;
        EXPECT_EQ(lastFrame().findText(u"DH").size(), static_cast<std::size_t>(c.shown)) << c.feet;
    }
    // The DH of 200 stays set, so this shows which of the two wins when both are there.
    fmgc.setMda(460);
    airborne(1000);
    frame();
    EXPECT_EQ(display->getMinimumCode(), kFmaMda) << "an MDA before the DH";
    EXPECT_EQ(lastFrame().findText(u"MDA").size(), 1u);
    EXPECT_EQ(lastFrame().findText(u"460").withBrushTag(infoPenSlot(kInfoDh)).size(), 1u);
}

TEST_F(PfdApproachTest, SpeedSelectInRedBeforeTheTakeOffWithoutV2) {
    // Managed speed with no V2 and the aircraft still parked: there is no target to show, so the
    // text stands in its place.
    autoflight.engageManagedSpeed();
    powerUp();
    const auto spd = lastFrame().findText(u"SPD SEL");
    ASSERT_EQ(spd.size(), 1u);
    EXPECT_EQ(spd[0].brush.tag, infoPenSlot(kInfoApSpeed));
    // The colour is compared with that of another pen slot and not with a fixed number, so the
    // check follows the configured colours.
    EXPECT_EQ(display->penSlot(infoPenSlot(kInfoApSpeed)).baseColor, display->penSlot(kPfdPenMaxSpeed).baseColor)
        << "red";
    EXPECT_FLOAT_EQ(spd[0].text.point.y, 150.0f) << "above the tape";
    // The item keeps its pen slot and the slot's colour changes, so once V2 gives a target the
    // same slot must match the managed colour.
    fmgc.setV2(140);
    frame();
    EXPECT_TRUE(lastFrame().findText(u"SPD SEL").empty());
    EXPECT_EQ(display->penSlot(infoPenSlot(kInfoApSpeed)).baseColor, display->penSlot(kPfdPenApEngage).baseColor)
        << "managed";
}

TEST_F(PfdApproachTest, AltitudeTargetAtTheTopOrTheBottomOfTheTape) {
    autoflight.setSelectedAltitude(10000);
    const struct {
        int feet, shown;
        float y;
    } cases[] = {{5000, 1, 150.0f}, {15000, 1, 850.0f}, {10200, 0, 0}};
    powerUp();
    for (const auto& c : cases) {
        airborne(c.feet);
        frame();
        // Confirms that the altitude arrived in SimVars, so a failure further down is about the
        // display and not the input.
        ASSERT_NEAR(SimVars::getBaroAltitudeFeet(), c.feet, 1.0);
        const PfdInfoItem& item = display->infoItem(kInfoApAltitude);
        EXPECT_EQ(item.shown, c.shown) << c.feet;
        if (c.shown) {
            EXPECT_FLOAT_EQ(item.position.y, c.y) << c.feet;
        }
    }
}

TEST_F(PfdApproachTest, SelectedHeadingBeyondTheTapeOnEitherSide) {
    setToken(token::kMagneticHeading, 350);
    const struct {
        int selected, shown;
        float x;
    } cases[] = {{20, 1, 700.0f}, {300, 1, 300.0f}, {355, 0, 0}};
    powerUp();
    for (const auto& c : cases) {
        setToken(token::kAutopilotHeading, c.selected);
        frame();
        ASSERT_NEAR(SimVars::getMagneticHeadingDegrees(), 350.0, 0.5);
        ASSERT_NEAR(SimVars::getAutopilotHeading(), c.selected, 0.5);
        const PfdInfoItem& item = display->infoItem(kInfoApHeading);
        EXPECT_EQ(item.shown, c.shown) << c.selected;
        if (c.shown) {
            EXPECT_FLOAT_EQ(item.position.x, c.x) << c.selected << ": the mirror about the tape's centre 500";
        }
    }
}

TEST_F(PfdApproachTest, BaroBoxedSteadyInStdFlashingOnQnhAboveTheTransition) {
    airborne(25000);
    display->shared.setInt(kSlotBaroStandard, 1);
    powerUp();
    // Two seconds of frames, so a flashing text would be caught in its dark half.
    for (int i = 0; i < 36; ++i) {
        frame();
        ASSERT_EQ(display->infoItem(kInfoBaro).shown, 1) << "steady in STD";
        EXPECT_EQ(lastFrame().find(RecordOp::rect).withPenTag(kPfdPenSpeedIndex).size(), 1u) << "the STD box";
    }
    display->shared.setInt(kSlotBaroStandard, 0);
    int shown = 0;
    // The same two seconds as above, now counting: about half of the 36 frames must show the text.
    for (int i = 0; i < 36; ++i) {
        frame();
        shown += display->infoItem(kInfoBaro).shown;
        EXPECT_TRUE(lastFrame().find(RecordOp::rect).withPenTag(kPfdPenSpeedIndex).empty()) << "no box on QNH";
    }
    EXPECT_NEAR(shown, 18, 2) << "QNH above the transition altitude flashes";
    airborne(5000);
    frame();
    frame();
    EXPECT_EQ(display->infoItem(kInfoBaro).shown, 1) << "QNH below it is steady";
}

TEST_F(PfdApproachTest, AutopilotTextAndCode) {
    airborne(3000);
    powerUp();
    // Without an autopilot both the code and the text are empty. The press below shows in both
    // after a single frame.
    EXPECT_EQ(display->getAutopilotCode(), 0);
    EXPECT_EQ(display->infoItem(kInfoAp).value, u"");
    autoflight.pressAp1Button();
    frame();
    EXPECT_EQ(display->getAutopilotCode(), kFmaAp1);
    EXPECT_EQ(lastFrame().findText(u"AP1").size(), 1u);
}

}  // namespace
