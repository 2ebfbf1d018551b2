// The MCDU gauge's pads and brightness rocker.
#include <gtest/gtest.h>

#include "frame/base/shared_data.h"
#include "mcdu/mcdu_gauge.h"
#include "resources/mcdu_key_areas.h"

namespace {

using namespace mcdu_keys;

// cellBox and padCell must be exact inverses: each pixel of a cell's box has to lead back to that
// cell. Boxes are half open, so the pixel at x + width is already the next cell's or off the pad.
TEST(McduGaugeAreasTest, EveryPadPixelBelongsToTheCellWhoseAreaHoldsIt) {
    const struct {
        Box pad;
        int columns, rows;
    } pads[] = {{kLetterPad, kLetterColumns, kLetterRows}, {kDigitPad, kDigitColumns, kDigitRows}};
    for (const auto& p : pads) {
        int covered = 0;
        for (int cell = 0; cell < p.columns * p.rows; ++cell) {
            const Box b = cellBox(p.pad, p.columns, p.rows, cell);
            for (int x = b.x; x < b.x + b.width; ++x) {
                for (int y = b.y; y < b.y + b.height; ++y) ASSERT_EQ(padCell(p.pad, p.columns, p.rows, x, y), cell);
            }
            covered += b.width * b.height;
        }
        // padCell gives one cell per pixel, so the loop above already excludes overlaps; the
        // summed area then shows that no gap is left.
        EXPECT_EQ(covered, p.pad.width * p.pad.height) << "the cells tile the pad";
        for (auto [x, y] : {std::pair{p.pad.x - 1, p.pad.y}, {p.pad.x, p.pad.y - 1},
                            {p.pad.x + p.pad.width, p.pad.y}, {p.pad.x, p.pad.y + p.pad.height}}) {
            EXPECT_EQ(padCell(p.pad, p.columns, p.rows, x, y), -1) << "off the pad";
        }
    }
    EXPECT_STREQ(letterCellLabel(26), "-");
    EXPECT_STREQ(letterCellLabel(28), "OVFY");
    EXPECT_STREQ(letterCellLabel(29), "CLR");
    EXPECT_STREQ(digitCellLabel(9), ".");
    EXPECT_STREQ(digitCellLabel(11), "/");
    // Index 12 has to give an empty string and not a null pointer; EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ(digitCellLabel(12), "");
}

TEST(McduGaugeAreasTest, TheRockerStopsWithinOneStepOfItsEnds) {
    // A step is taken while the value is still inside, so a value off the
    // 0.05 grid (float sums are) may end one step beyond; the display holds
    // the slot to 0..1.8 before it scales its pens.
    const struct {
        float start;
        bool brighten;
        float low, high;
    } cases[] = {
        {1.0f, true, 1.8f, 1.85f}, {1.79f, true, 1.84f, 1.84f}, {1.8f, true, 1.8f, 1.8f},
        {0.5f, false, -0.05f, 0.0f}, {0.02f, false, -0.03f, -0.03f}, {0.0f, false, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        sharedData().setFloat(kSlotMcduBrightness, c.start);
        // A hundred steps of 0.05 would travel 5.0, far past either end, so the value is sure to
        // have stopped. From 1.79 one step gives 1.84 and the next is refused.
        for (int i = 0; i < 100; ++i) c.brighten ? brightenMcdu() : dimMcdu();
        const float end = sharedData().getFloat(kSlotMcduBrightness);
        EXPECT_GE(end, c.low - 1e-4f) << c.start;
        EXPECT_LE(end, c.high + 1e-4f) << c.start;
    }
    // No fixture resets the shared slot here, so the test puts back 1.0 itself.
    sharedData().setFloat(kSlotMcduBrightness, 1.0f);
}

}  // namespace
