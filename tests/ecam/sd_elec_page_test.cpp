// The ELEC page as recorded in layout units: the network routed by the
// sources that are on, the boxes' values, the generators' factors from the
// module's own generator, and the generator drives' temperatures.
#include <cstdlib>
#include <limits>

#include "frame/base/module_load.h"
#include "tests/ecam/sd_systems_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;

using SdElecPageTest = SdSystemsTest;

void setSources(SdElecReadings& e, bool gen1, bool gen2, bool apu, bool ext) {
    e.engineTurning[0] = e.generatorSwitch[0] = gen1;
    e.engineTurning[1] = e.generatorSwitch[1] = gen2;
    e.apuGeneratorOn = apu;
    e.externalPower = ext;
}

TEST_F(SdElecPageTest, TheNetworkFollowsTheFirstMatchingCase) {
    struct Case {
        bool gen1, gen2, apu, ext;
        std::size_t greenLines;
        gfx::PointF feed;   // a point only this case's own lines reach; (0, 0) none
        bool side1, side2;
    };
    const Case cases[] = {
        {true, true, true, true, 2 + 5 + 2, {0, 0}, true, true},
        {true, false, true, true, 1 + 3 + 5 + 2, {370, 580}, true, true},
        {true, false, false, true, 1 + 5, {0, 0}, true, false},
        {false, true, true, true, 1 + 3 + 5 + 2, {800, 580}, true, true},
        {false, false, true, true, 4 + 5 + 2, {650, 580}, true, true},
        {false, false, true, false, 4 + 5 + 2, {180, 550}, true, true},
        {false, false, false, false, 0, {0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gen1 << c.gen2 << c.apu << c.ext);
        setSources(sd->elec, c.gen1, c.gen2, c.apu, c.ext);
        show(kSdPageElec);
        const auto green = lines(kSdPenGreen);
        EXPECT_EQ(green.size(), c.greenLines);
        if (c.feed.x != 0) {
            EXPECT_FALSE(green.near({c.feed.x, c.feed.y}, 1e-3).empty());
        }
        EXPECT_EQ(shows(u"30") && shows(u"35"), c.side1);
        EXPECT_EQ(shows(u"29") && shows(u"36"), c.side2);
        EXPECT_EQ(shows(u"EXT PWR"), c.ext);
    }
}

TEST_F(SdElecPageTest, WithNothingOnTheBoxesShowZerosAndNoFrequency) {
    sd->elec.batteryVoltage[0] = 25;
    sd->elec.batteryVoltage[1] = 26;
    show(kSdPageElec);
    EXPECT_TRUE(lines(kSdPenGreen).empty());
    // TR 1 and TR 2 volts and amps, both generators' load and volts, both
    // batteries' amps, and both generator drives at 0 degrees.
    EXPECT_EQ(pageTexts(kSdPenGreen, u"0"), 12u);
    EXPECT_EQ(pageTexts(kSdPenOrange, u"XX"), 2u);
    EXPECT_EQ(count(u"25"), 1u);
    EXPECT_EQ(count(u"26"), 1u);
    EXPECT_FALSE(shows(u"EXT PWR"));
    const gfx::DrawRecord caption = only(u"APU GEN");
    EXPECT_EQ(caption.font.tag, kSdFontLegend);
    EXPECT_NEAR(caption.text.point.x, 370, 1e-3);
    EXPECT_EQ(caption.text.alignment, static_cast<int>(gfx::StringAlignment::near));
    for (const char16_t* bar : {u"DC BAT", u"DC ESS", u"DC 1", u"DC 2", u"AC 1", u"AC 2", u"AC ESS"})
        EXPECT_EQ(only(bar).brush.tag, kSdPenGreen) << narrow(bar);
    EXPECT_EQ(lastFrame().find(RecordOp::fillRect).withBrushTag(kSdPenGreyBrush).size(), 7u);
    const auto triangles = lastFrame().find(RecordOp::polygon).withPenTag(kSdPenForeground);
    ASSERT_EQ(triangles.size(), 2u);
    EXPECT_NEAR(triangles[0].localPoints[2].y, 260, 1e-3);   // points up
    EXPECT_NEAR(triangles[1].localPoints[2].y, 380, 1e-3);   // points down
}


struct ElecValues : SdSystemsTest {
    std::vector<std::u16string> generator(int which) const { return column(which == 0 ? 175 : 855, kSdPenGreen); }
};

TEST_F(ElecValues, TheGeneratorsCarryFactorsThatHoldForTheModuleLoad) {
    auto number = [](const std::u16string& t) { return std::atof(narrow(t).c_str()); };
    std::vector<std::vector<std::u16string>> bySeed;
    for (unsigned seed : {1u, 40000u, 3000000u, 1u}) {
        SCOPED_TRACE(seed);
        // A new load seeds the generator on its first host refresh; the test seeds it after.
        resetModuleLoad();
        display->selectPage(kSdPageNone);
        frame();
        platform::crt::srand(seed);
        const double f1 = platform::crt::rand() / 32767.0 * 0.2 + 0.9;
        const double f2 = platform::crt::rand() / 32767.0 * 0.2 + 0.9;
        platform::crt::srand(seed);
        setSources(sd->elec, true, true, false, false);
        show(kSdPageElec);
        const auto gen1 = generator(0), gen2 = generator(1);
        ASSERT_EQ(gen1.size(), 3u);
        ASSERT_EQ(gen2.size(), 3u);
        // Volts are the factor (0.9 to 1.1) times 115 and 116; loads ((f - 1) x 3 + 1) x 34.
        EXPECT_NEAR(number(gen1[1]), f1 * 115, 0.5);
        EXPECT_NEAR(number(gen2[1]), f2 * 116, 0.5);
        EXPECT_NEAR(number(gen1[0]), ((f1 - 1) * 3 + 1) * 34, 0.5);
        EXPECT_NEAR(number(gen2[0]), ((f2 - 1) * 3 + 1) * 34, 0.5);
        EXPECT_GE(number(gen1[1]), 103);
        EXPECT_LE(number(gen1[1]), 127);
        EXPECT_GE(number(gen2[1]), 104);
        EXPECT_LE(number(gen2[1]), 128);
        for (const auto* g : {&gen1, &gen2}) {
            EXPECT_GE(number((*g)[0]), 23);
            EXPECT_LE(number((*g)[0]), 45);
            EXPECT_EQ(narrow((*g)[2]), "400");
        }
        // Later draws keep the factors, whatever the generator gives meanwhile.
        platform::crt::rand();
        frame();
        EXPECT_EQ(generator(0), gen1);
        EXPECT_EQ(generator(1), gen2);
        std::vector<std::u16string> all = gen1;
        all.insert(all.end(), gen2.begin(), gen2.end());
        bySeed.push_back(all);
    }
    // The same seed after a fresh load gives the same values; other seeds others.
    EXPECT_EQ(bySeed[3], bySeed[0]);
    EXPECT_NE(bySeed[1], bySeed[0]);
}

TEST_F(SdElecPageTest, TheGeneratorDrivesTemperaturesAreShownInStepsOfFive) {
    struct Case {
        double temperature;
        const char16_t* text;
    };
    const Case cases[] = {{87, u"85"}, {89.9, u"85"}, {90, u"90"}, {-7, u"-5"},
                          {std::numeric_limits<double>::infinity(), u"XX"}};
    for (const Case& c : cases) {
        sd->elec.idgTemperature[0] = c.temperature;
        sd->elec.idgTemperature[1] = 0;
        show(kSdPageElec);
        const auto at = texts().near({300, 760}, 1e-3);
        ASSERT_EQ(at.size(), 1u) << c.temperature;
        EXPECT_EQ(narrow(at[0].text.text), narrow(c.text)) << c.temperature;
        EXPECT_EQ(at[0].font.tag, kSdFontLabel);
    }
}

}  // namespace
