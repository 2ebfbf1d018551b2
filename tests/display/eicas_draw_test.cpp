// What the engine and system gauge page draws from its layout and the host's
// values: danger sides, dial angles, precision, value positions, engine-off
// figures, the empty range, the lists in their boxes, and the status texts.
#include <cmath>
#include <string>

#include "frame/base/sim_vars.h"
#include "platform/crt/trace.h"
#include "tests/display/eicas_fixture.h"

namespace {

using eicas_test::EicasTest;
using platform::gfx::RecordOp;

// Turns the dial's degrees into radians for std::cos and std::sin.
constexpr double kPi = 3.14159265358979323846;

TEST_F(EicasTest, DangerSideFollowsTheThresholdAgainstTheRange) {
    // keys is appended to the section header, so each case is a whole configuration of its own.
    struct Case {
        const char* keys;
        int side;
        float threshold;
    };
    // The middle of 0 to 110 is 55. A threshold above it marks the upper end as danger, and one
    // below it or exactly on it marks the lower end. The case without a key comes last, so a
    // threshold kept from the case before would show.
    for (const Case& c : {Case{"N1Min=0\r\nN1Max=110\r\nN1DangerThreshold=95\r\n", kDangerAbove, 95},
                          Case{"N1Min=0\r\nN1Max=110\r\nN1DangerThreshold=20\r\n", kDangerBelow, 20},
                          Case{"N1Min=0\r\nN1Max=110\r\nN1DangerThreshold=55\r\n", kDangerBelow, 55},
                          Case{"N1Min=0\r\nN1Max=110\r\n", kDangerNone, 0}}) {
        SCOPED_TRACE(c.keys);
        configure(std::string("[EICAS]\r\n") + c.keys);
        EXPECT_EQ(display->engineGauge(kGaugeN1).dangerSide, c.side);
        EXPECT_FLOAT_EQ(display->engineGauge(kGaugeN1).dangerThreshold, c.threshold);
    }
}

TEST_F(EicasTest, WithoutKeysEveryGaugeIsNoneAndOnlyTextGaugesShowValues) {
    // Two gauges get a type and the rest get no key, so what the others report is the built-in
    // default.
    configure("[EICAS]\r\nEGTDisplayType=TEXT\r\nN2DisplayType=BAR\r\n");
    for (int i = 0; i < kEicasSystemGauges; ++i) EXPECT_EQ(display->systemGauge(i).displayType, kGaugeNone);
    EXPECT_EQ(display->engineGauge(kGaugeN1).displayType, kGaugeNone);
    // The value is shown by default for a TEXT gauge, as it has nothing else to show; a BAR has to
    // ask for it.
    EXPECT_TRUE(display->engineGauge(kGaugeEgt).valueDisplayed);
    EXPECT_FALSE(display->engineGauge(kGaugeN2).valueDisplayed);
    EXPECT_EQ(display->engineOffChar(), 249);
    EXPECT_TRUE(display->pieNormalTransparent());
    powerUp();
    // Two engines' EGT values, nothing else but the information texts.
    EXPECT_EQ(lastFrame().withFontTag(kEicasFontDigit).find(RecordOp::string).size(), 2u);
    EXPECT_TRUE(lastFrame().withFontTag(kEicasFontAlert).empty()) << "the lists draw into empty boxes";
}

TEST_F(EicasTest, AQuadrantFrom180To360PutsTheMiddleStraightUp) {
    // The box is 400 by 200, so each of the two engines gets a cell 200 wide and the radius is
    // 100.
    configure("[EICAS]\r\nN1DisplayType=QUADRANT\r\nN1Box=100,100,500,300\r\nN1Min=0\r\nN1Max=100\r\n"
              "N1StartAngle=180\r\nN1EndAngle=360\r\nN1NeedleStartRadiusRatio=0.2\r\n");
    // Two engines across 400 units: centres at x 200 and 400, y 200, radius 100.
    for (auto [n1, angle] : {std::pair{50.0, 270.0}, {0.0, 180.0}, {100.0, 360.0}, {130.0, 360.0}, {25.0, 225.0}}) {
        SCOPED_TRACE(n1);
        setN1(0, n1);
        // The second engine stays at a value in range, so there are always two needles and the
        // first engine's comes first.
        setN1(1, 30);
        powerUp();
        auto needles = lastFrame().withPenTag(kEicasPenNeedleNormal).find(RecordOp::line);
        ASSERT_EQ(needles.size(), 2u);
        const auto& tip = needles[0].layoutPoints[1];
        const double a = angle * kPi / 180;
        EXPECT_NEAR(tip.x, 200 + 100 * std::cos(a), 0.05);
        // y grows downward, so the sine of 270 degrees, -1, puts the tip at y = 100, straight
        // above the centre at 200.
        EXPECT_NEAR(tip.y, 200 + 100 * std::sin(a), 0.05);
        EXPECT_NEAR(needles[0].layoutPoints[0].x, 200 + 20 * std::cos(a), 0.05) << "the needle starts at 0.2 r";
    }
}

TEST_F(EicasTest, PrecisionCutsTheValueToItsStep) {
    configure("[EICAS]\r\nN1DisplayType=TEXT\r\nN1Box=0,0,400,100\r\nN1Max=2000\r\nN1Precision=25\r\n");
    // The second engine shows 1000, which is none of the expected texts, so each match must come
    // from the first engine.
    setN1(1, 1000);
    // The value is cut down, not rounded: 1237 holds 49 whole steps of 25 and shows 1225, and 24.9
    // shows 0 where rounding would give 25. An exact multiple stays as it is.
    for (auto [value, shown] : {std::pair{1237.0, u"1225"}, {1250.0, u"1250"}, {24.9, u"0"}}) {
        setN1(0, value);
        powerUp();
        EXPECT_EQ(lastFrame().findText(shown).size(), 1u) << value;
    }
}

TEST_F(EicasTest, TextValuesSpreadAcrossTheBox) {
    // The frame width comes from the digit font: find the size that makes the frame 40 wide.
    int size = 0;
    float width = 0;
    configure("[EICAS]\r\n");
    powerUp();
    // Tries sizes from 10 up to 59 and stops at the first whose frame is within 0.75 of 40 wide.
    // Width starts at 0, so at least one size is tried.
    for (int s = 10; s < 60 && std::fabs(width - 40) > 0.75f; ++s) {
        configure("[EICAS]\r\nN1DisplayType=TEXT\r\nN1Box=300,500,500,560\r\nN1Max=99\r\nN1Frame=YES\r\n"
                  "DigitFontSize=" + std::to_string(s) + "\r\n");
        // The width is read after a frame has been drawn with the new font size.
        frame();
        size = s;
        width = display->engineGauge(kGaugeN1).frameWidth;
    }
    // The fixed positions 320 and 480 below hold only for a frame about 40 wide, so the test ends
    // here if no size fits.
    ASSERT_NEAR(width, 40, 0.75) << "digit font size " << size;
    setN1(0, 42);
    setN1(1, 43);
    frame();
    const GaugeSpec& g = display->engineGauge(kGaugeN1);
    // The outer values stand half a frame inside the box edges, so their frames touch the edges:
    // 300 + 20 = 320 and 500 - 20 = 480.
    EXPECT_NEAR(g.valuePosition[0].x, 300 + width / 2, 1e-3);
    EXPECT_NEAR(g.valuePosition[1].x, 500 - width / 2, 1e-3);
    auto v0 = lastFrame().findText(u"42"), v1 = lastFrame().findText(u"43");
    ASSERT_EQ(v0.size(), 1u);
    ASSERT_EQ(v1.size(), 1u);
    EXPECT_NEAR(v0[0].text.point.x, 320, 0.75);
    EXPECT_NEAR(v1[0].text.point.x, 480, 0.75);
    // Half way down the box: (500 + 560) / 2 = 530.
    EXPECT_NEAR(v0[0].text.point.y, 530, 1e-3);
    EXPECT_EQ(lastFrame().withPenTag(kEicasPenQuadrantNormal).find(RecordOp::rect).size(), 2u) << "two value frames";
}

TEST_F(EicasTest, AnEngineThatIsOffLosesItsPieNeedleAndTicks) {
    // One gauge with a dial and one with a bar, so the look of an engine that is off is checked on
    // both kinds.
    const std::string layout =
        "[EICAS]\r\nEngineOffManaged=YES\r\nPieNormalColor=GREEN\r\nN1DisplayType=QUADRANT\r\nN1Box=100,100,500,300\r\n"
        "N1Max=110\r\nN1StartAngle=180\r\nN1EndAngle=360\r\nN1DangerZone=YES\r\nN1DangerThreshold=100\r\n"
        "N1TickSize=10\r\nN1TickInterval=10\r\nN1ValueDisplayed=YES\r\nN1ValueOffset=0,50\r\n"
        "N2DisplayType=BAR\r\nN2Box=100,400,500,600\r\n";
    // "-" by its character; the code 249 (the built-in value) shows the value itself.
    for (auto [offChar, offText] : {std::pair{"-", u"---"}, {"\xF9", u"0"}}) {
        // Names the off character in a failure, as the same checks run for both.
        SCOPED_TRACE(offChar);
        configure(layout + "EngineOffChar=" + offChar + "\r\n");
        // Engine 1 runs at 80 and engine 2 stands at 0, which the checks below expect to be
        // treated as off.
        setN1(0, 80);
        setN1(1, 0);
        powerUp();
        auto f = lastFrame();
        EXPECT_EQ(f.withBrushTag(kEicasPenPieNormal).find(RecordOp::fillPie).size(), 1u) << "engine 1's pie only";
        EXPECT_EQ(f.withPenTag(kEicasPenNeedleNormal).find(RecordOp::line).size(), 1u);
        // Engine 1: 12 ticks (0 to 110), its normal and danger arcs; engine 2: both arcs in the off pen.
        EXPECT_EQ(f.withPenTag(kEicasPenQuadrantNormal).find(RecordOp::line).size(), 11u);
        EXPECT_EQ(f.withPenTag(kEicasPenQuadrantDanger).find(RecordOp::line).size(), 1u) << "the tick at 110";
        EXPECT_EQ(f.withPenTag(kEicasPenQuadrantOff).find(RecordOp::arc).size(), 2u);
        EXPECT_EQ(f.withPenTag(kEicasPenQuadrantDanger).find(RecordOp::arc).size(), 1u);
        EXPECT_EQ(f.withPenTag(kEicasPenFrameOff).find(RecordOp::rect).size(), 1u) << "engine 2's bar frame";
        EXPECT_EQ(f.withPenTag(kEicasPenFrameNormal).find(RecordOp::rect).size(), 1u);
        // Engine 2's dial centre is (400, 200), and the value offset of 0,50 moves its text to
        // (400, 250). Searching by place keeps other texts out.
        auto off = f.findText(offText).near({400, 250}, 0.5);
        ASSERT_EQ(off.size(), 1u);
        // Three dashes take the off colour, while the value itself keeps the normal text colour.
        // The std::string makes this compare the characters and not two pointers.
        EXPECT_EQ(off[0].brush.tag, std::string(offChar) == "-" ? kEicasPenQuadrantOff : kEicasPenTextNormal);
        EXPECT_EQ(f.findText(u"80").size(), 1u);
    }
}

TEST_F(EicasTest, DangerValuesTakeTheDangerColoursAndATransparentPieStaysAway) {
    configure("[EICAS]\r\nPieNormalColor=GREEN\r\nPieDangerColor=TRANSPARENT\r\nNeedleDangerColor=RED\r\n"
              "N1DisplayType=QUADRANT\r\nN1Box=100,100,500,300\r\nN1Max=110\r\nN1StartAngle=180\r\nN1EndAngle=360\r\n"
              "N1DangerThreshold=95\r\nN1ValueDisplayed=YES\r\n"
              "N2DisplayType=STACK\r\nN2Box=100,400,500,600\r\nN2Max=100\r\nN2DangerThreshold=95\r\n"
              "N2StackBlockSize=15\r\nN2StackBlockInterval=5\r\n");
    // On both gauges the first engine is past the threshold of 95 and the second is at 50, so each
    // frame holds one danger and one normal example.
    setN1(0, 100);
    setN1(1, 50);
    setToken(platform::gauge::token::engine(platform::gauge::token::kEngineN2, 0), 96);
    setToken(platform::gauge::token::engine(platform::gauge::token::kEngineN2, 1), 50);
    powerUp();
    auto f = lastFrame();
    // Needle and pie have separate danger colours: the red needle must appear even though the pie
    // of the same engine is transparent.
    EXPECT_EQ(f.withPenTag(kEicasPenNeedleDanger).size(), 1u) << "the danger needle is drawn";
    EXPECT_EQ(f.withBrushTag(kEicasPenPieDanger).size(), 0u) << "the transparent danger pie is not";
    EXPECT_EQ(f.withBrushTag(kEicasPenPieNormal).size(), 1u);
    EXPECT_EQ(f.findText(u"100")[0].brush.tag, kEicasPenTextDanger);
    // Stacks: 200 units for 100, blocks every 20: 96 gives 9 danger blocks, 50 gives 5.
    EXPECT_EQ(f.withBrushTag(kEicasPenBarStackDanger).find(RecordOp::fillRect).size(), 9u);
    auto normal = f.withBrushTag(kEicasPenBarStackNormal).find(RecordOp::fillRect);
    ASSERT_EQ(normal.size(), 5u);
    EXPECT_NEAR(normal[0].layoutBox.maxY, 600, 0.01) << "the first block stands on the box bottom";
}

TEST_F(EicasTest, AGaugeWithAnEmptyRangeDrawsNothingAndSaysSo) {
    std::vector<std::string> lines;
    platform::crt::setTraceLevel(1);
    // The sink holds a reference to lines, so it may be called only while that vector exists.
    platform::crt::setTraceSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const char* type : {"QUADRANT", "RING", "BAR", "STACK", "TEXT"}) {
        SCOPED_TRACE(type);
        // Drops the lines of the type before, so the count below is for this type alone.
        lines.clear();
        configure(std::string("[EICAS]\r\nN1DisplayType=") + type +
                  "\r\nN1Box=100,100,500,300\r\nN1Min=50\r\nN1Max=50\r\nN1Label=N1\r\nN1TickSize=10\r\n"
                  "N1TickInterval=10\r\nPieNormalColor=GREEN\r\n");
        // 60 lies outside the range of 50 to 50. With Max - Min = 0 there is no scale to place it
        // on, so labels, digits and shapes must all stay away.
        setN1(0, 60);
        powerUp();
        EXPECT_TRUE(lastFrame().withFontTag(kEicasFontLabel).empty());
        EXPECT_TRUE(lastFrame().withFontTag(kEicasFontDigit).empty());
        EXPECT_TRUE(lastFrame().find(RecordOp::fillPie).empty());
        EXPECT_TRUE(lastFrame().find(RecordOp::line).empty());
        EXPECT_TRUE(lastFrame().find(RecordOp::fillRect).empty());
        // One message for the gauge, not one for each engine.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("[EICAS] N1: Min equals Max"), std::string::npos);
    }
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(0);
}

TEST_F(EicasTest, AGaugeWithAMinAboveZeroMeasuresEveryPartFromMin) {
    // With Min at 20, a part measured from 0 would show: N1 at 70 would sweep 70 / 120 of the arc,
    // 105 degrees, instead of 90.
    configure("[EICAS]\r\nPieNormalColor=GREEN\r\nN1DisplayType=QUADRANT\r\nN1Box=100,100,500,300\r\nN1Min=20\r\n"
              "N1Max=120\r\nN1StartAngle=180\r\nN1EndAngle=360\r\nN1DangerZone=YES\r\nN1DangerThreshold=100\r\n"
              "N2DisplayType=BAR\r\nN2Box=100,400,500,600\r\nN2Min=20\r\nN2Max=120\r\n");
    // 70 is (70 - 20) / 100, half of the range; 200, for the second engine, is far above Max.
    setN1(0, 70);
    setN1(1, 200);
    setToken(platform::gauge::token::engine(platform::gauge::token::kEngineN2, 0), 70);
    setToken(platform::gauge::token::engine(platform::gauge::token::kEngineN2, 1), 200);
    powerUp();
    auto f = lastFrame();
    // The middle of the range: the pie sweeps 90 degrees, as the needle stands at 270.
    // Above Max the pie, the needle and the bar stop at Max.
    auto pie = f.withBrushTag(kEicasPenPieNormal).find(RecordOp::fillPie);
    ASSERT_EQ(pie.size(), 1u) << "engine 2, in the danger zone, has the transparent danger pie";
    EXPECT_NEAR(pie[0].sweepAngle, 90, 1e-3);
    auto needles = f.withPenTag(kEicasPenNeedleDanger);
    ASSERT_EQ(needles.size(), 1u);
    // Engine 2's centre is at x = 400, and its needle, held at Max, points level to the right with
    // radius 100.
    EXPECT_NEAR(needles[0].layoutPoints[1].x, 400 + 100, 0.05) << "at 360 degrees";
    EXPECT_NEAR(f.withPenTag(kEicasPenNeedleNormal)[0].layoutPoints[1].y, 100, 0.05);
    // The danger arc starts at 100: 80 units from Min, 144 degrees on.
    auto danger = f.withPenTag(kEicasPenQuadrantDanger).find(RecordOp::arc);
    ASSERT_EQ(danger.size(), 2u);
    // (100 - 20) / 100 x 180 = 144 degrees past the start angle. The other 36 run to the end of
    // the arc.
    EXPECT_NEAR(danger[0].startAngle, 180 + 144, 1e-3);
    EXPECT_NEAR(danger[0].sweepAngle, 36, 1e-3);
    // The bar: 70 is half way up the 200-unit box.
    auto bar = f.withBrushTag(kEicasPenBarStackNormal).find(RecordOp::fillRect);
    ASSERT_EQ(bar.size(), 2u);
    // The box runs from 400 to 600 and the bar grows from the bottom, so half the range has its
    // top at 500 and a full bar has it at 400.
    EXPECT_NEAR(bar[0].layoutBox.minY, 500, 0.01);
    EXPECT_NEAR(bar[1].layoutBox.minY, 400, 0.01) << "full at Max";
}

TEST_F(EicasTest, TheListsStayInTheirBoxesInTheirLevelColours) {
    configure("[EICAS]\r\nAlertBox=0,600,600,800\r\nStatusBox=600,600,1000,700\r\nAlertFontSize=40\r\n"
              "HighAlertColor=RED\r\nMediumAlertColor=AMBER\r\nLowAlertColor=GREEN\r\n");
    std::vector<EcamMessage> messages;
    // Levels run 1, 2, 3 and repeat, but the list sorts them: seven of level 1, seven of level 2,
    // then six of level 3. Twenty lines are more than the box is meant to hold.
    for (int i = 0; i < 20; ++i) messages.emplace_back("LINE " + std::to_string(i), 1 + i % 3);
    std::vector<EcamMessage> memos{{"PARK BRK", 3}, {"SIGNS ON", 3}, {"LDG LT", 3}, {"SPEED BRK", 3}};
    for (auto& m : messages) m.setActive(1);
    for (auto& m : memos) m.setActive(1);
    // The lists must be filled before the frame is drawn, as the checks read that frame.
    display->syncLists(messages, memos);
    powerUp();
    const float h = display->lineHeight();
    // The line height is a divisor below and depends on the font, so a useless value ends the test
    // here.
    ASSERT_GT(h, 10);
    auto lines = lastFrame().withFontTag(kEicasFontAlert).find(RecordOp::string);
    // Lines start while their top lies above the box bottom less one line.
    const int alertLines = static_cast<int>(std::ceil((200 - h) / h));
    // The same rule for a box 100 high, but there are just four memos to draw.
    const int statusLines = std::min(4, static_cast<int>(std::ceil((100 - h) / h)));
    ASSERT_EQ(static_cast<int>(lines.size()), alertLines + statusLines);
    EXPECT_EQ(lines[0].brush.tag, kEicasPenHighAlert);
    EXPECT_NEAR(lines[0].text.point.y, 600, 1e-3);
    EXPECT_NEAR(lines[1].text.point.y, 600 + h, 1e-3);
    // The first seven lines have level 1, so the last line drawn is of level 2 once more than
    // seven fit.
    EXPECT_EQ(lines[alertLines - 1].brush.tag, alertLines > 7 ? kEicasPenMediumAlert : kEicasPenHighAlert);
    // The status lines follow the alert lines in the record. The first is a memo of level 3, at
    // the left edge of its own box.
    EXPECT_EQ(lines[alertLines].brush.tag, kEicasPenLowAlert);
    EXPECT_NEAR(lines[alertLines].text.point.x, 600, 1e-3);
    for (const auto& r : lines) EXPECT_TRUE(r.clipped) << "drawn under a clip";
}

TEST_F(EicasTest, StatusTextsShowFuelGearAndSpoilers) {
    configure("[EICAS]\r\nInfoTotalFuelPosition=100,900\r\nInfoTotalFuelSuffix=_KG\r\nInfoGearPosition=300,900\r\n"
              "InfoSpoilerPosition=500,900\r\nInfoSATPosition=700,900\r\nUnits=METRIC\r\n");
    powerUp();
    // The expected text is built from the same fuel figure the page reads, so the test doesn't
    // depend on one fixed load.
    const double kg = SimVars::getTotalFuelKg();
    // Fuel is cut down to whole tens: 12347 would show as 12340.
    const long long shown = static_cast<long long>(std::trunc(kg * 0.1)) * 10;
    // An underscore in the suffix key stands for a space, so _KG shows as " KG".
    const std::string text = std::to_string(shown) + " KG";
    EXPECT_EQ(lastFrame().findText(std::u16string(text.begin(), text.end())).size(), 1u) << kg;
    EXPECT_EQ(display->infoItem(kEicasInfoGear).value, u"DOWN");
    EXPECT_EQ(display->infoItem(kEicasInfoSpoiler).value, u"RETR");
}

TEST_F(EicasTest, ConfigurationHandsOverCeprLimitsAndDefaultsFollowEarlierSlots) {
    configure("[EICAS]\r\nCEPR_N1Idle=20\r\nCEPR_N1Max=90\r\nCEPR_EPRMin=1.1\r\nCEPR_EPRMax=1.5\r\n"
              "InfoSATColor=CYAN\r\nNeedleNormalColor=GREEN\r\nUserMessage3Label=APU_AVAIL\r\n"
              "UserMessage3Position=500,40\r\n");
    // The CEPR keys set the two ends of the conversion: idle N1 goes with the lowest EPR and the
    // highest N1 with the highest.
    EXPECT_NEAR(SimVars::convertN1ToEpr(20), 1.1, 1e-9);
    EXPECT_NEAR(SimVars::convertN1ToEpr(90), 1.5, 1e-9);
    // No key names a TAT colour, so it falls back to SAT's. The value holds blue in the high byte
    // and red in the low one, which makes cyan 0xFFFF00.
    EXPECT_EQ(display->penSlot(int{kEicasPenInfoFirst} + kEicasInfoTat).baseColor, 0xFFFF00u) << "TAT takes SAT's colour";
    EXPECT_EQ(display->penSlot(kEicasPenTextNormal).baseColor, 0x00FF00u) << "text after the needle";
    // The keys count user messages from 1 and the display from 0, so UserMessage3 is item 2.
    // Message 1 has no keys and stays hidden.
    EXPECT_TRUE(display->userText(2).shown);
    EXPECT_FALSE(display->userText(0).shown);
    powerUp();
    auto apu = lastFrame().findText(u"APU AVAIL");
    ASSERT_EQ(apu.size(), 1u);
    EXPECT_EQ(apu[0].font.tag, kEicasFontUserMessageFirst + 2);
}

TEST_F(EicasTest, BrightnessLivesInTheEngineAndWarningSlot) {
    configure("[EICAS]\r\n");
    powerUp();
    // Brightness is written to the shared slot, and the display takes it over at its next frame.
    display->shared.setFloat(kSlotEwdBrightness, 0.5f);
    frame();
    EXPECT_FLOAT_EQ(display->brightness(), 0.5f);
    display->decreaseBrightness();
    // One step is 0.05, and the new value goes back into the shared slot.
    EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotEwdBrightness), 0.45f);
    // 0.03 is less than one step, so without a stop the result would be -0.02.
    display->shared.setFloat(kSlotEwdBrightness, 0.03f);
    display->decreaseBrightness();
    EXPECT_FLOAT_EQ(display->shared.getFloat(kSlotEwdBrightness), 0.0f) << "a decrease stops at 0";
    // Without a shared block the display falls back on its own brightness value, which the same
    // calls then change.
    display->withShared = false;
    display->setBrightnessForTest(1.0f);
    display->increaseBrightness();
    EXPECT_FLOAT_EQ(display->brightness(), 1.05f) << "no upper stop";
}

}  // namespace
