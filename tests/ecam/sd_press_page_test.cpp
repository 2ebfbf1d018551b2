// The CAB PRESS page as recorded in layout units: the landing elevation, the
// three dials' needles and values, and the valves.
#include <limits>

#include "tests/ecam/sd_systems_fixture.h"

namespace {

using namespace sd_test;
namespace gfx = platform::gfx;

using SdPressPageTest = SdSystemsTest;

// Plays a reading that has no usable value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The needle of the dial centred at c, or none.
std::vector<gfx::DrawRecord> needles(const gfx::RecordList& frame, gfx::PointF c) {
    std::vector<gfx::DrawRecord> out;
    // A needle is known by its pen and by starting at the dial's centre. The exact comparison
    // relies on centres with whole coordinates, such as 200, 330, which a float holds without
    // rounding, and on the centre being the line's first point.
    for (const auto& r : frame.find(RecordOp::line))
        if ((r.pen.tag == kSdPenNeedleNormal || r.pen.tag == kSdPenNeedleDanger) && r.localPoints[0].x == c.x &&
            r.localPoints[0].y == c.y)
            out.push_back(r);
    return out;
}

TEST_F(SdPressPageTest, TheLandingElevationComesFromTheArrivalLeg) {
    struct Case {
        bool has;
        double elevation;
        const char16_t* text;
    };
    // Elevations are cut toward zero, so 364.7 gives 364 and -12.5 gives -12. A value that is not
    // a number looks the same as having no arrival leg.
    const Case cases[] = {{false, 0, u"---"}, {true, 364.7, u"364"}, {true, -12.5, u"-12"}, {true, kNaN, u"---"}};
    for (const Case& c : cases) {
        sd->press.hasLandingElevation = c.has;
        sd->press.landingElevation = c.elevation;
        show(kSdPagePress);
        const gfx::DrawRecord r = only(c.text);
        EXPECT_EQ(r.font.tag, kSdFontMain);
        EXPECT_NEAR(r.text.point.x, 850, 1e-3);
        EXPECT_EQ(r.text.alignment, static_cast<int>(gfx::StringAlignment::near));
    }
}

TEST_F(SdPressPageTest, TheDialsShowNeedlesAndValuesInTheirColours) {
    struct Case {
        double dp, rate, altitude;
        // A pen slot, or -1 when the dial must show no needle; rateNeedle below follows the same
        // rule.
        int dpNeedle;
        const char16_t* dpText;
        int dpBrush;
        double dpAngle;
        int rateNeedle;
        const char16_t* rateText;
        int rateBrush;
        const char16_t* altText;
        int altBrush;
        bool safetyOpen;
    };
    const int nn = kSdPenNeedleNormal, nd = kSdPenNeedleDanger, tn = kSdPenTextNormal, td = kSdPenTextDanger;
    // The scale runs from -1 at 135 degrees to 10 at 315, which is 180 degrees for 11 units. For
    // 8.5 that gives 135 + 9.5 x 180 / 11 = 290.45 degrees.
    auto dpAt = [](double v) { return 135 + (v + 1) * 180 / 11; };
    // Needle and value change colour at limits of their own: at 8.5 the needle is already in
    // danger and the number is not, and at a rate of -2000 it is the other way round. A pressure
    // of -3 pins the needle at the -1 end while the number still reads -3.0. The cabin altitude is
    // cut to tens toward zero: 1234 gives 1230 and -55 gives -50.
    const Case cases[] = {
        {8.5, 0, 0, nd, u"8.5", tn, dpAt(8.5), nn, u"0", tn, u"0", tn, false},
        {8.6, 0, 0, nd, u"8.6", td, dpAt(8.6), nn, u"0", tn, u"0", tn, true},
        {-3, 0, 0, nn, u"-3.0", td, dpAt(-1), nn, u"0", tn, u"0", tn, false},
        {1, -2000, 1234, nn, u"1.0", tn, dpAt(1), nn, u"-2000", td, u"1230", tn, false},
        {1, 1900, -55, nn, u"1.0", tn, dpAt(1), nd, u"1900", td, u"-50", tn, false},
        {1, 0, 9600, nn, u"1.0", tn, dpAt(1), nn, u"0", tn, u"9600", td, false},
        {kNaN, kNaN, kNaN, -1, u"XX", kSdPenQuadrantOff, 0, -1, u"XX", kSdPenQuadrantOff, u"XX", kSdPenQuadrantOff,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dp << " " << c.rate << " " << c.altitude);
        sd->press.differentialPressure = c.dp;
        sd->press.cabinRate = c.rate;
        sd->press.cabinAltitude = c.altitude;
        show(kSdPagePress);
        const auto dp = needles(lastFrame(), {200, 330});
        const auto rate = needles(lastFrame(), {500, 280});
        ASSERT_EQ(dp.size(), c.dpNeedle < 0 ? 0u : 1u);
        ASSERT_EQ(rate.size(), c.rateNeedle < 0 ? 0u : 1u);
        if (c.dpNeedle >= 0) {
            EXPECT_EQ(dp[0].pen.tag, c.dpNeedle);
            // angleOf() returns -180 to 180, so 290.45 degrees comes back as -69.55. The remainder
            // removes the full turn before comparing.
            EXPECT_NEAR(std::remainder(angleOf(dp[0]) - c.dpAngle, 360), 0, 1e-3);
        }
        if (c.rateNeedle >= 0) {
            EXPECT_EQ(rate[0].pen.tag, c.rateNeedle);
        }
        struct Text {
            gfx::PointF at;
            const char16_t* text;
            int brush;
        };
        for (const Text& t : {Text{{230, 380}, c.dpText, c.dpBrush}, Text{{550, 280}, c.rateText, c.rateBrush},
                              Text{{860, 380}, c.altText, c.altBrush}}) {
            // Found by place and font rather than by text, because rate and altitude can both read
            // 0 in one frame.
            const auto found = texts().near({t.at.x, t.at.y}, 1e-3).withFontTag(kSdFontDigit);
            ASSERT_EQ(found.size(), 1u) << narrow(t.text);
            EXPECT_EQ(narrow(found[0].text.text), narrow(t.text));
            EXPECT_EQ(found[0].brush.tag, t.brush) << narrow(t.text);
        }
        // The safety valve: along the wall while closed, across it while open.
        EXPECT_EQ(!lines(kSdPenGreen).near({960, 600}, 1e-3).empty(), c.safetyOpen);
        EXPECT_EQ(!lines(kSdPenGreen).near({910, 650}, 1e-3).empty(), !c.safetyOpen);
    }
}

TEST_F(SdPressPageTest, InletExtractPacksAndTheOutflowValve) {
    struct Case {
        bool onGround;
        int fadecMode;
        bool open;
    };
    // On the ground the valves are open at FADEC mode 3 and closed at 4; in flight they are closed
    // at mode 0. The two checks look for the open and the closed line, so a valve drawn in both
    // positions fails.
    for (const Case& c : {Case{true, 3, true}, Case{true, 4, false}, Case{false, 0, false}}) {
        sd->press.onGround = c.onGround;
        sd->press.fadecMode = c.fadecMode;
        show(kSdPagePress);
        EXPECT_EQ(!lines(kSdPenGreen).near({260, 820}, 1e-3).empty(), c.open) << c.fadecMode;
        EXPECT_EQ(!lines(kSdPenGreen).near({450, 750}, 1e-3).empty(), !c.open) << c.fadecMode;
    }
    sd->press.packSwitch[0] = 1;
    sd->press.onGround = true;
    frame();
    const auto packs = lastFrame().find(RecordOp::polygon);
    // The polygons are taken in drawing order, pack 1 before pack 2. Switching on pack 1 alone
    // must leave the second one orange, label included.
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].pen.tag, kSdPenForeground);
    EXPECT_EQ(packs[1].pen.tag, kSdPenOrange);
    EXPECT_EQ(only(u"PACK 2").brush.tag, kSdPenOrange);
    // On the ground the outflow valve opens half a step per draw: 200 draws open it fully.
    resetModuleLoad();
    // The draws above have already moved the valve, which is why the reset comes first. Then 199
    // draws of half a step reach 99.5, just short of the 100 steps of a fully open valve.
    for (int i = 0; i < 199; ++i) frame();
    auto outflowEnd = [&] {
        // The valve's start may lie a few units off 720, 740, so it is matched within 6. Asking
        // for an end above 740 leaves out lines that leave the same spot sideways or downward.
        for (const auto& r : lines(kSdPenGreen))
            if (std::fabs(r.localPoints[0].x - 720) < 6 && std::fabs(r.localPoints[0].y - 740) < 6 &&
                r.localPoints[1].y < 740)
                return r.localPoints[1];
        return gfx::PointF{0, 0};
    };
    EXPECT_LT(outflowEnd().x, 719.5f);   // not quite upright yet
    frame();
    EXPECT_NEAR(outflowEnd().x, 720, 1e-3);
    // Fully open, the valve stands upright and 120 units long: 740 - 120 = 620.
    EXPECT_NEAR(outflowEnd().y, 620, 1e-3);
    // One draw more must not carry it past the upright position.
    frame();
    EXPECT_NEAR(outflowEnd().y, 620, 1e-3);
}

}  // namespace
