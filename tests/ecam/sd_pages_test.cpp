// What the system display draws below every page (the permanent data strip)
// and on the STATUS page, read from a 1024 x 1024 recording in layout units.
#include <chrono>
#include <limits>
#include <thread>

#include "tests/ecam/sd_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;

using SdStripTest = SdTest;

TEST_F(SdStripTest, TheStripShowsItsValuesInTheirColoursAndPlaces) {
    // The fraction in the weight shows that it is cut, not rounded: 64500.7 must read 64500. A
    // load factor of 1.0 keeps the middle field free of G LOAD.
    display->strip = {.totalAirTemperature = 5, .staticAirTemperature = -12, .zuluHour = 7, .zuluMinute = 5,
                      .loadFactor = 1.0, .grossWeight = 64500.7};
    powerUp();
    const float lh = display->lineHeight();
    // With a line height of 0 the two rows would fall on one another and the places below would
    // prove nothing.
    ASSERT_GT(lh, 0);
    struct Case {
        const char16_t* text;
        float x, y;
        int brush;
        gfx::StringAlignment align;
    };
    using A = gfx::StringAlignment;
    // The strip is two text lines high and ends at the layout's bottom edge, 1000.
    const float upper = 1000 - 2 * lh, lower = 1000 - lh;
    // The strip has three fields of about 333.33 units. Values aligned far end at 80 % of their
    // field: 0.8 x 333.33 = 266.664 on the left, and 666.67 + 266.667 = 933.334 on the right. The
    // clock's hour and minute are centred at a quarter and three quarters of the middle field,
    // 416.6625 and 583.3275, around the H at 500.
    const Case cases[] = {
        {u"TAT", 0, upper, kSdPenForeground, A::near},    {u"+5", 266.664f, upper, kSdPenGreen, A::far},
        {u"SAT", 0, lower, kSdPenForeground, A::near},    {u"-12", 266.664f, lower, kSdPenGreen, A::far},
        {u"GW", 666.66f, upper, kSdPenForeground, A::near}, {u"64500", 933.334f, upper, kSdPenGreen, A::far},
        {u"LB", 1000, upper, kSdPenBlue, A::far},         {u"H", 500, lower, kSdPenBlue, A::center},
        {u"07", 416.6625f, lower, kSdPenGreen, A::center}, {u"05", 583.3275f, lower, kSdPenGreen, A::center},
    };
    for (const Case& c : cases) {
        const gfx::DrawRecord r = only(c.text);
        EXPECT_NEAR(r.text.point.x, c.x, 1e-3) << std::string(c.text, c.text + 3);
        EXPECT_NEAR(r.text.point.y, c.y, 1e-3);
        EXPECT_EQ(r.brush.tag, c.brush);
        EXPECT_EQ(r.font.tag, kSdFontMain);
        EXPECT_EQ(r.text.alignment, static_cast<int>(c.align));
        EXPECT_EQ(r.text.lineAlignment, static_cast<int>(A::near));
    }
    // One degree sign with its C for each of the two temperatures.
    EXPECT_EQ(texts().findText(u"\u00B0C").size(), 2u);
    EXPECT_FALSE(shows(u"G LOAD"));
    EXPECT_FALSE(shows(u"ALT SEL"));
    // The indexes below depend on the drawing order: first the line along the top of the strip,
    // then the two upright lines between the fields.
    const auto lines = lastFrame().find(RecordOp::line).withPenTag(kSdPenForeground);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].localPoints[0].y, upper, 1e-3);
    EXPECT_NEAR(lines[1].localPoints[0].x, 333.33f, 1e-3);
    EXPECT_NEAR(lines[2].localPoints[1].y, 1000, 1e-3);
}

TEST_F(SdStripTest, TheLoadFactorOrTheMetricAltitudeFillsTheMiddleField) {
    struct Case {
        double load;
        bool metric;
        bool gLoad;
        const char16_t* value;   // null: no value in the field
        float x;
    };
    // G LOAD appears from 1.5 on and takes the field from the metric altitude when both apply. Its
    // value has one decimal, so 1.51 reads 1.5 as well. A load factor that is not a number fails
    // the comparison and leaves the field to the altitude: 10000 ft x 0.3048 = 3048 m.
    const Case cases[] = {
        {1.3, false, false, nullptr, 0},
        {1.3, true, false, u"3048", 619.0414f},   // 10000 ft, cut to whole metres
        {1.5, true, true, u"1.5", 624.9937f},
        {1.51, false, true, u"1.5", 624.9937f},
        {std::numeric_limits<double>::quiet_NaN(), true, false, u"3048", 619.0414f},
    };
    for (const Case& c : cases) {
        display->strip.loadFactor = c.load;
        display->strip.metricAltitude = c.metric;
        display->strip.selectedAltitude = 10000;
        frame();
        EXPECT_EQ(shows(u"G LOAD"), c.gLoad) << c.load;
        EXPECT_EQ(shows(u"ALT SEL"), c.metric && !c.gLoad) << c.load;
        EXPECT_EQ(shows(u"M"), c.metric && !c.gLoad) << c.load;
        // The first row expects an empty field, so there is no value to look up.
        if (!c.value) continue;
        const gfx::DrawRecord r = only(c.value);
        EXPECT_NEAR(r.text.point.x, c.x, 1e-3);
        EXPECT_EQ(r.brush.tag, c.gLoad ? kSdPenOrange : kSdPenGreen);
    }
}

TEST_F(SdStripTest, AnUnknownGrossWeightReadsXXFiftyUnitsToTheLeftAndTheUnitStays) {
    // Zero, a negative weight and one that is not a number all count as unknown.
    for (double weight : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        display->strip.grossWeight = weight;
        frame();
        const gfx::DrawRecord r = only(u"XX");
        // A known weight ends at 933.334; 1000 - 116.666 = 883.334 is 50 units to the left of it.
        EXPECT_NEAR(r.text.point.x, 1000 - 116.666f, 1e-3) << weight;
        EXPECT_EQ(r.brush.tag, kSdPenOrange);
        EXPECT_TRUE(shows(u"LB"));
    }
}

TEST_F(SdStripTest, TheUnitTextFollowsTheFmgcUnit) {
    // The strip takes up the new unit with the next frame. The test goes to metric and back, so a
    // change that works in one direction alone would fail.
    display->onUnitChange(1);
    frame();
    EXPECT_TRUE(shows(u"KG"));
    EXPECT_EQ(display->units(), kUnitsMetric);
    display->onUnitChange(0);
    frame();
    EXPECT_TRUE(shows(u"LB"));
    EXPECT_FALSE(shows(u"KG"));
}

// On a layout taller than wide the rows stand at the bottom of its height.
TEST_F(SdStripTest, TheRowsStandAtTheBottomOfTheLayoutAndStayThere) {
    configure("[ECAM]\r\nSizeX=1000\r\nSizeY=800\r\nMainFontSize=40\r\n");
    frame();
    const float lh = display->lineHeight();
    EXPECT_NEAR(only(u"TAT").text.point.y, 800 - 2 * lh, 1e-3);
    EXPECT_NEAR(only(u"SAT").text.point.y, 800 - lh, 1e-3);
    // The height grows to 1000 while the font size stays 40, which keeps lh valid for the second
    // check. If the rows were placed anew on each layout, TAT would move to 1000 - 2 * lh.
    configure("[ECAM]\r\nSizeX=1000\r\nSizeY=1000\r\nMainFontSize=40\r\n");
    frame();
    EXPECT_NEAR(only(u"TAT").text.point.y, 800 - 2 * lh, 1e-3) << "placed once per module load";
}

class SdStatusTest : public SdTest {
protected:
    // The base SetUp() comes first because it provides the display. The page is selected before
    // the first frame, so powerUp() or frame() in each test already draws STATUS.
    void SetUp() override {
        SdTest::SetUp();
        display->selectPage(kSdPageStatus);
    }
};

TEST_F(SdStatusTest, ClearedMessagesAreListedInSlotOrderALineApart) {
    // The slots are filled out of order, 5, 2, 40, so a list in the order of arrival would fail.
    setCleared(5, "PARK BRK ON", kEcamCaution);
    setCleared(2, "ENG 1 FIRE", kEcamWarning);
    setCleared(40, "!HYD! G RSVR LO LVL", kEcamCaution);
    powerUp();
    const float lh = display->lineHeight();
    ASSERT_GT(lh, 0);
    const gfx::DrawRecord title = only(u"STATUS");
    EXPECT_EQ(title.font.tag, kSdFontTitle);
    EXPECT_TRUE(title.font.style & gfx::fontUnderline);
    EXPECT_EQ(title.text.point.x, 400);
    EXPECT_EQ(title.text.point.y, 0);
    EXPECT_FALSE(title.text.hasFormat);
    // The third message is looked up by HYD, the part between its marks, since title and rest are
    // drawn as separate texts.
    const gfx::DrawRecord fire = only(u"ENG 1 FIRE"), brake = only(u"PARK BRK ON"), hyd = only(u"HYD");
    EXPECT_EQ(fire.text.point.y, 100);
    // Slots 2, 5 and 40 take rows 0, 1 and 2: the empty slots between them leave no gaps in the
    // list.
    EXPECT_NEAR(brake.text.point.y, 100 + lh, 1e-3);
    EXPECT_NEAR(hyd.text.point.y, 100 + 2 * lh, 1e-3);
    EXPECT_EQ(fire.text.point.x, 10);
    EXPECT_EQ(fire.brush.tag, kSdPenRed);
    EXPECT_EQ(brake.brush.tag, kSdPenOrange);
    EXPECT_EQ(fire.font.tag, kSdFontLabel);
    EXPECT_FALSE(shows(u"NORMAL"));
    const auto divider = lastFrame().find(RecordOp::line).near({666.66, 100}, 0.01);
    EXPECT_EQ(divider.size(), 1u);
}

TEST_F(SdStatusTest, ASystemTitleIsUnderlinedAndTheRestFollowsIt) {
    struct Case {
        int level, brush;
    };
    for (const Case c : {Case{kEcamCaution, kSdPenOrange}, Case{kEcamWarning, kSdPenRed}}) {
        // Both rounds write slot 7, so the second level replaces the first and a single message is
        // on the page each time.
        setCleared(7, "!BRAKES! HOT", c.level);
        frame();
        // The marks are dropped but the space after the second one stays with the rest, which is
        // why the text to find is " HOT" with its blank.
        const gfx::DrawRecord title = only(u"BRAKES"), rest = only(u" HOT");
        EXPECT_EQ(title.font.tag, kSdFontSubtitle);
        EXPECT_TRUE(title.font.style & gfx::fontUnderline);
        EXPECT_EQ(rest.font.tag, kSdFontLabel);
        // The title's width depends on the font, so the test asks for a lower bound: the left
        // margin of 10 plus 50 units.
        EXPECT_GT(rest.text.point.x, 10 + 50) << "after the title's width";
        EXPECT_EQ(rest.text.point.y, title.text.point.y);
        EXPECT_EQ(title.brush.tag, c.brush);
        EXPECT_EQ(rest.brush.tag, c.brush);
        EXPECT_TRUE(texts().findText(u"!BRAKES! HOT").empty());
    }
}

TEST_F(SdStatusTest, ATextWithOneMarkIsDrawnWhole) {
    // Without a closing mark there is no title, and the opening mark is drawn as part of the text.
    // Two marks side by side do make a title, an empty one, so in the next message both marks
    // disappear.
    setCleared(3, "!HALF TITLE", kEcamCaution);
    setCleared(4, "!!EMPTY TITLE", kEcamCaution);
    powerUp();
    EXPECT_EQ(only(u"!HALF TITLE").font.tag, kSdFontLabel);
    EXPECT_EQ(only(u"EMPTY TITLE").font.tag, kSdFontLabel) << "an empty title draws nothing before the rest";
}

TEST_F(SdStatusTest, WithoutClearedMessagesTheStatusIsNormal) {
    setCleared(9, "!BRAKES! HOT", kEcamCaution);
    powerUp();
    // The message must have been on the page, or its absence after the recall would prove nothing.
    ASSERT_TRUE(shows(u"BRAKES"));
    display->engine.recallEcamAlerts();
    frame();
    EXPECT_FALSE(shows(u"BRAKES"));
    const gfx::DrawRecord normal = only(u"NORMAL");
    EXPECT_EQ(normal.text.point.x, 410);
    EXPECT_EQ(normal.text.point.y, 400);
    EXPECT_EQ(normal.brush.tag, kSdPenGreen);
    EXPECT_EQ(normal.font.tag, kSdFontLabel);
    // No warning engine at all: the same.
    display->withWarnings = false;
    // A message is set again after the recall, because an empty list would read NORMAL with or
    // without the engine.
    setCleared(9, "!BRAKES! HOT", kEcamCaution);
    frame();
    EXPECT_TRUE(shows(u"NORMAL"));
}

// With the draw on the render thread, the rows the update copied are listed
// while the warning engine changes its messages on the panel thread.
TEST_F(SdStatusTest, TheRenderThreadListsTheRowsTheUpdateCopied) {
    configure("[ECAM]\r\nMultiThreading=YES\r\nDoubleBuffering=NO\r\nLabelFontSize=36\r\n");
    ASSERT_TRUE(display->multiThreading());
    setCleared(12, "!BRAKES! HOT", kEcamCaution);
    auto listed = [this] { return !recorder->findText(u" HOT").empty(); };
    // The render thread draws in its own time, so a call of frame() does not mean that the text is
    // recorded when it returns. The loop polls up to 400 times with 2 ms between, and ends as soon
    // as the text appears.
    for (int i = 0; i < 400 && !listed(); ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(listed());
    EXPECT_TRUE(display->renderThreadRunning());
    // Slot 12 is switched between not cleared and cleared while the other thread may be drawing.
    // Nothing is compared here: the point is that the draw works from its copied rows and survives
    // the changes.
    for (int i = 0; i < 20; ++i) {
        display->engine.getMessage(12)->setCleared(i % 2);
        frame();
    }
    // The thread has to end before the fixture takes down the display and the recorder it draws
    // with.
    display->stopRenderThread();
}

}  // namespace
