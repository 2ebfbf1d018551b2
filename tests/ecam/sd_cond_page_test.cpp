// The COND page as recorded in layout units: the hot-air valve, the zone
// needles and the zone temperatures in the FMGC's unit.
#include <limits>

#include "tests/ecam/sd_systems_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;

using SdCondPageTest = SdSystemsTest;

// The angles of the zone needles, in zone order; a missing needle reads NaN.
std::vector<double> needleAngles(const gfx::RecordList& frame) {
    const float xs[3] = {250, 450, 640};
    std::vector<double> out(3, std::numeric_limits<double>::quiet_NaN());
    for (const auto& r : frame.find(RecordOp::polygon)) {
        if (r.localPoints.size() != 5 || r.pen.tag != kSdPenGreen) continue;
        for (int z = 0; z < 3; ++z)
            if (std::fabs(r.localPoints[0].x - xs[z]) < 1e-3 && std::fabs(r.localPoints[0].y - 520) < 1e-3)
                out[z] = std::atan2(r.localPoints[1].y - 520, r.localPoints[1].x - xs[z]) * 180 /
                         3.14159265358979323846;
    }
    return out;
}

TEST_F(SdCondPageTest, TheNeedlesFollowTheZonesWhileHotAirIsOn) {
    struct Case {
        bool hotAir;
        double t[3];
        double angle[3];   // -90 is straight up (270)
        bool valveOpen;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {false, {24, 35, 15}, {-135, -135, -135}, false},
        {true, {24, 15, 35}, {-90, -135, -45}, true},
        {true, {21, 30, nan}, {-112.5, -45, nan}, true},
    };
    display->onUnitChange(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotAir);
        sd->cond.hotAir = c.hotAir;
        std::copy(std::begin(c.t), std::end(c.t), sd->cond.zoneTemperature);
        show(kSdPageCond);
        const auto angles = needleAngles(lastFrame());
        for (int z = 0; z < 3; ++z) {
            if (std::isnan(c.angle[z])) {
                EXPECT_TRUE(std::isnan(angles[z])) << z;
            } else {
                EXPECT_NEAR(angles[z], c.angle[z], 1e-3) << z;
            }
        }
        EXPECT_EQ(hasLine(kSdPenGreen, {765, 550}, {835, 550}), c.valveOpen);
        EXPECT_EQ(hasLine(kSdPenGreen, {800, 515}, {800, 585}), !c.valveOpen);
    }
}

TEST_F(SdCondPageTest, ZoneTemperaturesInTheFmgcsUnit) {
    struct Case {
        int kilograms;
        double celsius;
        const char16_t* unit;
        const char16_t* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // Printed whole, as the cruise page prints them: a cold or hot zone is never cut short.
        {1, 24, u"\u00B0C", u"24"}, {1, 23.5, u"\u00B0C", u"24"}, {1, 104, u"\u00B0C", u"104"},
        {1, -10, u"\u00B0C", u"-10"}, {0, 24, u"\u00B0F", u"75"}, {0, 40, u"\u00B0F", u"104"},
        {1, inf, u"\u00B0C", u"XX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.celsius);
        display->onUnitChange(c.kilograms);
        sd->cond.zoneTemperature[0] = c.celsius;
        show(kSdPageCond);
        // In the header and above the zones.
        EXPECT_EQ(pageTexts(kSdPenBlue, c.unit), 2u);
        const auto zone = texts().near({250, 270 + display->lineHeight()}, 1e-3);
        ASSERT_EQ(zone.size(), 1u);
        EXPECT_EQ(narrow(zone[0].text.text), narrow(c.text));
        EXPECT_EQ(zone[0].brush.tag, kSdPenGreen);
    }
    EXPECT_EQ(only(u"CKPT").brush.tag, kSdPenForeground);
    EXPECT_GE(lastFrame().find(RecordOp::fillRect).withBrushTag(kSdPenBackground).size(), 2u);
}

}  // namespace
