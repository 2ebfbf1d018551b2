// The WHEEL page: down-lock triangles and gear doors by gear position, brake
// temperatures and release marks, and the autobrake level, read from a
// 1024 x 1024 recording in layout units.
#include <cmath>

#include "tests/ecam/sd_page_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;
namespace token = platform::gauge::token;

// A test writes the gear, brake and ground values as simulator tokens, draws a frame, and then
// reads the symbols back from the recording. A token changed after the frame has no effect on what
// is read until the next one.
class SdWheelPageTest : public SdPageTest {
protected:
    void setGear(double position) {
        // All three legs get the same position, so the symbol counts in the tests are multiples of
        // three.
        for (int id : {token::kNoseGear, token::kLeftGear, token::kRightGear}) setToken(id, position);
    }
    // The left leg's right-hinged door line (box 150,230 140 x 100): its pen and
    // its direction from the hinge, in degrees clockwise on the screen.
    struct Door {
        int pen = -1;
        double degrees = 0;
        bool found = false;
    };
    Door leftLegDoor() const {
        // The hinge lies at 80 % of the box width: 150 + 0.8 x 140 = 262.
        const float R = 150 + 0.8f * 140;
        for (const auto& r : lastFrame().find(RecordOp::line)) {
            const auto& p = r.localPoints;
            if (std::fabs(p[0].x - R) > 0.01 || std::fabs(p[0].y - 230) > 0.01) continue;
            // The top edge starts at the same hinge and runs right. A closed door is level too but
            // runs left, so the test on x is what keeps it from being skipped.
            if (std::fabs(p[1].y - 230) < 0.01 && p[1].x > R) continue;   // the top edge
            // The screen's y axis points down, so a growing angle turns clockwise: 180 is a closed
            // door and 45 a fully open one.
            return {r.pen.tag, std::atan2(p[1].y - p[0].y, p[1].x - p[0].x) * 180 / 3.14159265358979, true};
        }
        return {};
    }
};

TEST_F(SdWheelPageTest, TheDownLockTrianglesAndDoorsFollowTheGearPosition) {
    struct Case {
        double position;
        int trianglePen;   // -1: none
        int doorPen;
        double doorDegrees;   // the door's direction from its hinge
    };
    // The door swings through 135 degrees, from 180 to 45, and is half way at 2000: 180 - 67.5 =
    // 112.5. It is green at the two end positions and orange between them. The triangle is absent
    // up to 5000, red from 5001 to 12382 and green from 12383, where the doors are still open.
    const Case cases[] = {
        {0, -1, kSdPenGreen, 180},            // up and locked, doors closed
        {2000, -1, kSdPenOrange, 180 - 67.5},
        {5000, -1, kSdPenOrange, 45},         // doors fully open
        {5001, kSdPenRed, kSdPenOrange, 45},
        {12382, kSdPenRed, kSdPenOrange, 45},
        {12383, kSdPenGreen, kSdPenOrange, 45},
        {16383, kSdPenGreen, kSdPenGreen, 180},   // down and locked, doors closed
    };
    show(kSdPageWheel);
    EXPECT_TRUE(shows(u"WHEEL"));
    for (const Case& c : cases) {
        setGear(c.position);
        frame();
        const auto outlines = lastFrame().find(RecordOp::polygon);
        const auto fills = lastFrame().find(RecordOp::fillPolygon);
        if (c.trianglePen < 0) {
            EXPECT_EQ(fills.size(), 0u) << c.position;
        } else {
            // Three legs with two outlines each make six; the hatched fill comes once per leg,
            // hence three below.
            EXPECT_EQ(outlines.withPenTag(c.trianglePen).size(), 6u) << c.position << ": two per leg";
            ASSERT_EQ(fills.size(), 3u) << c.position;
            EXPECT_TRUE(fills[0].brush.hatch);
            EXPECT_EQ(fills[0].brush.tag, c.trianglePen == kSdPenGreen ? kSdPenGreenHatch : kSdPenRedHatch);
            // The hatched copy sits w/8, h/7 down and right of the outline.
            EXPECT_NEAR(fills[0].localPoints[2].x, 430 + 70 + 140 / 8.0, 1e-3);
            // The first box starts at 430, 170 and measures 140 x 100. Its third corner is the
            // middle of the top edge, 500, 170; the shift moves it to 517.5, 184.29.
            EXPECT_NEAR(fills[0].localPoints[2].y, 170 + 100 / 7.0, 1e-3);
        }
        const Door door = leftLegDoor();
        ASSERT_TRUE(door.found) << c.position;
        EXPECT_EQ(door.pen, c.doorPen) << c.position;
        EXPECT_NEAR(door.degrees, c.doorDegrees, 0.01) << c.position;
    }
}

TEST_F(SdWheelPageTest, AGearPositionTheHostCannotGiveDrawsNoSymbols) {
    // Set before show(), so the page never sees a valid position first.
    setGear(std::nan(""));
    show(kSdPageWheel);
    EXPECT_EQ(lastFrame().find(RecordOp::polygon).size(), 0u);
    EXPECT_TRUE(leftLegDoor().found) << "a host value that is not a number reads up and locked";
}

struct BrakeCase {
    double temperature;
    const char16_t* text;
    int hotPen;   // -1: no hot arcs
    int textBrush;
};

// One fixture per case: the brakes start at the outside air temperature of the first frame.
class SdBrakeTemperatureTest : public SdWheelPageTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(SdBrakeTemperatureTest, BrakeTemperaturesColourTheValueAndTheHotArcs) {
    const BrakeCase c = GetParam();
    // This has to come before show(), which draws the first frame: a later change would not set
    // the brakes' starting temperature.
    setToken(token::kAmbientTemperature, c.temperature);
    show(kSdPageWheel);
    const auto values = texts().findText(c.text);
    ASSERT_EQ(values.size(), 4u) << c.temperature << ": both wheels of both sides";
    for (const auto& v : values) EXPECT_EQ(v.brush.tag, c.textBrush);
    std::size_t hot = 0;
    // The hot arcs are told from the page's other arcs by their start angle of 240 degrees.
    for (const auto& a : lastFrame().find(RecordOp::arc))
        if (a.startAngle == 240) {
            ++hot;
            EXPECT_EQ(a.pen.tag, c.hotPen);
        }
    EXPECT_EQ(hot, c.hotPen < 0 ? 0u : 4u) << c.temperature;
}

// The rows bracket two limits without fixing them to the degree. The arcs appear between 100 and
// 105, still green, and between 300 and 305 both arc and value turn orange.
INSTANTIATE_TEST_SUITE_P(Temperatures, SdBrakeTemperatureTest,
                         ::testing::Values(BrakeCase{100, u"100", -1, kSdPenGreen},
                                           BrakeCase{105, u"105", kSdPenGreen, kSdPenGreen},
                                           BrakeCase{300, u"300", kSdPenGreen, kSdPenGreen},
                                           BrakeCase{305, u"305", kSdPenOrange, kSdPenOrange}));

TEST_F(SdWheelPageTest, ReleaseMarksShowWithTheGearDownInFlightOrInTheLandingRoll) {
    struct Case {
        double onGround;
        int phase;
        double gear;
        bool marks;
    };
    // With the gear down, the marks show in flight at phase 6 and on the ground at phase 8, but
    // not on the ground at phase 9. The last row repeats the first with the gear at 8000, so the
    // missing marks can be due to the gear alone.
    const Case cases[] = {{0, 6, 16383, true}, {1, 8, 16383, true}, {1, 9, 16383, false}, {0, 6, 8000, false}};
    show(kSdPageWheel);
    // The marks scale with the text: s is a sixth of the line height. q is a quarter of the brake
    // box's width, 70, and cy the middle of its height, 390 + 140 / 2 = 460.
    const float lh = display->lineHeight(), s = lh / 6, q = 280 / 4.0f, cy = 460;
    for (const Case& c : cases) {
        setToken(token::kOnGround, c.onGround);
        setGear(c.gear);
        sd().phase = c.phase;
        // The mark runs from x = 60 + 0.57 x 70 = 99.9 to 60 + 0.8 x 70 = 116, one and a half
        // steps of s above the middle.
        frame();
        // Left brake box 60,390 280 x 140: its top row's first mark.
        EXPECT_EQ(lineCount({60 + 0.57f * q, cy - 1.5f * s}, {60 + 0.8f * q, cy - 1.5f * s}, kSdPenGreen, 0.01f),
                  c.marks ? 1 : 0)
            << c.onGround << " " << c.phase;
        // The label stays in every row, whether or not the marks are drawn.
        EXPECT_TRUE(shows(u"REL"));
    }
}

TEST_F(SdWheelPageTest, AutobrakeOffFlashesTenSecondsAndALevelShowsSteady) {
    auto autobrake = [&](int setting) { host.sim().tokens().setInt(token::kAutobrake, setting); };
    // A level is set first, so that the later setting 1 is a real change to off.
    autobrake(2);
    show(kSdPageWheel);
    EXPECT_TRUE(shows(u"AUTO BRK"));
    EXPECT_TRUE(shows(u"LOW"));
    autobrake(1);
    int visible = 0, hidden = 0;
    // At 18 frames per second this is 162 frames, which ends safely before the ten seconds are
    // over.
    for (int i = 0; i < 9 * 18; ++i) {   // nine seconds
        frame();
        (shows(u"AUTO BRK") ? visible : hidden) += 1;
        EXPECT_FALSE(shows(u"LOW"));
    }
    // The bounds leave room for where in its cycle the flashing starts: of 162 frames, more than
    // 60 must show the text and more than 60 must not.
    EXPECT_GT(visible, 60);
    EXPECT_GT(hidden, 60);
    // Two more seconds make eleven in all, past the end of the flashing.
    for (int i = 0; i < 2 * 18; ++i) frame();
    EXPECT_FALSE(shows(u"AUTO BRK")) << "after ten seconds";
    autobrake(4);
    // Each frame of a full second is checked, since a flashing text could pass a single look.
    for (int i = 0; i < 18; ++i) {
        frame();
        ASSERT_TRUE(shows(u"AUTO BRK"));
        ASSERT_TRUE(shows(u"MED"));
    }
    const struct {
        int setting;
        const char16_t* level;
    } levels[] = {{0, u"MAX"}, {5, u"MAX"}, {3, u"MED"}, {2, u"LOW"}};
    // Settings 0 and 5 both read MAX, and 3 reads MED like the 4 above. The level stands one text
    // line below y = 600.
    for (const auto& l : levels) {
        autobrake(l.setting);
        frame();
        const auto level = only(l.level);
        EXPECT_NEAR(level.text.point.y, 600 + display->lineHeight(), 1e-3) << l.setting;
    }
}

}  // namespace
