// The BLEED page as recorded in layout units: the cross-bleed rule, the APU
// and HP valves, the engine numbers, wing anti-ice and the fixed values.
#include "tests/ecam/sd_systems_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;

using SdBleedPageTest = SdSystemsTest;

TEST_F(SdBleedPageTest, TheCrossBleedValveFollowsTheSelectorAndTheApuBleed) {
    struct Case {
        int selector;
        bool apuBleed, open;
    };
    const Case cases[] = {{0, false, false}, {0, true, false}, {1, false, false},
                          {1, true, true},   {2, false, true},  {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selector << " " << c.apuBleed);
        sd->bleed.crossBleedSelector = c.selector;
        sd->bleed.apuBleedOn = c.apuBleed;
        show(kSdPageBleed);
        // Open: the bar along the horizontal duct; shut: across it.
        EXPECT_EQ(hasLine(kSdPenGreen, {565, 490}, {635, 490}), c.open);
        EXPECT_EQ(hasLine(kSdPenGreen, {600, 455}, {600, 525}), !c.open);
        // The APU's own valve and the duct above it.
        EXPECT_EQ(hasLine(kSdPenGreen, {500, 560}, {500, 630}), c.apuBleed);
        EXPECT_EQ(hasLine(kSdPenGreen, {500, 490}, {500, 560}), c.apuBleed);
    }
}

TEST_F(SdBleedPageTest, EngineValvesNumbersAndAntiIce) {
    struct Case {
        double n2;
        int numberBrush;
        double hpValve;
        int bleedSwitch;
        bool antiIce;
    };
    const Case cases[] = {
        {19.9, kSdPenOrange, 0, 0, false},
        {20, kSdPenForeground, 1, 1, true},
        {60, kSdPenForeground, 0.5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n2);
        sd->bleed.engineN2[0] = c.n2;
        sd->bleed.hpValveState[0] = c.hpValve;
        sd->bleed.engineBleedSwitch[0] = c.bleedSwitch;
        sd->bleed.wingAntiIce = c.antiIce;
        show(kSdPageBleed);
        const auto one = texts().findText(u"1").near({100, 680}, 1e-3);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0].brush.tag, c.numberBrush);
        EXPECT_EQ(one[0].font.tag, kSdFontLabel);
        const bool hpOpen = c.hpValve == 1;
        EXPECT_EQ(hasLine(kSdPenGreen, {240, 800}, {275 + 35, 800}), hpOpen);   // the open valve's bar
        EXPECT_EQ(hasLine(kSdPenGreen, {240, 800}, {200, 800}), hpOpen);        // and its join to the duct
        EXPECT_EQ(hasLine(kSdPenGreen, {200, 700}, {200, 770}), c.bleedSwitch == 1);
        EXPECT_EQ(count(u"ANTI\nICE"), c.antiIce ? 2u : 0u);
        // The side triangles are the only outlines standing on the wing duct's row.
        std::size_t sideTriangles = 0;
        for (const auto& r : lastFrame().find(RecordOp::polygon))
            sideTriangles += r.localPoints.size() == 3 && r.localPoints[2].y == 490 ? 1 : 0;
        EXPECT_EQ(sideTriangles, c.antiIce ? 2u : 0u);
    }
}

TEST_F(SdBleedPageTest, ThePacksAreOnePathAndTheirValuesAreFixed) {
    show(kSdPageBleed);
    const auto fills = lastFrame().find(RecordOp::fillPath);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush.tag, kSdPenGreyBrush);
    EXPECT_NEAR(fills[0].layoutBox.minX, 124, 0.5);
    EXPECT_NEAR(fills[0].layoutBox.maxX, 876, 0.5);
    const std::u16string fixed[] = {u"24", u"26", u"50", u"230", u"30", u"40", u"160", u"180"};
    for (const auto& t : fixed) EXPECT_FALSE(textsIn(kSdPenGreen).findText(t).empty()) << narrow(t);
    // The left pack temperature needle at 25 % of its dial, from radius 35 to 88.
    const double a = (225 + 0.9 * 25) * 3.14159265358979323846 / 180;
    auto at = [a](float radius) {
        return gfx::PointF{static_cast<float>(200 + radius * std::cos(a)),
                           static_cast<float>(255 + radius * std::sin(a))};
    };
    EXPECT_TRUE(hasLine(kSdPenGreen, at(35), at(88)));
    const std::size_t greenLines = lines(kSdPenGreen).size();
    // Another aircraft state moves the valves but not the fixed needles and numbers.
    sd->bleed.groundAirConnected = true;
    frame();
    EXPECT_EQ(lines(kSdPenGreen).size(), greenLines);
    for (const auto& t : fixed) EXPECT_FALSE(textsIn(kSdPenGreen).findText(t).empty()) << narrow(t);
    EXPECT_EQ(only(u"GND").brush.tag, kSdPenGreen);
    EXPECT_EQ(only(u"RAM\nAIR").text.lineCount, 2);
}

}  // namespace
