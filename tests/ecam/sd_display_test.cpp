// The system display object on a 1024 x 1024 recording surface: its ECAM
// section, which page a page number draws, brightness steps, the autobrake-off
// time, the gauge value texts and the shared dial and valve symbols.
#include <cmath>
#include <limits>

#include "ecam/ecam_gauges.h"
#include "tests/ecam/sd_fixture.h"

namespace {

using namespace sd_test;
namespace token = platform::gauge::token;

// Drives the display object through its calls and reads the outcome back from its slots, its
// shared brightness value and the draw records. A typical test hands settings text to configure,
// calls powerUp, changes an input and steps frame before it looks. A newly selected page, a host
// token or a shared brightness is picked up by the next frame, while the gauge value, needle, tick
// and valve helpers draw at once. For those helpers the recorder is marked first, and only the
// records made since the mark are examined.
constexpr SlotColorRef kWhite = 0xFFFFFF, kBlack = 0x000000;

TEST(SdGaugeTest, TheGaugeTakesClicksOverTheMiddleSeventyPercent) {
    EXPECT_STREQ(sdGaugeHeader.name, "System Display");
    const auto* picture = sdGaugeHeader.elementList[0];
    // The margins are 15 percent in whole-number arithmetic, and the width is what two margins
    // leave over. A picture 1024 wide would give x = 153 and a width of 1024 - 306 = 718, so
    // rounding goes into the clickable area.
    const auto& rect = sdGaugeHeader.mouseRects[1];
    EXPECT_EQ(rect.x, picture->width * 15 / 100);
    EXPECT_EQ(rect.y, picture->height * 15 / 100);
    EXPECT_EQ(rect.width, picture->width - 2 * rect.x);
    EXPECT_NE(rect.callback, nullptr);
}

TEST_F(SdTest, AnEmptySectionGivesEachSlotItsDefault) {
    configure("[ECAM]\r\n");
    struct Case {
        int slot, kind;
        SlotColorRef colour;
    };
    // The default colour depends on the slot, not just on its kind: plain and hatch brushes start
    // black, but the normal text brush starts white like the pens. Slots 15 and 35 have no kind,
    // yet they can be queried and they read black.
    const Case cases[] = {
        {kSdPenForeground, kSlotPenAndBrush, kWhite}, {kSdPenBackground, kSlotBrush, kBlack},
        {kSdPenTextNormal, kSlotBrush, kWhite},       // the colour read for slot 5
        {kSdPenGreen, kSlotPenAndBrush, kWhite},      {kSdPenGreenHatch, kSlotVerticalHatch, kBlack},
        {kSdPenRedHatch, kSlotVerticalHatch, kBlack}, {kSdPenGreyBrush, kSlotBrush, kBlack},
        {kSdPenGrey, kSlotPen, kWhite},               {15, kSlotNone, kBlack},
        {35, kSlotNone, kBlack},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(display->penSlot(c.slot).kind, c.kind) << "slot " << c.slot;
        EXPECT_EQ(display->penSlot(c.slot).baseColor, c.colour) << "slot " << c.slot;
    }
    // The counts cover unused slots too, so slot 35 is a valid index although nothing is
    // configured there.
    EXPECT_EQ(display->penCount(), 40);
    EXPECT_EQ(display->fontCount(), 16);
    // A pie with no colour key is transparent, not filled with a default colour.
    EXPECT_TRUE(display->pieNormalTransparent());
    EXPECT_TRUE(display->pieDangerTransparent());
    EXPECT_EQ(display->fontSlot(kSdFontMain).size, 75);
    EXPECT_EQ(display->fontSlot(kSdFontMain).family, u"Courier");
    EXPECT_EQ(display->units(), kUnitsUs);
}

TEST_F(SdTest, AKeyReadForTwoSlotsColoursBoth) {
    // GreenColor has to reach both the green pen and the green hatch, but their widths come from
    // different keys: GreenThickness=3 for the pen and WheelThickness=2 for the hatch.
    // PieNormalColor is left out on purpose of the contrast below, where only the danger pie
    // becomes opaque.
    configure(
        "[ECAM]\r\nGreenColor=GREEN\r\nNeedleNormalColor=AMBER\r\nNeedleDangerColor=RED\r\nPieDangerColor=RED\r\n"
        "GreenThickness=3\r\nWheelThickness=2\r\nUnits=METRIC\r\nNoseGearBox=100,200,150,260\r\n"
        "MainFont=Arial\r\nMainFontSize=40\r\nMainFontStyle=bold\r\n");
    // Slot colours hold red in the low byte and blue in the high one, so 0x0000FF is red and amber
    // 0x0096FF is red 255, green 150, blue 0.
    constexpr SlotColorRef kGreen = 0x00FF00, kAmber = 0x0096FF, kRed = 0x0000FF;
    EXPECT_EQ(display->penSlot(kSdPenGreen).baseColor, kGreen);
    EXPECT_EQ(display->penSlot(kSdPenGreenHatch).baseColor, kGreen);
    EXPECT_EQ(display->penSlot(kSdPenGreen).width, 3.0f);
    EXPECT_EQ(display->penSlot(kSdPenGreenHatch).width, 2.0f);
    EXPECT_EQ(display->penSlot(kSdPenNeedleNormalBrush).baseColor, kAmber);
    EXPECT_EQ(display->penSlot(kSdPenTextNormal).baseColor, kAmber) << "after the needle";
    EXPECT_EQ(display->penSlot(kSdPenTextDanger).baseColor, kRed);
    EXPECT_TRUE(display->pieNormalTransparent());
    EXPECT_FALSE(display->pieDangerTransparent());
    EXPECT_EQ(display->units(), kUnitsMetric);
    // The key lists left, top, right and bottom, while the box stores a size: 150 - 100 = 50 wide
    // and 260 - 200 = 60 high.
    const LayoutBox& nose = display->box(kSdBoxNoseGear);
    EXPECT_EQ(nose.x, 100);
    EXPECT_EQ(nose.y, 200);
    EXPECT_EQ(nose.width, 50);
    EXPECT_EQ(nose.height, 60);
    // A box whose key is absent has zero width.
    EXPECT_EQ(display->box(kSdBoxRightBrake).width, 0);
    EXPECT_EQ(display->fontSlot(kSdFontMain).family, u"Arial");
    EXPECT_EQ(display->fontSlot(kSdFontMain).style, 1);
    EXPECT_EQ(display->fontSlot(kSdFontMain).size, 40);
}

// The section of the engine display means other things here: none of it is read.
TEST_F(SdTest, TheEngineDisplaysSectionIsNotRead) {
    // The keys stand under the other section's heading, and the display's own section is present
    // but empty, so each value checked must be the default: white, 1000 and US units.
    configure("[EICAS]\r\nGreenColor=RED\r\nSizeX=500\r\nUnits=METRIC\r\n[ECAM]\r\n");
    EXPECT_EQ(display->penSlot(kSdPenGreen).baseColor, kWhite);
    EXPECT_EQ(display->sizeX(), 1000);
    EXPECT_EQ(display->units(), kUnitsUs);
}

// The engine display owns the N1-to-EPR conversion its section configures.
TEST_F(SdTest, MakingTheDisplayLeavesTheEprConversionAlone) {
    // The range is static in SimVars and so outlives any one display. It is set to known values
    // here, so that a change made while loading the second display would show at N1 = 90.
    SimVars::setEprConversionRange(30, 90, 1.1, 1.6);
    const double before = SimVars::convertN1ToEpr(90);
    TestSd another;
    another.loadDisplayConfig("[ECAM]\r\nCEPR_N1Max=50\r\n");
    EXPECT_EQ(SimVars::convertN1ToEpr(90), before);
    // Puts a range back for tests that run later in the same process. The check above is a
    // non-fatal EXPECT, so this line runs even when it fails.
    SimVars::setEprConversionRange(25, 100, 1, 1.8);
}

TEST_F(SdTest, OnlyPagesOneToSixteenDrawAPageAndTheStripIsDrawnAfterEvery) {
    struct Case {
        int page;
        bool status;
    };
    // Page 13 is the one with the STATUS title. Zero, negative and large numbers must give the
    // bottom strip alone, and 14 to 16 likewise put no text above it.
    const Case cases[] = {{0, false}, {13, true}, {14, false}, {15, false}, {16, false}, {17, false}, {-3, false},
                          {1000, false}};
    for (const Case& c : cases) {
        display->selectPage(c.page);
        EXPECT_EQ(display->page(), c.page) << "any number is kept";
        powerUp();
        const auto drawn = texts();
        ASSERT_FALSE(drawn.empty()) << c.page;
        EXPECT_EQ(shows(u"STATUS"), c.status) << c.page;
        EXPECT_TRUE(shows(u"TAT")) << c.page;
        if (c.status) {
            // The sequence number gives the drawing order, so the page's title must have been
            // recorded before the strip's first text.
            const auto title = drawn.findText(u"STATUS");
            const auto strip = drawn.findText(u"TAT");
            EXPECT_LT(title[0].seq, strip[0].seq) << "the page, then the strip";
        } else {
            // The strip's texts start at y = 800, so a text higher up could only come from a page.
            for (const auto& r : drawn) EXPECT_GE(r.text.point.y, 800) << "only the strip, page " << c.page;
        }
    }
}

TEST_F(SdTest, ANewPageIsLaidOutBeforeItIsDrawn) {
    // The two fonts differ in size so that the line height tells which one the layout used: above
    // 30 with the 40-unit main font, smaller once STATUS is laid out.
    configure("[ECAM]\r\nMainFontSize=40\r\nLabelFontSize=20\r\n");
    powerUp();
    const float mainHeight = display->lineHeight();
    EXPECT_GT(mainHeight, 30);
    display->selectPage(kSdPageStatus);
    // A single frame has to do both the layout and the drawing. If the layout waited for the next
    // frame, the height would still be the main font's and the resize flag would still be set.
    frame();
    EXPECT_LT(display->lineHeight(), mainHeight) << "the STATUS rows take the label font's height";
    EXPECT_FALSE(display->resized());
}

TEST_F(SdTest, BrightnessStepsOnlyWhileOnAndDownStopsAtZero) {
    powerUp();
    ASSERT_EQ(display->powerState(), DisplayPowerState::on);
    // One step is 0.05. Starting at 0.03, a step down would reach -0.02 and is held at 0; starting
    // at 1.98, a step up gives 2.03.
    display->shared.setFloat(kSlotSdBrightness, 0.03f);
    display->decreaseBrightness();
    EXPECT_EQ(display->shared.getFloat(kSlotSdBrightness), 0.0f);
    display->shared.setFloat(kSlotSdBrightness, 1.98f);
    display->increaseBrightness();
    EXPECT_NEAR(display->shared.getFloat(kSlotSdBrightness), 2.03f, 1e-5) << "no ceiling";
    frame();
    EXPECT_NEAR(display->brightness(), 2.03f, 1e-5) << "the update takes the shared value";

    // Without the shared block the display's own brightness steps, not below 0.
    display->withShared = false;
    // The shared value is out of reach now, so the step must act on the display's own field, with
    // the same stop at 0.
    display->setBrightnessForTest(0.03f);
    display->decreaseBrightness();
    EXPECT_EQ(display->brightness(), 0.0f);

    // Falling and off: no step.
    display->withShared = true;
    display->shared.setFloat(kSlotSdBrightness, 0.5f);
    frame();
    display->powered = false;
    // One step after the power is cut moves the state to falling. The fade also writes the shared
    // brightness, so the reference value is read after this step, not before it.
    display->stepPowerFade();
    ASSERT_EQ(display->powerState(), DisplayPowerState::falling);
    const float fading = display->shared.getFloat(kSlotSdBrightness);
    display->increaseBrightness();
    EXPECT_EQ(display->shared.getFloat(kSlotSdBrightness), fading);
    for (int i = 0; i < 40; ++i) display->stepPowerFade();
    ASSERT_EQ(display->powerState(), DisplayPowerState::off);
    // A value above zero is needed here: at 0, a refused step and a step stopped at the lower
    // limit would look the same.
    display->shared.setFloat(kSlotSdBrightness, 0.5f);
    display->decreaseBrightness();
    EXPECT_EQ(display->shared.getFloat(kSlotSdBrightness), 0.5f);
}

TEST_F(SdTest, TheSavedBrightnessEndsTheFirstFadeUp) {
    // No settings file: the saved level reads 1.0, the fade ends there.
    powerUp();
    EXPECT_EQ(display->brightness(), 1.0f);
    EXPECT_EQ(display->shared.getFloat(kSlotSdBrightness), 1.0f) << "and is published";
}

TEST_F(SdTest, TheAutobrakeOffTimeFollowsTheSetting) {
    host.sim().tokens().setInt(token::kAutobrake, 1);
    frame();
    EXPECT_EQ(display->autobrakeOffTime(), 0.0) << "1 at load: no change";
    // Leaving 1 must not record a time; only the return to 1 further down does. A time of 0.0
    // therefore means that no such return has been seen.
    host.sim().tokens().setInt(token::kAutobrake, 3);
    frame();
    EXPECT_EQ(display->autobrakeOffTime(), 0.0);
    frame();
    host.sim().tokens().setInt(token::kAutobrake, 1);
    frame();
    EXPECT_NEAR(display->autobrakeOffTime(), SimVars::getSimulationTime(), 1e-9);
    // Rules out a match in which both times are simply 0.
    EXPECT_GT(display->autobrakeOffTime(), 0.0);
}

// A gauge value drawn by the engine page's gauges.
class SdValueTextTest : public SdTest {
protected:
    // Marks the recording, draws one value at (500, 300) and returns the strings recorded since.
    // Using the same mark name again restarts the span, so a caller can also ask for other
    // operations of the latest draw, as the frame check does.
    platform::gfx::RecordList value(double v, bool valid, const GaugeSpec& spec) {
        recorder->mark("value");
        display->drawValueText(v, {500, 300}, spec, valid);
        return recorder->since("value").find(RecordOp::string);
    }
};

TEST_F(SdValueTextTest, LimitsOfBothKindsTakeTheDangerColourAtTheLimit) {
    powerUp();
    GaugeSpec spec;
    spec.decimals = 1;
    spec.labelValueDivider = 10;
    // The limit is compared with the raw value, before the division by 10: 950 is already in
    // danger although it would print as 95.0. Equality counts as danger on both sides.
    spec.dangerThreshold = 950;
    struct Case {
        int kind;
        double v;
        int brush;
    };
    const Case cases[] = {
        {kDangerAbove, 950, kSdPenTextDanger}, {kDangerAbove, 949.9, kSdPenTextNormal},
        {kDangerBelow, 950, kSdPenTextDanger}, {kDangerBelow, 950.1, kSdPenTextNormal},
        {kDangerNone, 2000, kSdPenTextNormal},
    };
    for (const Case& c : cases) {
        spec.dangerSide = c.kind;
        const auto drawn = value(c.v, true, spec);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].brush.tag, c.brush) << c.kind << " " << c.v;
        EXPECT_EQ(drawn[0].font.tag, kSdFontDigit);
        EXPECT_EQ(drawn[0].text.point.x, 500);
    }
    spec.dangerSide = kDangerNone;
    EXPECT_EQ(value(954.0, true, spec)[0].text.text, u"95.4") << "divided, one decimal";
}

TEST_F(SdValueTextTest, AnInvalidValueReadsXXUnlessTheOffCharacterKeepsIt) {
    GaugeSpec spec;
    spec.frame = true;
    spec.frameWidth = 80;
    spec.frameHeight = 40;
    // The off character is what turns an invalid number into XX. The validity flag alone does not,
    // as the default setting at the end shows.
    configure("[ECAM]\r\nEngineOffChar=X\r\n");
    powerUp();
    auto drawn = value(55.0, false, spec);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text.text, u"XX");
    EXPECT_EQ(drawn[0].brush.tag, kSdPenQuadrantOff);
    const auto frameBox = recorder->since("value").find(RecordOp::rect);
    ASSERT_EQ(frameBox.size(), 1u);
    // The frame is centred on the value's point: 500 - 80 / 2 = 460. It keeps its normal pen even
    // while the text takes the off colour.
    EXPECT_EQ(frameBox[0].localRect.x, 460);
    EXPECT_EQ(frameBox[0].pen.tag, kSdPenQuadrantNormal);
    EXPECT_EQ(value(std::numeric_limits<double>::quiet_NaN(), true, spec)[0].text.text, u"XX")
        << "a value the host cannot give";
    EXPECT_EQ(value(std::numeric_limits<double>::infinity(), true, spec)[0].text.text, u"XX");

    configure("[ECAM]\r\n");   // 249 by default: the number stays
    frame();
    EXPECT_EQ(value(55.0, false, spec)[0].text.text, u"55");
}

TEST_F(SdTest, TheNeedleTakesItsColourBeforeTheClampAndTicksPointInwards) {
    powerUp();
    recorder->mark("dial");
    // Above the maximum and the danger limit: danger pen, needle at the maximum's angle.
    display->drawDialNeedle(150, {500, 500}, 100, 120, 180, 0, 100, 1.8f);
    display->drawDialNeedle(50, {500, 500}, 100, 120, 180, 0, 100, 1.8f);
    display->drawDialTick(kSdPenGreen, {500, 500}, 100, 20, 90);
    display->drawValve({200, 200}, 25, kSdValveVertical);
    display->drawValve({300, 200}, 25, kSdValveHorizontal);
    // Lines come back in drawing order: the two needles, the tick, then one bar for each valve.
    const auto lines = recorder->since("dial").find(RecordOp::line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].pen.tag, kSdPenNeedleDanger);
    EXPECT_NEAR(lines[0].localPoints[1].x, 500 + 110, 1e-3) << "clamped to 100: 180 + 180 degrees";
    EXPECT_NEAR(lines[0].localPoints[1].y, 500, 1e-3);
    EXPECT_EQ(lines[1].pen.tag, kSdPenNeedleNormal);
    EXPECT_NEAR(lines[1].localPoints[1].x, 500, 1e-3) << "50 at 270 degrees: straight up";
    EXPECT_NEAR(lines[1].localPoints[1].y, 500 - 110, 1e-3);
    EXPECT_NEAR(lines[2].localPoints[0].y, 600, 1e-3) << "the tick from the rim at 90 degrees (down)";
    EXPECT_NEAR(lines[2].localPoints[1].y, 580, 1e-3);
    EXPECT_NEAR(lines[2].localPoints[0].x, 500, 1e-3);
    // A bar starts one radius before the valve's centre: the vertical one at y = 200 - 25 = 175,
    // the horizontal one at x = 300 - 25 = 275.
    EXPECT_EQ(lines[3].localPoints[0].x, 200);
    EXPECT_EQ(lines[3].localPoints[0].y, 175);
    EXPECT_EQ(lines[4].localPoints[0].x, 275);
    EXPECT_EQ(lines[4].localPoints[0].y, 200);
    const auto circles = recorder->since("dial").find(RecordOp::fillEllipse);
    ASSERT_EQ(circles.size(), 2u);
    // The circle is filled with the background colour, so a duct line drawn earlier does not show
    // through the symbol.
    EXPECT_EQ(circles[0].brush.tag, kSdPenBackground);
}

}  // namespace
