// What the aircraft's primary flight display draws, in layout units, and the
// values it keeps for the HUD export.
#include <cmath>

#include "tests/efis/pfd_display_fixture.h"

namespace token = platform::gauge::token;

namespace {

using pfd_display_test::PfdDisplayTest;
using platform::gfx::RecordOp;
using pfd_rules::kBarNotDrawn;

constexpr float kR = 425.0f;   // the built-in attitude radius, centre (500, 500)
// Layout y grows downwards, so with a level horizon an angle of a degrees above it lies at y = 500
// - a * kP. With kP = 21.25, 10 degrees up is y = 287.5 and 30 degrees up is y = -137.5, which is
// above the layout's origin but still recorded.
constexpr float kP = kR / 20;  // units per degree of pitch

TEST_F(PfdDisplayTest, AttFlagForFiveSecondsAfterPowerUpFrozenByAPause) {
    frames_(3);
    ASSERT_EQ(lastFrame().findText(u"ATT").size(), 1u);
    EXPECT_EQ(lastFrame().findText(u"ATT")[0].brush.tag, kPfdPenMaxSpeedBlocks) << "the red brush";
    // At 18 frames a second these 200 paused frames last about 11 s, more than twice the wait, so
    // a timer that ran on through a pause would have cleared the flag by now.
    for (int i = 0; i < 200; ++i) frame(true);
    EXPECT_EQ(display->attitudeValid(), 0) << "a paused simulation keeps the flag";
    int shownAfter = 0;
    // Counts running frames only. The bound of 200 ends the loop if the flag never clears, and the
    // time check below then fails instead of the test hanging.
    while (display->attitudeValid() == 0 && shownAfter < 200) {
        frame();
        ++shownAfter;
    }
    // The fade leaves the off state at the first step; 5 s later the sphere shows.
    EXPECT_NEAR(shownAfter * PfdDisplayTest::kFrame, PfdDisplay::kAttitudeWait, 2 * PfdDisplayTest::kFrame);
    // One more frame before looking at the picture, so the check does not depend on whether the
    // frame that changed the value was also drawn with it.
    frame();
    EXPECT_TRUE(lastFrame().findText(u"ATT").empty());
    EXPECT_EQ(lastFrame().withPenTag(kPfdPenAttitudeFrame).find(RecordOp::arc).size(), 1u) << "the frame arc";
    // The unpowered frames must really run: the display notices the loss while stepping, and only
    // then does the wait start afresh.
    display->powered = false;
    frames_(30);
    display->powered = true;
    frames_(3);
    EXPECT_EQ(lastFrame().findText(u"ATT").size(), 1u) << "a power loss starts the wait again";
}

TEST_F(PfdDisplayTest, LadderOnTheGroundAndAirborneWithProtectionMarks) {
    setToken(token::kPitch, 0);
    setToken(token::kBank, 0);
    powerUp();
    // Reads lastFrame() at each call, so after a frame() the same lambda gives the lines of the
    // new picture.
    auto ladder = [&] { return lastFrame().withPenTag(kPfdPenAttitude).find(RecordOp::line); };
    // Counts level lines below the horizon. The 1 unit margin leaves out the horizon itself at y =
    // 500, equal end heights leave out slanted strokes, and the 100 units in x keep to lines that
    // start near the centre.
    auto below = [&] {
        int n = 0;
        for (const auto& r : ladder())
            if (r.layoutPoints[0].y > 500 + 1 && r.layoutPoints[0].y == r.layoutPoints[1].y &&
                std::fabs(r.layoutPoints[0].x - 500) < 100)
                ++n;
        return n;
    };
    EXPECT_EQ(below(), 0) << "on the ground no lines below the horizon";
    setToken(token::kOnGround, 0);
    frame();
    EXPECT_GT(below(), 0) << "airborne both sides";
    // Near the centre no ladder line may lie between the ones at 30 and 50 degrees. The half
    // degree at each end lets those two lines pass.
    for (const auto& r : ladder()) {
        const double angle = (500 - r.layoutPoints[0].y) / kP;
        EXPECT_FALSE(angle > 30.5 && angle < 49.5 && std::fabs(r.layoutPoints[0].x - 500) < 90) << angle;
    }
    // No flight augmentation computer: amber crosses at 30 and -15, none green.
    auto amber = lastFrame().withPenTag(kPfdPenVsHighIndicator);
    // A cross is found by one of its corners, 90 units to the side and 15 units beyond its angle:
    // here (410, -152.5), and for the right one at -15 degrees (590, 833.75).
    EXPECT_EQ(amber.near({500 - 90, 500 - 30 * kP - 15}, 1).size(), 1u) << "the left cross at 30 degrees";
    EXPECT_EQ(amber.near({500 + 90, 500 + 15 * kP + 15}, 1).size(), 1u) << "the right cross at -15 degrees";
    EXPECT_TRUE(lastFrame().withPenTag(kPfdPenVsIndicator).near({500 - 60, 500 - 30 * kP - 5}, 1).empty());
    auto red = lastFrame().withPenTag(kPfdPenMaxSpeed).find(RecordOp::line);
    // Both chevrons meet the centre line, at y = -243.75 and y = -296.875. The four strokes are
    // counted over the two places together.
    EXPECT_EQ(red.near({500, 500 - 35 * kP}, 0.5).size() + red.near({500, 500 - 37.5 * kP}, 0.5).size(), 4u)
        << "the two red chevrons";
}

TEST_F(PfdDisplayTest, RadioAltitudeReadoutTakesTheAlertStyle) {
    setToken(token::kOnGround, 0);
    powerUp();
    // A dh of -1 stands for no decision height. Without one, 123 ft is in the alert style and 401
    // ft is not; with 200 ft set, 300 ft still alerts and 310 ft no longer does, so the limit
    // moves up to 100 ft above the decision height. A null text means no readout at all, as at
    // 1501 ft.
    struct Case {
        int feet, dh;
        const char16_t* text;
        bool alert;
    } cases[] = {{123, -1, u"120", true}, {401, -1, u"400", false}, {300, 200, u"300", true},
                 {310, 200, u"310", false}, {1501, -1, nullptr, false}};
    for (const Case& c : cases) {
        fmgc.setDh(c.dh);
        // The token is in metres and includes the aircraft's own reference height on the ground,
        // which has to be added for the radio altitude to come out as c.feet. 123 ft, for example,
        // is 37.49 m plus that height.
        setToken(token::kHeightAboveGround, c.feet / 3.2808 + SimVars::getGroundReferenceHeight());
        frame();
        // Makes sure the conversion came back to the exact foot before the picture is judged by
        // it; at 300 and 310 ft a small slip could change the style.
        ASSERT_EQ(SimVars::getRadioAltitudeFeetRounded(), c.feet);
        // Message numbers count from 1 and font slots from kPfdFontUserMessageFirst, hence the -
        // 1.
        auto alert = lastFrame().withFontTag(kPfdFontUserMessageFirst + PfdDisplay::kMessageRaAlert - 1).find(RecordOp::string);
        auto normal = lastFrame().withFontTag(kPfdFontRadioAltitude).find(RecordOp::string);
        if (!c.text) {
            EXPECT_TRUE(alert.empty() && normal.empty()) << c.feet;
            continue;
        }
        // The readout must appear in one style and be absent from the other, so a style change
        // that left the old text standing would fail here.
        auto& shown = c.alert ? alert : normal;
        ASSERT_EQ(shown.size(), 1u) << c.feet;
        EXPECT_EQ(shown[0].text.text, c.text);
        EXPECT_TRUE((c.alert ? normal : alert).empty());
    }
}

TEST_F(PfdDisplayTest, FlightDirectorBarsHiddenAtBankFiftyThenSlidingBack) {
    setToken(token::kOnGround, 0);
    setToken(token::kFlightDirector, 1);
    setToken(token::kPitch, 0);
    setToken(token::kBank, 0);
    setToken(token::kFlightDirectorBank, 0);
    setToken(token::kFlightDirectorPitch, 0);
    powerUp();
    EXPECT_FLOAT_EQ(display->getFdRollBarPosition(), 0);
    EXPECT_FLOAT_EQ(display->getFdPitchBarPosition(), 0);
    EXPECT_FLOAT_EQ(display->getFdYawBarPosition(), kBarNotDrawn) << "airborne the roll bar, no yaw bar";
    // A pitch command step of 40 units (40 / p degrees) takes 8 frames.
    setToken(token::kFlightDirectorPitch, 40.0 / kP);
    // The bar moves 5 units a frame: after seven frames it stands at 35, and the eighth brings it
    // to 40.
    for (int i = 0; i < 7; ++i) frame();
    EXPECT_LT(display->getFdPitchBarPosition(), 40.0f);
    frame();
    EXPECT_NEAR(display->getFdPitchBarPosition(), 40.0f, 1e-3);
    setToken(token::kBank, 50);
    frame();
    EXPECT_FLOAT_EQ(display->getFdRollBarPosition(), kBarNotDrawn) << "not drawn: never a stale bar";
    EXPECT_FLOAT_EQ(display->getFdPitchBarPosition(), kBarNotDrawn);
    EXPECT_TRUE(lastFrame().withPenTag(kPfdPenFlightDirector).find(RecordOp::line).empty());
    // Back within 45 degrees with the commands at rest: the pitch bar slides from where it was.
    setToken(token::kBank, 0);
    setToken(token::kFlightDirectorPitch, 0);
    frame();
    // While hidden, the getter gave kBarNotDrawn but the bar's own position stayed at 40. The
    // first visible frame moves it one 5 unit step towards the new command of 0, so it reads 35; a
    // bar that jumped to its command would read 0.
    EXPECT_NEAR(display->getFdPitchBarPosition(), 35.0f, 1e-3);
}

TEST_F(PfdDisplayTest, NoIrsShowsFdAndHdgFlags) {
    fmgc.irsAlignment = 1;
    // The experience level decides along with the alignment. With level 0 the same alignment
    // counts as valid, as the end of this test shows.
    SimVars::setUserExperience(1);
    setToken(token::kOnGround, 0);
    setToken(token::kFlightDirector, 1);
    powerUp();
    EXPECT_EQ(display->irsValid(), 0);
    EXPECT_EQ(lastFrame().findText(u"FD").size(), 1u);
    EXPECT_EQ(lastFrame().findText(u"HDG").size(), 1u);
    EXPECT_FLOAT_EQ(display->getFdPitchBarPosition(), kBarNotDrawn);
    // The alignment is left as it was, so the change in the flags comes from the experience level
    // alone.
    SimVars::setUserExperience(0);
    frame();
    EXPECT_EQ(display->irsValid(), 1) << "the easy experience shows everything";
    EXPECT_TRUE(lastFrame().findText(u"HDG").empty());
}

TEST_F(PfdDisplayTest, TrackDiamondAcrossNorth) {
    // The tape shape is chosen before the first frame because the check below measures with
    // hsiTapeBox and hsiRange.
    display->loadDisplayConfig("[PFD]\r\nHSIShape=TAPE\r\n");
    setToken(token::kMagneticHeading, 355);
    powerUp();
    // The picture is checked against the drift the host reports. The numbers 355 and 3 are checked
    // separately, through acrossNorth() at the end.
    const double drift = SimVars::getDriftAngleDegrees();
    // Track 3 with heading 355 stands 8 degrees right of the lubber line.
    auto diamonds = lastFrame().withPenTag(kPfdPenVsIndicator).find(RecordOp::polygon);
    ASSERT_FALSE(diamonds.empty());
    const auto& l = display->layout();
    // Layout units per degree of heading. A positive drift puts the diamond right of the tape's
    // middle.
    const double u = l.hsiTapeBox.width / l.hsiRange;
    EXPECT_NEAR(diamonds[diamonds.size() - 1].layoutPoints[0].x, l.hsiTapeBox.x + l.hsiTapeBox.width / 2 + drift * u, 0.5);
    // Track 3 is carried past north to 363, and 363 - 355 = 8. Without that step the difference
    // would be -352 and the mark far off the tape.
    EXPECT_DOUBLE_EQ(pfd_rules::acrossNorth(3, 355, l.hsiRange) - 355, 8);
}

TEST_F(PfdDisplayTest, IlsTextsFollowTheLocalizerAndALostDmeClearsTheDistance) {
    display->shared.setInt(kSlotLsSwitch, 1);
    host.sim().tokens().setText(token::kNav1Ident, "IZW_LONG_IDENT_FROM_THE_HOST_THAT_RUNS_ON_AND_ON_AND_ON");
    setToken(token::kNav1Signal, 1);
    // With this value in the codes the station counts as a localizer. The signal stays on when the
    // codes go to 0 further down, so the texts there vanish because of the station's kind, not for
    // want of reception.
    setToken(token::kNav1Codes, 0x80);
    setToken(token::kNav1Dme, 7.25);
    powerUp();
    EXPECT_EQ(display->message(PfdDisplay::kMessageIlsIdent).enabled, 1);
    EXPECT_LE(display->message(PfdDisplay::kMessageIlsIdent).label.size(), PfdUserMessage::kTextMax)
        << "a bounded copy of the host's text";
    EXPECT_EQ(display->message(PfdDisplay::kMessageIlsIdent).label.substr(0, 4), u"IZW ") << "'_' shows as a blank";
    // Two digits before the point, padded with a zero, and one after it. 7.25 lies exactly between
    // 7.2 and 7.3, and the text shows the lower one.
    EXPECT_EQ(display->message(PfdDisplay::kMessageIlsDme).label, u"07.2NM");
    // A negative reading means no distance. Only the distance text empties; the ident belongs to
    // the localizer, which is still received.
    setToken(token::kNav1Dme, -1);
    frame();
    EXPECT_EQ(display->message(PfdDisplay::kMessageIlsDme).label, u"") << "no distance kept from before";
    EXPECT_FALSE(display->message(PfdDisplay::kMessageIlsIdent).label.empty());
    setToken(token::kNav1Codes, 0);   // a VOR
    frame();
    EXPECT_TRUE(display->message(PfdDisplay::kMessageIlsIdent).label.empty());
    display->shared.setInt(kSlotLsSwitch, 0);
    frame();
    EXPECT_EQ(display->layout().ilsDisplay, kShowNever);
    EXPECT_EQ(display->message(PfdDisplay::kMessageIlsIdent).enabled, 0);
    // Takes the shared data away from the display. The alert message must then be disabled and not
    // keep its last state.
    display->withShared = false;
    frame();
    EXPECT_EQ(display->message(PfdDisplay::kMessageRaAlert).enabled, 0);
}

TEST_F(PfdDisplayTest, StickKeysAndHudGetters) {
    display->loadDisplayConfig("[PFD]\r\nStickFrameSize=200\r\nStickCrossSize=30\r\n");
    EXPECT_FLOAT_EQ(display->stickFrameSize(), 200);
    EXPECT_FLOAT_EQ(display->stickCornerSize(), 30) << "the built-in value";
    EXPECT_FLOAT_EQ(display->stickCrossSize(), 30);
    // Before any draw every bar reads as not drawn and every code 0.
    EXPECT_FLOAT_EQ(display->getFdRollBarPosition(), kBarNotDrawn);
    EXPECT_FLOAT_EQ(display->getFdYawBarPosition(), kBarNotDrawn);
    EXPECT_EQ(display->getSpeedModeCode() + display->getAutolandModeCode() + display->getAutopilotCode(), 0);
    frame();
    display->shared.setInt(kSlotBaroStandard, 1);
    frame();
    // 0 is the exported value for the standard setting, so it must not be taken for a pressure.
    EXPECT_DOUBLE_EQ(display->getHudBaroSetting(), 0.0) << "STD";
    display->shared.setInt(kSlotBaroStandard, 0);
    // Unit 1 exports hectopascals and unit 0 inches of mercury. The same pressure reads 1013.25 in
    // one and 29.92 in the other, and the getter does not say which it gives.
    display->shared.setInt(kSlotBaroUnit, 1);
    frame();
    EXPECT_NEAR(display->getHudBaroSetting(), SimVars::getAltimeterSettingHpa(), 1e-9);
    display->shared.setInt(kSlotBaroUnit, 0);
    frame();
    EXPECT_NEAR(display->getHudBaroSetting(), SimVars::getAltimeterSettingInHg(), 1e-9);
}

}  // namespace

namespace {

using pfd_display_test::PfdDisplayTest;
using platform::gfx::RecordOp;

TEST_F(PfdDisplayTest, V1AsDigitsAboveTheTapeThenAsAMark) {
    fmgc.setV1(180);
    fmgc.setVr(185);
    setToken(token::kIndicatedAirspeed, 0);
    powerUp();
    // At rest the tape shows up to 30 + 100 kt: V1 as digits in user message 9, no VR circle.
    const PfdUserMessage& v1 = display->message(PfdDisplay::kMessageV1);
    // v1 is a reference into the display, so the later checks read the message as each new frame
    // leaves it.
    EXPECT_EQ(v1.enabled, 1);
    EXPECT_EQ(v1.label, u"180");
    EXPECT_TRUE(lastFrame().findText(u" 1").empty());
    EXPECT_TRUE(lastFrame().withPenTag(kPfdPenApArm).find(RecordOp::ellipse).empty());
    // Now 180 is 90 kt and 185 is 95 kt above the airspeed, both inside the 100 kt that the tape
    // shows above its centre.
    setToken(token::kIndicatedAirspeed, 90);
    frame();
    EXPECT_EQ(v1.enabled, 0) << "within half the range: the mark";
    auto mark = lastFrame().findText(u" 1");
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ(mark[0].brush.tag, kPfdPenApArm);
    EXPECT_EQ(lastFrame().withPenTag(kPfdPenApArm).find(RecordOp::ellipse).size(), 1u) << "VR's circle";
    setToken(token::kOnGround, 0);
    frame();
    EXPECT_EQ(v1.enabled, 0);
    EXPECT_TRUE(lastFrame().findText(u" 1").empty()) << "airborne, no V1";
}

TEST_F(PfdDisplayTest, SpeedTargetAtV2InSrs) {
    fmgc.setV2(150);
    setToken(token::kOnGround, 0);
    setToken(token::kIndicatedAirspeed, 160);
    setToken(token::kAutopilotSpeed, 250);
    // Mode 10 is SRS here. Both speeds are set from the start, so the mode alone decides which one
    // the target follows.
    autoflight.setVerticalMode(10);
    powerUp();
    const auto& l = display->layout();
    const double perKnot = l.speedTapeBox.height / l.speedRange;
    const double centre = l.speedTapeBox.y + l.speedTapeBox.height / 2;
    auto target = lastFrame().withPenTag(kPfdPenApArm).find(RecordOp::polygon);
    ASSERT_FALSE(target.empty());
    // Speeds grow upwards on the tape while y grows downwards. V2 is 10 kt below the airspeed, so
    // the target stands 10 * perKnot under the centre; at the FCU speed it stands 90 * perKnot
    // above it.
    EXPECT_NEAR(target[0].layoutPoints[0].y, centre - (150 - 160) * perKnot, 0.5) << "at V2, not the FCU speed";
    autoflight.setVerticalMode(0);
    frame();
    target = lastFrame().withPenTag(kPfdPenApArm).find(RecordOp::polygon);
    ASSERT_FALSE(target.empty());
    EXPECT_NEAR(target[0].layoutPoints[0].y, centre - (250 - 160) * perKnot, 0.5) << "out of SRS: the FCU speed";
}

TEST_F(PfdDisplayTest, AltitudeWindowDashesBelowMinusTen) {
    setToken(token::kBaroAltitude, -20);
    powerUp();
    // The font filter keeps the search to the altitude window, since other readouts may show the
    // same dashes.
    EXPECT_EQ(lastFrame().findText(u"---").withFontTag(kPfdFontAltitudeWindow).size(), 1u);
    setToken(token::kBaroAltitude, -5);
    frame();
    EXPECT_TRUE(lastFrame().findText(u"---").withFontTag(kPfdFontAltitudeWindow).empty()) << "digits from 0";
    EXPECT_FALSE(lastFrame().withFontTag(kPfdFontAltitudeWindowRolling).empty());
}

}  // namespace

namespace {

// Each information item has its own font slot, found by adding its number to the first one.
constexpr int kVsFont = kPfdFontInfoFirst + static_cast<int>(kInfoVs);

// The limit for the high colour depends on the height: 1500 ft/min is too much at 800 ft but
// normal at 2000 and 3000 ft, while 2100 ft/min is too much at 2000 ft. Digits and needle must
// change together.
TEST_F(PfdDisplayTest, VerticalSpeedDigitsInTheHighColourNearTheGround) {
    setToken(token::kOnGround, 0);
    setToken(token::kVerticalSpeed, host::units::verticalSpeedFromFpm(-1500));
    setToken(token::kHeightAboveGround, 800 / 3.2808 + SimVars::getGroundReferenceHeight());
    powerUp();
    // The needle: the line in the indicator's or the high indicator's pen over the V/S scale.
    const float scaleLeft = display->layout().vsBox.x;
    // The same pens draw elsewhere too, such as the amber crosses on the attitude sphere, so only
    // lines that lie wholly right of the scale's left edge count. Each comparison adds 0 or 1.
    const auto needle = [&](int slot) {
        int n = 0;
        for (const auto& r : lastFrame().withPenTag(slot).find(platform::gfx::RecordOp::line)) n += r.layoutBox.minX >= scaleLeft;
        return static_cast<unsigned>(n);
    };
    // The readout is in hundreds of feet per minute without a sign, so -1500 shows as 15.
    auto digits = lastFrame().findText(u"15").withFontTag(kVsFont);
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(digits[0].brush.tag, kPfdPenVsHighIndicator);
    EXPECT_EQ(needle(kPfdPenVsHighIndicator), 1u) << "the needle in the digits' colour below 1000 ft";
    EXPECT_EQ(needle(kPfdPenVsIndicator), 0u);
    setToken(token::kHeightAboveGround, 3000 / 3.2808 + SimVars::getGroundReferenceHeight());
    frame();
    digits = lastFrame().findText(u"15").withFontTag(kVsFont);
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(digits[0].brush.tag, kPfdPenVsIndicator);
    EXPECT_EQ(needle(kPfdPenVsIndicator), 1u) << "at 3000 ft the normal colour";
    EXPECT_EQ(needle(kPfdPenVsHighIndicator), 0u);
    // Between 1000 and 2500 ft the limit is 2000 ft/min.
    setToken(token::kHeightAboveGround, 2000 / 3.2808 + SimVars::getGroundReferenceHeight());
    setToken(token::kVerticalSpeed, host::units::verticalSpeedFromFpm(-2100));
    frame();
    digits = lastFrame().findText(u"21").withFontTag(kVsFont);
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(digits[0].brush.tag, kPfdPenVsHighIndicator);
    EXPECT_EQ(needle(kPfdPenVsHighIndicator), 1u);
    setToken(token::kVerticalSpeed, host::units::verticalSpeedFromFpm(-1500));
    frame();
    EXPECT_EQ(needle(kPfdPenVsIndicator), 1u) << "1500 ft/min at 2000 ft: normal";
    // The information items share the font: one string fewer within 100 ft/min.
    const auto withDigits = lastFrame().withFontTag(kVsFont).find(platform::gfx::RecordOp::string).size();
    setToken(token::kVerticalSpeed, host::units::verticalSpeedFromFpm(80));
    frame();
    EXPECT_EQ(lastFrame().withFontTag(kVsFont).find(platform::gfx::RecordOp::string).size(), withDigits - 1)
        << "within 100 ft/min: no digits";
}

}  // namespace

namespace {

// In a managed descent with LS off, the circle on the tape's left marks the
// descent path: below the altitude while above it, stopping at half the
// visible range; not in climb, nor with LS on.
TEST_F(PfdDisplayTest, VerticalDeviationCircleMarksThePathBesideTheAltitudeTape) {
    setToken(token::kOnGround, 0);
    setToken(token::kBaroAltitude, 12000);
    powerUp();
    const PfdLayout& l = display->layout();
    const float centre = l.altitudeTapeBox.y + l.altitudeTapeBox.height / 2;
    const float perFoot = l.altitudeTapeBox.height / static_cast<float>(l.altitudeRange);
    const auto circles = [&] { return lastFrame().withPenTag(kPfdPenApEngage).find(platform::gfx::RecordOp::ellipse); };
    struct Case {
        int phase, ls, deviation;
        bool shown;
        float below;   // display units below the tape's centre
    };
    // Half the visible range in feet. Times perFoot it is half the tape's height, so the limited
    // circles of the 400 and -900 cases stand at the tape's lower and upper ends.
    const float half = l.altitudeRange / 2.0f;
    // A positive deviation means the aircraft is above the path, which puts the circle below the
    // centre at a greater y. Phases 5 and 6 show it, and phase 3 is the climb.
    for (Case c : {Case{5, 0, 100, true, 100 * perFoot}, Case{6, 0, -150, true, -150 * perFoot},
                   Case{5, 0, 400, true, half * perFoot}, Case{5, 0, -900, true, -half * perFoot},
                   Case{3, 0, 100, false, 0}, Case{5, 1, 100, false, 0}}) {
        fmgc.setFmsFlightPhase(c.phase);
        display->shared.setInt(kSlotLsSwitch, c.ls);
        autoflight.setVerticalDeviation(c.deviation);
        frame();
        const auto drawn = circles();
        ASSERT_EQ(drawn.size(), c.shown ? 1u : 0u) << c.phase << " " << c.ls << " " << c.deviation;
        if (!c.shown) continue;
        const auto& r = drawn[0];
        // The ellipse is located by the middle of its bounding box.
        const float y = (r.layoutBox.minY + r.layoutBox.maxY) / 2, x = (r.layoutBox.minX + r.layoutBox.maxX) / 2;
        EXPECT_NEAR(y - centre, c.below, 1.0) << c.deviation;
        EXPECT_NEAR(x, l.altitudeTapeBox.x - 14, 1.0) << "left of the tape";
    }
}

}  // namespace
