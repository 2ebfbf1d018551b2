// The drum counter as the windows draw it: which digits stand where, how far
// a high digit has rolled, and the five values of the strip.
#include "display/rolling_digits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/layout_keywords.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/recorder.h"
#include "platform/win/beep.h"
#include "tests/platform/gfx_test_support.h"

namespace {

namespace gfx = platform::gfx;

constexpr float kCell = 40;     // height of one digit cell
constexpr float kCentre = 500;  // the counter's vertical centre

class RollingDigitsTest : public gfxtest::GfxTest {
protected:
    RollingDigitsTest() {
        recorder = std::make_shared<gfx::Recorder>();
        surface = std::make_unique<gfx::Surface>(1000, 1000, gfx::PixelFormat::rgb24, "drum", gfx::CanvasMode::record,
                                                 recorder);
        g = std::make_unique<gfx::Graphics>(*surface);
        main.setTag(6);
        drum.setTag(7);
    }
    void draw(double value, int integer, int divisor, int step, int digits) {
        RollingDigitsLayout l;
        l.divisor = divisor;
        l.step = step;
        l.rollingDigits = digits;
        l.anchor = {800, kCentre};
        l.rollingBox = {0, 0, 50, kCell};
        l.alignment = kAnchorRight;
        drawRollingDigits(*g, brush, main, drum, value, integer, l);
    }
    struct Text {
        std::u16string text;
        float y;
    };
    std::vector<Text> texts(int fontTag) const {
        std::vector<Text> out;
        for (const auto& r : recorder->withFontTag(fontTag).find(gfx::RecordOp::string))
            out.push_back({r.text.text, r.text.point.y});
        return out;
    }

    std::shared_ptr<gfx::Recorder> recorder;
    std::unique_ptr<gfx::Surface> surface;
    std::unique_ptr<gfx::Graphics> g;
    gfx::Font main{gfx::FontFamily(u"Courier"), 40};
    gfx::Font drum{gfx::FontFamily(u"Courier"), 30};
    gfx::SolidBrush brush{0xFF00FF00};
};

TEST_F(RollingDigitsTest, HundredsDigitHalfWayToTheNextInTheLastTenth) {
    draw(12395.0, 12390, 100, 10, 2);
    const auto high = texts(6);
    ASSERT_EQ(high.size(), 4u);
    // 3 has rolled half a cell down, 4 follows one cell above; 2 and 1 stand still.
    EXPECT_EQ(high[0].text, u"3");
    EXPECT_NEAR(high[0].y, kCentre + 0.5 * kCell, 1.0);
    EXPECT_EQ(high[1].text, u"4");
    EXPECT_FLOAT_EQ(high[1].y, high[0].y - kCell);
    EXPECT_EQ(high[2].text, u"2");
    EXPECT_FLOAT_EQ(high[2].y, kCentre);
    EXPECT_EQ(high[3].text, u"1");
    EXPECT_FLOAT_EQ(high[3].y, kCentre);
}

TEST_F(RollingDigitsTest, NinesCarryTheRollToTheLeadingDigit) {
    draw(19995.0, 19990, 100, 10, 2);
    const auto high = texts(6);
    ASSERT_EQ(high.size(), 6u);
    const std::vector<std::u16string> order{u"9", u"0", u"9", u"0", u"1", u"2"};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(high[i].text, order[i]) << i;
    for (std::size_t i = 0; i < high.size(); i += 2) {
        EXPECT_NEAR(high[i].y, kCentre + 0.5 * kCell, 1.0) << "each digit rolled with the same fraction";
        EXPECT_FLOAT_EQ(high[i + 1].y, high[i].y - kCell);
    }
}

TEST_F(RollingDigitsTest, StripWrapsThroughTheDivisorAroundZero) {
    draw(1200.0, 1200, 100, 10, 2);
    const auto strip = texts(7);
    ASSERT_EQ(strip.size(), 5u);
    const std::vector<std::u16string> values{u"80", u"90", u"00", u"10", u"20"};
    for (std::size_t j = 0; j < values.size(); ++j) {
        EXPECT_EQ(strip[j].text, values[j]);
        // The larger above, 0.8 cell apart, 00 on the centre line.
        EXPECT_NEAR(strip[j].y, kCentre - (static_cast<int>(j) - 2) * 0.8 * kCell, 1e-3);
    }
    // Half way into the step the whole strip has moved down by 0.4 cell.
    recorder->clear();
    draw(1205.0, 1200, 100, 10, 2);
    EXPECT_NEAR(texts(7)[2].y, kCentre + 0.4 * kCell, 1e-3);
}

TEST_F(RollingDigitsTest, ZeroDivisorBeepsAndDrawsNothing) {
    platform::win::clearRecordedBeeps();
    draw(1200.0, 1200, 0, 10, 2);
    EXPECT_EQ(recorder->size(), 0u);
    ASSERT_EQ(platform::win::recordedBeeps().size(), 1u);
    EXPECT_EQ(platform::win::recordedBeeps()[0].frequencyHz, 440u);
    // A step of 0 from the layout is taken as 1 rather than divided by.
    draw(1200.5, 1200, 100, 0, 2);
    EXPECT_EQ(texts(7).size(), 5u);
}

}  // namespace
