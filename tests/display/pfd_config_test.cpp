// The generic primary flight display's configuration: the built-in layout of
// an empty section, the keys read only under their conditions, the colour
// defaults chained through earlier slots, and the marker-beacon colours in
// slots of their own.
#include <string>

#include "display/layout_keywords.h"
#include "display/marker_shapes.h"
#include "platform/gauge/host_tokens.h"
#include "tests/display/pfd_fixture.h"

namespace token = platform::gauge::token;

namespace {

using pfd_test::PfdTest;

// Windows colour value 0x00BBGGRR.
constexpr SlotColorRef kRed = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kYellow = 0x00FFFF;

// configure() only parses the text and sets the layout size, so everything down to the font sizes
// is checked before any frame has run. The attitude geometry and the clip regions are checked
// after powerUp(), which runs the first frames.
TEST_F(PfdTest, EmptySectionGivesTheBuiltInLayout) {
    configure("[PFD]\r\n");
    const PfdLayout& l = display->layout();
    EXPECT_EQ(display->sectionName(), "PFD");
    EXPECT_EQ(display->penCount(), kPfdPenCount);
    EXPECT_EQ(display->fontCount(), 50);
    // Speed tape 0 to 180 wide, altitude tape 820 to 930, attitude 200 to 800, VS 940 to 1000.
    EXPECT_FLOAT_EQ(l.speedTapeBox.x, 0);
    EXPECT_FLOAT_EQ(l.speedTapeBox.width, 180);
    EXPECT_FLOAT_EQ(l.speedTapeBox.height, 600);
    EXPECT_FLOAT_EQ(l.altitudeTapeBox.x, 820);
    EXPECT_FLOAT_EQ(l.altitudeTapeBox.width, 110);
    EXPECT_EQ(l.attitudeShape, kAttitudeRectangle);
    EXPECT_FLOAT_EQ(l.attitudeBox.x, 200);
    EXPECT_FLOAT_EQ(l.attitudeBox.width, 600);
    EXPECT_FLOAT_EQ(l.vsBox.x, 940);
    EXPECT_FLOAT_EQ(l.vsBox.width, 60);
    EXPECT_EQ(l.vsShape, kVsNeedle);
    EXPECT_EQ(l.hsiShape, kHsiDisc);
    EXPECT_FLOAT_EQ(l.hsiCenter.x, 500);
    // With a radius of 300 around y 1000, the top of the disc stands at 1000 - 300 = 700.
    EXPECT_FLOAT_EQ(l.hsiCenter.y, 1000);
    EXPECT_FLOAT_EQ(l.hsiRadius, 300);
    EXPECT_FLOAT_EQ(l.hsiRange, 180);
    EXPECT_EQ(l.speedIndexShape, kMarkLineTriangle);
    EXPECT_EQ(l.info[kInfoAp].label, u"A/P");
    EXPECT_EQ(l.info[kInfoVor1Id].display, kShowAlways);
    // The pen and font tables of the defaults.
    EXPECT_EQ(display->penSlot(kPfdPenForeground).baseColor, kWhite);
    // Read as 0x00BBGGRR, this is red 0xC8 (200), green 0x64 (100) and blue 0, a brown.
    EXPECT_EQ(display->penSlot(kPfdPenEarth).baseColor, 0x0064C8u);
    EXPECT_EQ(display->penSlot(kPfdPenEarth).kind, kSlotBrush);
    EXPECT_EQ(display->penSlot(kPfdPenAircraftSymbol).baseColor, kYellow);
    EXPECT_EQ(display->penSlot(kPfdPenAltitudeGroundHatch).kind, kSlotPenAndHatch);
    EXPECT_TRUE(l.transparent.cdiNeedle) << "the CDI needle is transparent by default";
    EXPECT_EQ(display->fontSlot(kPfdFontAttitude).family, u"Courier");
    EXPECT_EQ(display->fontSlot(kPfdFontAttitude).size, 75);
    EXPECT_EQ(display->fontSlot(kPfdFontHsiSmall).size, 37);

    // Resize lays out the attitude geometry: 425 / 20 = 21.25 units a degree, the sky 130 degrees high.
    powerUp();
    EXPECT_FLOAT_EQ(display->pitchScale(), 21.25f);
    EXPECT_FLOAT_EQ(display->skyHeight(), 130 * 21.25f);
    // 1.8 x 425 = 765 units to each side, well past the 300 that the default attitude box reaches
    // from its centre.
    EXPECT_FLOAT_EQ(display->skyHalfWidth(), 1.8f * 425);
    EXPECT_NE(display->clipRegion(kPfdClipAttitude), nullptr);
    EXPECT_NE(display->clipRegion(kPfdClipSpeedTape), nullptr);
    EXPECT_EQ(display->clipRegion(kPfdClipHeadingTape), nullptr) << "no heading-tape band for a disc";
}

TEST_F(PfdTest, KeysReadOnlyUnderTheirConditions) {
    // The three rolling values differ from the ones expected below (1 against 0, 80 against 0, 20
    // against 10), so a key read without its condition shows up as a mismatch.
    configure("[PFD]\r\nAltitudeWindowRollingDigits=1\r\nAltitudeWindowRollingHeight=80\r\n"
              "AltitudeWindowRollingStep=20\r\nHSIShape=TAPE\r\nSpeedIndexShape=STAR\r\nAttitudeShape=CIRCLE\r\n"
              "AttitudeBox=0,0,10,10\r\nAttitudeCenter=400,450\r\n");
    const PfdLayout& l = display->layout();
    EXPECT_EQ(l.altitudeRollingDigits, 0);
    EXPECT_EQ(l.altitudeRollingStep, 10);
    EXPECT_FLOAT_EQ(l.altitudeRollingHeight, 0);
    EXPECT_FLOAT_EQ(l.hsiRange, 50) << "a tape shows 50 degrees by default";
    EXPECT_EQ(l.speedIndexShape, kMarkLineTriangle) << "STAR is beyond the seven shapes this key takes";
    // The circle takes its centre from the text, while the 10 x 10 AttitudeBox given beside it
    // must have no effect.
    EXPECT_FLOAT_EQ(l.attitudeCenter.x, 400);
    // The square box of a round attitude is checked only after frames have run, since resizing
    // works out the attitude geometry.
    powerUp();
    // A round attitude takes the square of twice the radius around its centre.
    EXPECT_FLOAT_EQ(display->layout().attitudeBox.x, 400 - 425);
    EXPECT_FLOAT_EQ(display->layout().attitudeBox.width, 850);

    // This load puts a known 50 into speedMin, so that the next one can tell a skipped key from
    // one that was read.
    configure("[PFD]\r\nSpeedMin=50\r\n");
    EXPECT_FLOAT_EQ(display->layout().speedMin, 50);
    configure("[PFD]\r\nSpeedMode=RELATIVE\r\nSpeedMin=90\r\nSpeedTapeStep=20\r\n");
    EXPECT_FLOAT_EQ(display->layout().speedMin, 50) << "a relative speed mode reads no SpeedMin";
    // The 20 given for SpeedTapeStep is not taken under this text either; the step is 5.
    EXPECT_EQ(display->layout().speedStep, 5);
}

TEST_F(PfdTest, ColourDefaultsFollowEarlierSlotsAndTransparentSetsItsFlag) {
    // Only a few colours are named here. The slots checked below without a key of their own show
    // which earlier slot they inherit from.
    configure("[PFD]\r\nForegroundColor=RED\r\nSpeedTapeForegroundColor=GREEN\r\nAPArmColor=TRANSPARENT\r\n"
              "CDINeedleColor=YELLOW\r\nHeadingLineStyle=DASHED\r\nSpeedTapeMinSpeedShape=NONE\r\n"
              "AltitudeGroundAspect=BAR\r\nAltitudeGroundThickness=6\r\nInfoAPColor=YELLOW\r\nVOR1NeedleColor=GREEN\r\n");
    const PfdLayout& l = display->layout();
    EXPECT_EQ(display->penSlot(kPfdPenAttitude).baseColor, kRed) << "slot 6 takes slot 0";
    EXPECT_EQ(display->penSlot(kPfdPenSpeedWindowText).baseColor, kGreen) << "24 takes 22, which takes 15";
    // Green rather than red shows that the altitude tape follows the speed tape's colour and not
    // the general foreground.
    EXPECT_EQ(display->penSlot(kPfdPenAltitudeTape).baseColor, kGreen);
    EXPECT_TRUE(l.transparent.apArm);
    // The flag is on by default, so naming a real colour has to clear it as well as set the pen.
    EXPECT_FALSE(l.transparent.cdiNeedle);
    EXPECT_EQ(display->penSlot(kPfdPenHeadingLine).kind, kSlotPenDash44);
    // The one HeadingLineStyle key sets the dash of both heading line pens, normal and engaged.
    EXPECT_EQ(display->penSlot(kPfdPenHeadingLineEngaged).kind, kSlotPenDash44);
    EXPECT_EQ(display->penSlot(kPfdPenMinSpeed).kind, kSlotNone);
    // By default this slot holds a pen and a hatch. The BAR aspect leaves it empty, and the
    // thickness goes to the ground pen checked next.
    EXPECT_EQ(display->penSlot(kPfdPenAltitudeGroundHatch).kind, kSlotNone);
    EXPECT_FLOAT_EQ(display->penSlot(kPfdPenAltitudeGround).width, 6);
    // Information colours: the status items follow AP, the VOR 1 bearing its needle.
    EXPECT_EQ(display->penSlot(infoPenSlot(kInfoAthr)).baseColor, kYellow);
    EXPECT_EQ(display->penSlot(infoPenSlot(kInfoVor1Bearing)).baseColor, kGreen);
    EXPECT_EQ(display->penSlot(infoPenSlot(kInfoVor2Id)).baseColor, kGreen);
}

// The marker-beacon background and outer light keep their colours: the two
// information items read later have slots 69 and 70 to themselves.
TEST_F(PfdTest, MarkerBeaconColoursHaveSlotsOfTheirOwn) {
    // The two information items are green, unlike the yellow and red of the marker slots, so a
    // shared slot number would show as an overwritten colour.
    configure("[PFD]\r\nOMIBackgroundColor=YELLOW\r\nOMIOuterColor=RED\r\nInfoWaypointDistanceColor=GREEN\r\n"
              "InfoCourseColor=GREEN\r\nOMIPosition=500,300\r\n");
    EXPECT_EQ(display->penSlot(kPfdPenMarkerBackground).baseColor, kYellow);
    EXPECT_EQ(display->penSlot(kPfdPenMarkerOuter).baseColor, kRed);
    EXPECT_EQ(display->penSlot(infoPenSlot(kInfoWaypointDistance)).baseColor, kGreen);
    EXPECT_EQ(display->penSlot(infoPenSlot(kInfoCourse)).baseColor, kGreen);
    setToken(token::kMarkerBeacon, 1);   // the outer marker
    powerUp();
    auto light = lastFrame().findText(u" O ");
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].brush.tag, kPfdPenMarkerOuter);
    // The slot's red 0x0000FF has its bytes in the order blue, green, red; the drawn value is
    // ARGB, so the same red becomes 0xFFFF0000. It is undimmed only because powerUp() ran the fade
    // to its end.
    EXPECT_EQ(light[0].brush.argb, 0xFFFF0000u);
    EXPECT_EQ(lastFrame().withBrushTag(kPfdPenMarkerBackground).size(), 1u);
}

TEST_F(PfdTest, TextsAreCutAndEmptyMessagesStayOff) {
    const std::string longText(60, 'X');
    // Sixty characters exceed both limits, so one string shows the cut at 19 for an information
    // label and at 49 for a message.
    configure("[PFD]\r\nInfoAPLabel=" + longText + "\r\nUserMessage1Label=" + longText +
              "\r\nUserMessage2Position=10,10\r\nUserMessage3Label=CHECK_ATT\r\nUserMessage3Position=500,40\r\n");
    const PfdLayout& l = display->layout();
    EXPECT_EQ(l.info[kInfoAp].label.size(), 19u);
    EXPECT_EQ(l.messages[0].label.size(), 49u);
    // A label alone switches a message on; this one was given no position.
    EXPECT_TRUE(l.messages[0].enabled);
    EXPECT_FALSE(l.messages[1].enabled);
    EXPECT_FLOAT_EQ(l.messages[1].position.x, -1000) << "a message without a label reads no position";
    // An underscore in the key's value stands for a space in the label.
    EXPECT_EQ(l.messages[2].label, u"CHECK ATT");
    powerUp();
    auto shown = lastFrame().findText(u"CHECK ATT");
    ASSERT_EQ(shown.size(), 1u);
    // Messages are numbered from 1 in the keys but from 0 in the slots, so message 3 uses the
    // first pen and font plus 2.
    EXPECT_EQ(shown[0].brush.tag, kPfdPenUserMessageFirst + 2);
    EXPECT_EQ(shown[0].font.tag, kPfdFontUserMessageFirst + 2);
}

TEST_F(PfdTest, BaroFormatSetsTheCockpitUnitAndTheUpdateShowsIt) {
    // Starting from 0 makes the 1 expected after loading MB proof that the load itself wrote the
    // shared unit.
    display->shared.setInt(kSlotBaroUnit, 0);
    configure("[PFD]\r\nInfoBaroFormat=MB\r\n");
    EXPECT_EQ(display->shared.getInt(kSlotBaroUnit), 1);
    powerUp();
    // The display's own format is checked only after frames have run, because the update takes it
    // from the shared unit.
    EXPECT_EQ(display->baroFormat(), kBaroMb);
    EXPECT_EQ(lastFrame().findText(u"1013").size(), 1u);
    configure("[PFD]\r\nInfoBaroFormat=IN_HG\r\n");
    EXPECT_EQ(display->shared.getInt(kSlotBaroUnit), 0);
    // One frame is enough here, as the display is already powered up.
    frame();
    EXPECT_EQ(display->baroFormat(), kBaroInHg);
    EXPECT_EQ(lastFrame().findText(u"29.92").size(), 1u);
    // The standard setting replaces the pressure figure with STD, so 29.92 must be gone from the
    // same frame.
    display->shared.setInt(kSlotBaroStandard, 1);
    frame();
    EXPECT_EQ(lastFrame().findText(u"STD").size(), 1u);
    EXPECT_TRUE(lastFrame().findText(u"29.92").empty());
}

}  // namespace
