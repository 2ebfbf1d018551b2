// The HYD page as recorded in layout units: pressure colours, pumps, the
// PTU's arrows, the yellow electric pump and the reservoir levels.
#include <limits>

#include "tests/ecam/sd_systems_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;

// Checks the HYD page by writing readings straight into the display's hyd block, drawing the page
// and looking for shapes at known layout points. The columns are told apart by x, with GREEN at
// 160 and YELLOW at 840, and the parts within a column by y. Pen and brush tags carry the colour
// decisions, while the presence of a line or of the LO text carries the state of a pump. Each test
// starts from healthy values and alters only the readings it is about.
class SdHydPageTest : public SdSystemsTest {
protected:
    void SetUp() override {
        SdSystemsTest::SetUp();
        // Healthy means clear of the limits tested below: reservoirs full, 3000 against 1450 for
        // pressure, and 60 against 20 for the engines.
        SdHydReadings& h = sd->hyd;
        for (int i = 0; i < 3; ++i) {
            h.capacity[i] = 10;
            h.quantity[i] = 10;
            h.pressure[i] = 3000;
            h.pumpSwitch[i] = 1;
        }
        h.engineCount = 2;
        h.engineN2[0] = h.engineN2[1] = 60;
    }
    // The records of a column (x) in a pen or brush slot.
    std::size_t inColumn(RecordOp op, int slot, float x) const {
        std::size_t n = 0;
        for (const auto& r : lastFrame().find(op))
            if ((r.pen.present ? r.pen.tag : r.brush.tag) == slot && !r.localPoints.empty() &&
                std::fabs(r.localPoints[0].x - x) < 1e-3)
                ++n;
        return n;
    }
    const gfx::DrawRecord* pressureText(float x) const {
        // The font tag separates the pressure from other texts in the same column.
        for (const auto& r : lastFrame().find(RecordOp::string))
            if (r.font.tag == kSdFontDigit && std::fabs(r.text.point.x - x) < 1e-3) {
                // The copy outlives the loop's record, so the returned pointer stays valid. The
                // next match overwrites it, so read one result before asking for another; null
                // means no such text.
                static gfx::DrawRecord kept;
                kept = r;
                return &kept;
            }
        return nullptr;
    }
};

TEST_F(SdHydPageTest, PressureAndPumpDecideTheColumnsColours) {
    struct Case {
        double pressure;
        int pump;
        int colour;        // pressure text, connecting lines and arrow head
        int box;
        bool lo, along, across;
        const char16_t* text;
    };
    const int g = kSdPenGreen, o = kSdPenOrange;
    // Two limits act separately: below 1450 the text, arrow and lines turn amber, and only below
    // 500 does the pump box follow and show LO. A pump switched off has an amber box with a cross
    // bar even at 3000. The number drops to the ten below, 1449 reading 1440, and NaN counts as
    // low pressure.
    const Case cases[] = {
        {1449, 1, o, g, false, true, false, u"1440"},
        {1450, 1, g, g, false, true, false, u"1450"},
        {499, 1, o, o, true, false, false, u"490"},
        {500, 1, o, g, false, true, false, u"500"},
        {3000, 0, g, o, false, false, true, u"3000"},
        {std::numeric_limits<double>::quiet_NaN(), 1, o, o, true, false, false, u"XX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        sd->hyd.pressure[0] = c.pressure;
        sd->hyd.pumpSwitch[0] = c.pump;
        show(kSdPageHyd);
        const gfx::DrawRecord* text = pressureText(160);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(narrow(text->text.text), narrow(c.text));
        EXPECT_EQ(text->brush.tag, c.colour);
        // The arrow head above the pressure.
        const auto heads = lastFrame().find(RecordOp::polygon).near({160, 80}, 1e-3);
        ASSERT_EQ(heads.size(), 1u);
        EXPECT_EQ(heads[0].pen.tag, c.colour);
        // The box is centred on the column, so its left edge is at 160 - 27.5 = 132.5; it spans y
        // 445 to 495, which puts LO and the cross bar at 470.
        const auto boxes = lastFrame().find(RecordOp::rect).near({160 - 27.5, 445}, 1e-3);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].pen.tag, c.box);
        EXPECT_EQ(!texts().findText(u"LO").near({160, 470}, 1e-3).empty(), c.lo);
        bool along = false;   // the bar through the box, top to bottom
        // The ends are compared exactly and in order, so the bar has to be drawn from top to
        // bottom.
        for (const auto& r : lines(kSdPenGreen))
            along |= r.localPoints[0].y == 445 && r.localPoints[1].y == 495 && r.localPoints[0].x == 160;
        EXPECT_EQ(along, c.along);
        EXPECT_EQ(!lines(kSdPenOrange).near({160 - 17.5, 470}, 1e-3).empty(), c.across);
    }
}

TEST_F(SdHydPageTest, ThePtuArrowsFollowItsSwitchAndDirection) {
    struct Case {
        int ptuSwitch, direction;
        std::size_t outlines, filled;
        int pen;
        bool towardsGreen;
    };
    // The switch outranks the direction: at 0 the arrows are amber outlines although a direction
    // is set. Switched on, they are green outlines until a direction fills them. The last column
    // matters only for filled arrows.
    const Case cases[] = {
        {0, 1, 3, 0, kSdPenOrange, false},
        {1, 0, 3, 0, kSdPenGreen, false},
        {1, 1, 0, 3, kSdPenGreen, true},
        {1, 2, 0, 3, kSdPenGreen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ptuSwitch << c.direction);
        sd->hyd.ptuSwitch = c.ptuSwitch;
        sd->hyd.ptuDirection = c.direction;
        show(kSdPageHyd);
        std::vector<gfx::DrawRecord> outlines, filled;
        // The height 275 of the third point picks out the PTU's arrow heads from the page's other
        // triangles.
        for (const auto& r : lastFrame().find(RecordOp::polygon))
            if (r.localPoints.size() == 3 && r.localPoints[2].y == 275) outlines.push_back(r);
        for (const auto& r : lastFrame().find(RecordOp::fillPolygon))
            if (r.localPoints.size() == 3 && r.localPoints[2].y == 275) filled.push_back(r);
        ASSERT_EQ(outlines.size(), c.outlines);
        ASSERT_EQ(filled.size(), c.filled);
        for (const auto& r : outlines) EXPECT_EQ(r.pen.tag, c.pen);
        for (const auto& r : filled) {
            EXPECT_EQ(r.brush.tag, kSdPenGreen);
            // The third point is the tip, so a tip left of the base points to the GREEN column.
            const bool left = r.localPoints[2].x < r.localPoints[0].x;
            EXPECT_EQ(left, c.towardsGreen);
        }
        const auto arc = lastFrame().find(RecordOp::arc);
        ASSERT_EQ(arc.size(), 1u);
        EXPECT_EQ(arc[0].pen.tag, c.pen);
        // The lines to the GREEN and YELLOW columns come with a direction only.
        EXPECT_EQ(!lines(kSdPenGreen).near({160, 275}, 1e-3).empty(), c.filled > 0);
        EXPECT_EQ(!lines(kSdPenGreen).near({840, 275}, 1e-3).empty(), c.filled > 0);
    }
}

TEST_F(SdHydPageTest, TheYellowElectricPumpAndTheEngineNumbers) {
    struct Case {
        int pumpSwitch;
        double pressure;
        RecordOp op;
        int slot;
        bool line;
    };
    // Here 500 is still amber and 501 the first green value, whereas the pump boxes of the columns
    // already accept 500. The line to the YELLOW column appears only with the green arrow.
    const Case cases[] = {
        {0, 3000, RecordOp::polygon, kSdPenForeground, false},
        {1, 500, RecordOp::fillPolygon, kSdPenOrange, false},
        {1, 501, RecordOp::fillPolygon, kSdPenGreen, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        sd->hyd.yellowElecPumpSwitch = c.pumpSwitch;
        sd->hyd.yellowElecPressure = c.pressure;
        show(kSdPageHyd);
        std::vector<gfx::DrawRecord> heads;
        // Requiring a tip at y = 400 and right of 840 leaves just the electric pump's arrow head.
        for (const auto& r : lastFrame().find(c.op))
            if (r.localPoints.size() == 3 && r.localPoints[2].y == 400 && r.localPoints[2].x > 840) heads.push_back(r);
        ASSERT_EQ(heads.size(), 1u);
        // An outline carries a pen and a filled shape a brush, so the tag is taken from whichever
        // is present.
        EXPECT_EQ(heads[0].pen.present ? heads[0].pen.tag : heads[0].brush.tag, c.slot);
        EXPECT_EQ(!lines(kSdPenGreen).near({840, 400}, 1e-3).empty(), c.line);
    }
    // An engine number is amber below 20 and normal from 20 on; the two engines get values on
    // either side of that limit.
    sd->hyd.engineN2[0] = 19.9;
    sd->hyd.engineN2[1] = 20;
    frame();
    EXPECT_EQ(only(u"1").brush.tag, kSdPenOrange);
    EXPECT_EQ(only(u"2").brush.tag, kSdPenForeground);
    // With a single engine the second number must vanish, even though its reading is still there.
    sd->hyd.engineCount = 1;
    frame();
    EXPECT_FALSE(shows(u"2"));
}

TEST_F(SdHydPageTest, TheReservoirLevelTurnsAmberBelowTheNormalBand) {
    struct Case {
        double quantity, capacity;
        int colour;   // -1: no level drawn
    };
    // With a capacity of 10 the normal band starts at 10 - 2.5 = 7.5, which itself is still green.
    // A zero or negative capacity, or a NaN quantity, gives no usable level, so nothing may be
    // drawn.
    const Case cases[] = {
        {7.5, 10, kSdPenGreen},    // capacity - A
        {7.49, 10, kSdPenOrange},
        {10, 10, kSdPenGreen},
        {5, 0, -1},
        {5, -2, -1},
        {std::numeric_limits<double>::quiet_NaN(), 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " of " << c.capacity);
        // The scale is fixed on the page's first draw of a load.
        resetModuleLoad();
        // Both values must be in place before show(), whose first draw takes the scale from them.
        sd->hyd.quantity[0] = c.quantity;
        sd->hyd.capacity[0] = c.capacity;
        show(kSdPageHyd);
        std::vector<gfx::DrawRecord> levels;
        // The level is the five-point polyline that starts on the column's axis.
        for (const auto& r : lastFrame().find(RecordOp::lines))
            if (r.localPoints.size() == 5 && r.localPoints[0].x == 160) levels.push_back(r);
        if (c.colour < 0) {
            EXPECT_TRUE(levels.empty());
            continue;
        }
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].pen.tag, c.colour);
        // The level's top rises 20 units per unit of quantity from the base at 800: 7.5 gives 650
        // and a full 10 gives 600.
        EXPECT_NEAR(levels[0].localPoints[3].y, 800 - 20 * c.quantity, 1e-3);
    }
}

}  // namespace
