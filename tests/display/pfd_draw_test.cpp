// What the generic primary flight display draws from the host's values: the
// radio altitude steps, the heading index across north, the altitude window
// below zero, the vertical speed deflections, the annunciator, the flight
// director's travel and the brightness steps.
#include <cmath>
#include <string>

#include "display/marker_shapes.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "tests/display/pfd_fixture.h"

namespace token = platform::gauge::token;

namespace {

using pfd_test::PfdTest;
using platform::gfx::RecordOp;

constexpr int kHeightAboveGround = 614, kBaroAltitude = 74, kVerticalSpeed = 65, kHeading = 81;
constexpr int kApHeading = 107, kSpeedHold = 115, kMachHold = 117, kGlideslopeHold = 111;
constexpr int kFlightDirector = 792, kFdPitch = 793, kFdBank = 794, kPitch = 78, kBank = 80;

TEST_F(PfdTest, RadioAltitudeStepsAndLimit) {
    configure("[PFD]\r\n");
    setToken(token::kOnGround, 0);   // airborne: the radio altitude is the height above the gear reference
    powerUp();
    struct Case {
        int feet;
        const char16_t* shown;   // null: nothing above the limit
    };
    for (const Case& c : {Case{987, u"980"}, Case{1234, u"1200"}, Case{1000, u"1000"}, Case{1600, nullptr}}) {
        setToken(kHeightAboveGround, c.feet / 3.2808 + SimVars::getGroundReferenceHeight());
        frame();
        ASSERT_EQ(SimVars::getRadioAltitudeFeetRounded(), c.feet);
        auto texts = lastFrame().withFontTag(kPfdFontRadioAltitude).find(RecordOp::string);
        if (!c.shown) {
            EXPECT_TRUE(texts.empty()) << c.feet;
            EXPECT_FALSE(display->layout().info[kInfoDh].shown) << "the decision height hides too";
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.feet;
        EXPECT_EQ(texts[0].text.text, c.shown);
        EXPECT_EQ(texts[0].brush.tag, kPfdPenRadioAltitudeText);
        EXPECT_NEAR(texts[0].text.point.x, 500, 1e-3);
        EXPECT_EQ(lastFrame().withBrushTag(kPfdPenRadioAltitudeBackground).size(), 1u) << "its background box";
        EXPECT_TRUE(display->layout().info[kInfoDh].shown);
    }
}

TEST_F(PfdTest, HeadingIndexAcrossNorthOnATape) {
    configure("[PFD]\r\nHSIShape=TAPE\r\n");
    setToken(kHeading, 355);
    setToken(kApHeading, 5);
    powerUp();
    // Tape 600 wide for 50 degrees: 12 units a degree from the reference at (500, 850).
    auto index = lastFrame().withPenTag(kPfdPenApArm).find(RecordOp::polygon).near({500 + 10 * 12, 850}, 0.5);
    ASSERT_EQ(index.size(), 1u) << "the index 10 degrees right of the lubber";
    EXPECT_NEAR(index[0].layoutPoints[0].y, 850, 0.01);
    // Labels every 10 degrees, the big font on multiples of 30: N (360) at the centre region.
    auto north = lastFrame().findText(u"N");
    ASSERT_EQ(north.size(), 1u);
    EXPECT_EQ(north[0].font.tag, kPfdFontHsi);
    EXPECT_NEAR(north[0].layoutPoints[0].x, 500 + 5 * 12, 0.5);
    EXPECT_EQ(lastFrame().findText(u"1").withFontTag(kPfdFontHsiSmall).size(), 1u) << "10 in the small font";
}

TEST_F(PfdTest, AltitudeWindowShowsNegBelowZero) {
    configure("[PFD]\r\n");
    setToken(kBaroAltitude, -120);
    powerUp();
    auto neg = lastFrame().findText(u"NEG");
    ASSERT_EQ(neg.size(), 1u);
    EXPECT_EQ(neg[0].font.tag, kPfdFontAltitudeWindow);
    EXPECT_EQ(neg[0].brush.tag, kPfdPenAltitudeWindowText);
    EXPECT_TRUE(neg[0].text.inRect);
    EXPECT_TRUE(lastFrame().withFontTag(kPfdFontAltitudeWindowRolling).empty()) << "no drum below zero";
    // Just below zero the window still counts from 0.
    setToken(kBaroAltitude, -5);
    frame();
    EXPECT_TRUE(lastFrame().findText(u"NEG").empty());
    EXPECT_EQ(lastFrame().withFontTag(kPfdFontAltitudeWindowRolling).size(), 5u);
}

TEST_F(PfdTest, VerticalSpeedNeedleDeflections) {
    configure("[PFD]\r\n");
    powerUp();
    const double unit = display->vsUnit();
    ASSERT_GT(unit, 0);
    struct Case {
        double fpm, units;
    };
    for (const Case& c : {Case{1000, 2}, Case{2000, 4}, Case{3000, 5}, Case{4000, 6}, Case{6000, 6}, Case{-1000, -2}}) {
        setToken(kVerticalSpeed, host::units::verticalSpeedFromFpm(c.fpm));
        frame();
        ASSERT_NEAR(SimVars::getVerticalSpeedFpm(), c.fpm, 0.5);
        auto needle = lastFrame().withPenTag(kPfdPenVsIndicator).find(RecordOp::line);
        ASSERT_EQ(needle.size(), 1u) << c.fpm;
        // From the pivot right of the scale (940 + 2 x 60) to the scale at the deflection.
        EXPECT_NEAR(needle[0].layoutPoints[0].x, 1060, 0.01);
        EXPECT_NEAR(needle[0].layoutPoints[1].y, 500 - c.units * unit, 0.05 * unit) << c.fpm;
    }
    // The "4" labels stand on the ends of the scale the needle reaches at 4000 ft/min.
    auto fours = lastFrame().findText(u"4").withFontTag(kPfdFontVs);
    ASSERT_EQ(fours.size(), 2u);
    EXPECT_LT(fours[0].text.point.y, 500 - 5.5 * unit);
}

TEST_F(PfdTest, AnnunciatorColumns) {
    configure("[PFD]\r\n");
    setToken(kSpeedHold, 1);
    setToken(kGlideslopeHold, 1);
    powerUp();
    auto texts = lastFrame().withFontTag(kPfdFontFma);
    auto spd = texts.findText(u"SPD");
    auto gs = texts.findText(u"G/S");
    ASSERT_EQ(spd.size(), 1u);
    ASSERT_EQ(gs.size(), 1u);
    // Column width 700 / 3 from x 100; line 1 one "A" height below the top.
    EXPECT_NEAR(spd[0].text.point.x, 100 + 0.5 * 700 / 3.0, 0.01);
    EXPECT_NEAR(spd[0].text.point.y, 0, 0.01);
    EXPECT_NEAR(gs[0].text.point.x, 100 + 1.5 * 700 / 3.0, 0.01);
    EXPECT_NEAR(gs[0].text.point.y, 75 * 1.1641, 0.05);
    setToken(kMachHold, 1);
    frame();
    texts = lastFrame().withFontTag(kPfdFontFma);
    EXPECT_TRUE(texts.findText(u"SPD").empty());
    ASSERT_EQ(texts.findText(u"MACH").size(), 1u);
    EXPECT_GT(texts.findText(u"MACH")[0].text.point.y, 80);
    EXPECT_EQ(lastFrame().withPenTag(kPfdPenFma).find(RecordOp::line).size(), 2u) << "two lines between three columns";
}

TEST_F(PfdTest, FlightDirectorBarsStopAtTheirTravel) {
    configure("[PFD]\r\n");
    setToken(kFlightDirector, 1);
    setToken(kFdPitch, 50);
    setToken(kFdBank, 80);
    powerUp();
    auto bars = lastFrame().withPenTag(kPfdPenFlightDirector).find(RecordOp::line);
    ASSERT_EQ(bars.size(), 2u);
    // Bank error 80 x 6 units is held at 150 left; the pitch error 50 x 21.25 at 150.
    EXPECT_NEAR(bars[0].layoutPoints[0].x, 500 - 150, 0.01);
    EXPECT_NEAR(bars[1].layoutPoints[0].y, 500 + 150, 0.01);
    setToken(kFlightDirector, 0);
    frame();
    EXPECT_TRUE(lastFrame().withPenTag(kPfdPenFlightDirector).empty());
}

TEST_F(PfdTest, PitchLadderOfTheDefaultStep) {
    configure("[PFD]\r\n");
    setToken(kPitch, 0);
    setToken(kBank, 0);
    powerUp();
    // Lines every 2.5 degrees, numbers every 10 on both sides, none at 0; those
    // beyond the attitude area (more than 27 degrees away at 21.25 units a
    // degree, with the numbers' margin) are clipped away whole and left out.
    auto ladder = lastFrame().withPenTag(kPfdPenAttitude).find(RecordOp::line);
    EXPECT_EQ(ladder.size(), 20u + 1u) << "+-2.5 to +-25 degrees, and the horizon line";
    auto ten = lastFrame().findText(u"10").withFontTag(kPfdFontAttitude);
    ASSERT_EQ(ten.size(), 4u);
    EXPECT_NEAR(ten[0].text.point.y, 212.5f, 0.01);
    EXPECT_NEAR(ten[3].text.point.y, -212.5f, 0.01);
    EXPECT_NEAR(ten[3].layoutPoints[0].y, 500 - 212.5, 0.01);
    EXPECT_EQ(lastFrame().findText(u"20").withFontTag(kPfdFontAttitude).size(), 4u);
    EXPECT_TRUE(lastFrame().findText(u"30").withFontTag(kPfdFontAttitude).empty());
    // Sixty degrees nose up brings the sixties to the centre.
    setToken(kPitch, -60);
    frame();
    auto sixty = lastFrame().findText(u"60").withFontTag(kPfdFontAttitude);
    ASSERT_EQ(sixty.size(), 2u);
    EXPECT_NEAR(sixty[0].layoutPoints[0].y, 500, 0.01);
    EXPECT_TRUE(lastFrame().findText(u"10").withFontTag(kPfdFontAttitude).empty());
}

TEST_F(PfdTest, BrightnessStepsOnlyWhileOn) {
    configure("[PFD]\r\n");
    powerUp();
    ASSERT_EQ(display->powerState(), DisplayPowerState::on);
    display->shared.setFloat(kSlotPfdBrightness, 0.03f);
    display->decreaseBrightness();
    EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotPfdBrightness), 0.0f);
    display->increaseBrightness();
    EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotPfdBrightness), 0.05f);
    frame();
    EXPECT_FLOAT_EQ(display->brightness(), 0.05f) << "the next update takes the shared brightness";
    EXPECT_EQ(display->penSlot(kPfdPenForeground).color, 0xFF0C0C0Cu);
    display->powered = false;
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_EQ(display->powerState(), DisplayPowerState::off);
    const float before = display->shared.getFloat(kSlotPfdBrightness);
    display->increaseBrightness();
    EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotPfdBrightness), before);
}

}  // namespace
