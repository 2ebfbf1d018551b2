// The ENGINE and cruise pages and the parts they share, read from a 1024 x
// 1024 recording in layout units.
#include <fstream>
#include <sstream>

#include "ecam/sd_zone_temperature.h"
#include "tests/ecam/sd_page_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;
namespace token = platform::gauge::token;
using A = gfx::StringAlignment;

// Prepares an aircraft with engine 1 stopped and engine 2 turning, then reads engine values, cabin
// values and start valves off the recorded pages. Tokens, start flags and cabin state are changed
// between frames, while the engine mode selector is set through SimVars itself. Many texts are
// looked up by position as well as content, because the same number can appear in several places.
// Expected positions are built from the display's line height, so it is read only after the page
// has been shown.
class SdEnginePartsTest : public SdPageTest {
protected:
    void SetUp() override {
        SdPageTest::SetUp();
        setToken(token::engine(token::kEngineN1, 0), 0);    // engine 1 stopped
        setToken(token::engine(token::kEngineN1, 1), 60);   // engine 2 turning
        setToken(token::engine(token::kEngineOilQuantity, 1), 819.2 * 15);
        setToken(token::engine(token::kEngineVibration, 0), 2);
        setToken(token::engine(token::kEngineVibration, 1), 2);
        sd().fuelUsed[0] = sd().fuelUsed[1] = 1000;
    }
};

TEST_F(SdEnginePartsTest, AStoppedEngineReadsXXForFuelUsedAndOilAndVibrationShowsForBoth) {
    display->onUnitChange(1);
    show(kSdPageCruise);
    const float lh = display->lineHeight();
    ASSERT_GT(lh, 0);
    const auto off = texts().findText(u"XX");
    ASSERT_EQ(off.size(), 2u) << "engine 1's fuel used and oil quantity";
    for (const auto& r : off) EXPECT_EQ(r.brush.tag, kSdPenQuadrantOff);
    // Engine 1's fuel used ends up 150 left of the shared point, which is the mirror of engine 2's
    // 150 to the right.
    EXPECT_NEAR(off[0].text.point.x, 333.33f - 150, 1e-3);
    EXPECT_NEAR(off[1].text.point.x, 183.33f, 1e-3);
    // 1000 lb in kilograms, cut: engine 2's fuel used, left-aligned 150 right of the point.
    const gfx::DrawRecord used = only(u"453");
    EXPECT_NEAR(used.text.point.x, 333.33f + 150, 1e-3);
    EXPECT_NEAR(used.text.point.y, 120 + lh, 1e-3);
    EXPECT_EQ(used.text.alignment, static_cast<int>(A::near));
    EXPECT_EQ(used.brush.tag, kSdPenGreen);
    // On the cruise page the label, its unit and the values share (333.33, 120).
    EXPECT_NEAR(only(u"F.USED").text.point.y, 120, 1e-3);
    EXPECT_EQ(texts().findText(u"KG").near({333.33, 120 + 0.8 * lh}, 0.01).size(), 1u);
    // Engine 2's oil quantity (the host's quarts with the engine's own scatter), left-aligned.
    const auto oil = texts().near({483.33, 250 + lh}, 0.01);
    ASSERT_EQ(oil.size(), 1u);
    // The scatter makes the exact number unsuitable for a check, so the test only requires that a
    // running engine shows something other than XX.
    EXPECT_NE(oil[0].text.text, u"XX");
    EXPECT_EQ(oil[0].text.alignment, static_cast<int>(A::near));
    EXPECT_EQ(oil[0].brush.tag, kSdPenGreen);
    const auto vibration = texts().withFontTag(kSdFontDigit);
    // Vibration does not depend on the engine turning: the stopped engine 1 contributes its two
    // values as well. The digit font singles these texts out on this page.
    ASSERT_EQ(vibration.size(), 4u) << "N1 and N2 vibration of both engines";
    for (const auto& r : vibration) EXPECT_EQ(r.brush.tag, kSdPenGreen);
    EXPECT_TRUE(shows(u"LANDING ELEV"));
    EXPECT_FALSE(shows(u"IGN"));
}

TEST_F(SdEnginePartsTest, FuelUsedFollowsTheUnits) {
    show(kSdPageCruise);
    EXPECT_TRUE(shows(u"1000"));
    EXPECT_TRUE(shows(u"LB"));
    // The unit is changed while the page is open, and the next frame must already show the
    // converted number: 1000 lb is about 453.6 kg, cut to 453.
    display->onUnitChange(1);
    frame();
    EXPECT_TRUE(shows(u"453"));
    EXPECT_FALSE(shows(u"1000"));
}

TEST_F(SdEnginePartsTest, CabinValuesAreCutToTheirStepAndZonesPrintedWhole) {
    struct Case {
        double rate, altitude, delta;
        float zone;
        const char16_t *rateText, *altitudeText, *deltaText, *zoneText;
    };
    // Rate and altitude are cut to tens towards zero: -347 gives -340, 1234 gives 1230, and both
    // -5 and -9 give 0 without a minus sign. The pressure is rounded to one decimal instead, so
    // 7.96 reads 8.0.
    const Case cases[] = {
        {-347, 8000, 7.96, 23.5f, u"-340", u"8000", u"8.0", u"24"},
        {347, 1234, 0.04, 23.49f, u"340", u"1230", u"0.0", u"23"},
        {-5, -9, 0, -10, u"0", u"0", u"0.0", u"-10"},
    };
    show(kSdPageCruise);
    const float lh = display->lineHeight();
    for (const Case& c : cases) {
        state.cabinRate = c.rate;
        state.cabinAltitude = c.altitude;
        state.differentialPressure = c.delta;
        state.zones[0] = c.zone;
        frame();
        // The position is part of the search because in the last case the rate and the altitude
        // both read 0.
        const auto rate = texts().findText(c.rateText).near({750, 550 + lh}, 0.01);
        EXPECT_EQ(rate.size(), 1u) << c.rate;
        EXPECT_EQ(texts().findText(c.altitudeText).near({750, 550 + 4 * lh}, 0.01).size(), 1u) << c.altitude;
        EXPECT_TRUE(shows(c.deltaText)) << c.delta;
        const auto zone = texts().findText(c.zoneText).near({150, 670 + lh}, 0.01);
        ASSERT_EQ(zone.size(), 1u) << c.zone;
        EXPECT_EQ(zone[0].brush.tag, kSdPenGreen);
    }
}

// Halves go upwards, not away from zero: 23.5 becomes 24, but -10.5 becomes -10. A result of zero
// carries no minus sign, and a number too large to print as a temperature reads XX just as NaN
// does.
TEST(SdZoneTemperatureText, TemperaturesRoundToTheNearestDegreeAndPrintWhole) {
    const struct {
        double celsius;
        const char16_t* text;
    } cases[] = {{23.5, u"24"}, {23.49, u"23"}, {-10, u"-10"}, {-10.5, u"-10"}, {100, u"100"}, {-0.4, u"0"},
                 {std::nan(""), u"XX"}, {1e300, u"XX"}};
    for (const auto& c : cases) EXPECT_EQ(zoneTemperatureText(c.celsius), c.text) << c.celsius;
}

using SdEnginePageTest = SdEnginePartsTest;

TEST_F(SdEnginePageTest, TheStartSectionFollowsTheSelectorAndTheStartFlags) {
    struct Case {
        int selector;
        int starting2;
        bool ign;
    };
    const LayoutPoint v1{133.33f, 760}, v2{533.33f, 760};
    show(kSdPageEngine);
    // The first case leaves the section out altogether; the other two differ only in engine 2's
    // start flag, so any change between them belongs to valve 2 and its letter.
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, true}}) {
        SimVars::setEngineModeSelector(c.selector);
        sd().startFlags[1] = c.starting2;
        frame();
        EXPECT_EQ(shows(u"IGN"), c.ign) << c.selector;
        EXPECT_FALSE(shows(u"A"));
        EXPECT_EQ(shows(u"B"), c.starting2 != 0);
        if (!c.ign) {
            // The valve symbols are the only ellipses expected on this page, so a count of zero
            // shows that they are gone.
            EXPECT_EQ(lastFrame().find(RecordOp::ellipse).size(), 0u) << "no valves";
            continue;
        }
        // Valve 1 closed: its bar across the line; valve 2 open while engine 2 starts.
        EXPECT_EQ(lineCount({v1.x, v1.y - 35}, {v1.x, v1.y + 35}, kSdPenGreen), 1);
        // The same symbol is checked in both positions: shut it has the upright bar, open it has
        // the level bar and a further line from 35 to 70 right of its centre. Exactly one of the
        // two bars may be present.
        EXPECT_EQ(lineCount({v2.x, v2.y - 35}, {v2.x, v2.y + 35}, kSdPenGreen), c.starting2 ? 0 : 1);
        EXPECT_EQ(lineCount({v2.x - 35, v2.y}, {v2.x + 35, v2.y}, kSdPenGreen), c.starting2 ? 1 : 0);
        EXPECT_EQ(lineCount({v2.x + 35, v2.y}, {v2.x + 70, v2.y}, kSdPenGreen), c.starting2 ? 1 : 0);
        EXPECT_EQ(texts().findText(u"PSI").size(), 2u);
    }
}

TEST_F(SdEnginePageTest, BleedPressureIsATenthOfTheHostValuePlusTwenty) {
    // The pressures belong to the start section, so the selector must be on before they can be
    // read.
    SimVars::setEngineModeSelector(1);
    const struct {
        double raw;
        // The sum is cut, not rounded: 255 / 10 + 20 = 45.5 reads 45, and 99 / 10 + 20 = 29.9
        // reads 29.
        const char16_t* text;
    } cases[] = {{0, u"20"}, {255, u"45"}, {99, u"29"}};
    show(kSdPageEngine);
    for (const auto& c : cases) {
        setToken(token::engine(token::kEnginePageValue, 0), c.raw);
        setToken(token::engine(token::kEnginePageValue, 1), c.raw);
        frame();
        const auto shown = texts().findText(c.text).withFontTag(kSdFontLabel);
        ASSERT_EQ(shown.size(), 2u) << c.raw;
        // The two values sit inwards of their valves, 70 to the right of the left one and 70 to
        // the left of the right one.
        EXPECT_NEAR(shown[0].text.point.x, 133.33f + 70, 1e-3);
        EXPECT_NEAR(shown[1].text.point.x, 533.33f - 70, 1e-3);
        EXPECT_NEAR(shown[0].text.point.y, 830, 1e-3);
    }
}

TEST_F(SdEnginePageTest, TheFrameAndThePartsPointKeepTheFirstLineHeight) {
    show(kSdPageEngine);
    const float lh = display->lineHeight();
    EXPECT_EQ(only(u"ENGINE").text.point.x, 600);
    EXPECT_NEAR(only(u"F.USED").text.point.y, lh, 1e-3);
    EXPECT_EQ(lineCount({666.66f, 80}, {666.66f, 785}, kSdPenForeground), 1);
    EXPECT_EQ(lineCount({273, 620}, {203, 650}, kSdPenForeground), 1);
    EXPECT_EQ(lineCount({393, 620}, {463, 650}, kSdPenForeground), 1);
    std::string larger = kPageLayout;
    // The search text is 15 characters long and must occur in the page layout; otherwise find
    // returns npos and replace throws. Only the font size changes, so the taller line height can
    // come from nothing else.
    larger.replace(larger.find("MainFontSize=40"), 15, "MainFontSize=60");
    configure(larger);
    frame();
    EXPECT_GT(display->lineHeight(), lh);
    // The line height has grown by now, yet the label still stands at the height measured first.
    EXPECT_NEAR(only(u"F.USED").text.point.y, lh, 1e-3) << "fixed for the module load";
}

}  // namespace

namespace {

// The cockpit's own layout: the oil temperature reads in the danger colour only above its
// limit, not at the temperatures of a normal climb or cruise.
TEST_F(SdEnginePageTest, TheCockpitLayoutShowsOilTemperatureInDangerOnlyAboveItsLimit) {
    // The path starts from the source directory, so the test does not depend on the folder it is
    // run from.
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream layout;
    layout << in.rdbuf();
    configure(layout.str());
    // The host token carries degrees Rankine: 150 degrees Celsius is sent as 423.15 x 1.8 = 761.67
    // and must come back on the page as 150.
    const auto rankine = [](double celsius) { return (celsius + 273.15) * 1.8; };
    const struct {
        double celsius;
        const char16_t* text;
        bool danger;
    } cases[] = {{128, u"128", false}, {150, u"150", false}, {160, u"160", true}};
    show(kSdPageEngine);
    for (const auto& c : cases) {
        // Only engine 2 gets the temperature, which is why each text is expected exactly once.
        setToken(token::engine(token::kEngineOilTemperature, 1), rankine(c.celsius));
        frame();
        const auto shown = texts().findText(c.text);
        ASSERT_EQ(shown.size(), 1u) << c.celsius;
        EXPECT_EQ(shown[0].brush.tag == kSdPenTextDanger, c.danger) << c.celsius << " drawn with " << shown[0].brush.tag;
    }
}

}  // namespace
