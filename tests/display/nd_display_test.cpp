// The generic navigation display as its layout and the host make it: the
// built-in layout, mode and range from the EFIS selections with PLAN refused
// when the layout has none, range rings and figures, the rose and arc ticks,
// traffic colours and altitude texts, and the host GPS route.
#include <cmath>
#include <string>

#include "display/marker_shapes.h"
#include "platform/gauge/host_tokens.h"
#include "tests/display/nd_fixture.h"

namespace token = platform::gauge::token;

namespace {

using nd_test::NdTest;
using platform::gfx::RecordList;
using platform::gfx::RecordOp;

constexpr int kMagneticHeading = 81;

// Radii of the circles drawn with a pen slot, centred on the compass centre.
std::vector<double> circleRadii(const RecordList& records, int penSlot) {
    std::vector<double> radii;
    for (const auto& r : records.withPenTag(penSlot).find(RecordOp::ellipse))
        radii.push_back(std::round(r.localRect.width / 2 * 10) / 10);
    return radii;
}

// The compass ticks: one path of them, each tick a figure of two points from the compass circle in or out.
std::size_t compassTicks(const RecordList& records, const NdModeLayout& m) {
    std::size_t ticks = 0;
    for (const auto& r : records.withPenTag(kNdPenHeadingForeground).find(RecordOp::path)) {
        EXPECT_EQ(r.layoutPoints.size() % 2, 0u);
        for (std::size_t i = 0; i + 1 < r.layoutPoints.size(); i += 2) {
            const auto& a = r.layoutPoints[i];
            const auto& b = r.layoutPoints[i + 1];
            const double inner = std::hypot(a.x - m.centre.x, a.y - m.centre.y);
            EXPECT_NEAR(inner, m.radius, 0.1);
            EXPECT_GT(std::abs(std::hypot(b.x - m.centre.x, b.y - m.centre.y) - inner), 1.0);
            ++ticks;
        }
    }
    return ticks;
}

TEST_F(NdTest, ASectionWithoutKeysGivesA40NmArcAtTheBottomCentre) {
    configure("[ND]\r\n");
    const NdLayout& l = display->layout();
    EXPECT_EQ(display->mode(), kNdArc) << "the constructor's ROSE gives way to the initial mode";
    EXPECT_EQ(display->range(), 40.0f);
    for (const NdModeLayout& m : l.modes) {
        EXPECT_EQ(m.centre.x, 500);
        EXPECT_EQ(m.centre.y, 1000);
        EXPECT_EQ(m.radius, 300);
        EXPECT_EQ(m.rings, 2);
    }
    EXPECT_EQ(l.tcasDisplay, 0);
    EXPECT_EQ(l.ilsDisplay, 1) << "ILS scales on signal";
    EXPECT_EQ(display->penSlot(kNdPenForeground).baseColor, 0xFFFFFFu);
    EXPECT_EQ(display->penSlot(kNdPenBackground).baseColor, 0x000000u);
    EXPECT_EQ(display->shared.getInt(kSlotNdMode), kNdArc);
    EXPECT_EQ(display->shared.getFloat(kSlotNdRange), 40.0f);

    // The initial mode and range act only on the first configuration since load.
    configure("[ND]\r\nHeadingInitialMode=ROSE\r\nHeadingInitialRange=80\r\n");
    EXPECT_EQ(display->mode(), kNdArc);
    EXPECT_EQ(display->range(), 40.0f);
}

TEST_F(NdTest, ModeAndRangeFollowTheSharedSlotsAndPlanIsRefusedWithoutIt) {
    configure("[ND]\r\nPlanModeAvailable=0\r\n");
    powerUp();
    display->shared.setInt(kSlotNdMode, kNdPlan);
    frame();
    EXPECT_EQ(display->mode(), kNdArc);
    EXPECT_EQ(display->shared.getInt(kSlotNdMode), kNdArc) << "the selection is written back";

    display->shared.setInt(kSlotNdMode, kNdRose);
    display->shared.setFloat(kSlotNdRange, 20.0f);
    frame();
    EXPECT_EQ(display->mode(), kNdRose);
    EXPECT_EQ(display->range(), 20.0f);
    EXPECT_NEAR(display->pixelsPerNm(), 300.0 / 20.0, 1e-4);

    configure("[ND]\r\nPlanModeAvailable=1\r\n");
    display->shared.setInt(kSlotNdMode, kNdPlan);
    frame();
    EXPECT_EQ(display->mode(), kNdPlan);

    // The brightness follows its slot.
    display->shared.setFloat(kSlotNdBrightness, 0.5f);
    frame();
    EXPECT_EQ(display->brightness(), 0.5f);
}

TEST_F(NdTest, RangeRingsAndTheirFigures) {
    struct Case {
        int rings;
        std::vector<double> radii;
        std::vector<std::u16string> figures;
    };
    for (const Case& c : {Case{2, {150}, {u"20"}}, Case{3, {100, 200}, {u"13.3", u"26.7"}}}) {
        SCOPED_TRACE(c.rings);
        configure("[ND]\r\nHeadingArcRangeDigitDisplay=1\r\nHeadingArcRings=" + std::to_string(c.rings) + "\r\n");
        frame();
        frame();
        EXPECT_EQ(circleRadii(lastFrame(), kNdPenRing), c.radii);
        EXPECT_EQ(lastFrame().withFontTag(kNdFontRange + kNdArc).find(RecordOp::string).texts(), c.figures);
    }
}

TEST_F(NdTest, ArcTicksAtHeading350AndTheRoseAllRound) {
    configure("[ND]\r\nHeadingArcVerySmallTickSize=10\r\nHeadingRoseVerySmallTickSize=10\r\n");
    setToken(kMagneticHeading, 350);
    powerUp();
    ASSERT_NEAR(SimVars::getMagneticHeadingDegrees(), 350, 1e-6);
    // 170 to 535 degrees every 5: 74 ticks, labels every 30 from 180 to 510, named from 0..360.
    EXPECT_EQ(compassTicks(lastFrame(), display->layout().modes[kNdArc]), 74u);
    const auto arcLabels = lastFrame().withFontTag(kNdFontHeading + kNdArc).find(RecordOp::string).texts();
    EXPECT_EQ(arcLabels, (std::vector<std::u16string>{u"S", u"21", u"24", u"W", u"30", u"33", u"N", u"3", u"6",
                                                      u"E", u"12", u"15"}));

    display->shared.setInt(kSlotNdMode, kNdRose);
    frame();
    EXPECT_EQ(compassTicks(lastFrame(), display->layout().modes[kNdRose]), 72u);
    EXPECT_EQ(lastFrame().withFontTag(kNdFontHeading + kNdRose).find(RecordOp::string).size(), 12u);

    display->shared.setInt(kSlotNdMode, kNdPlan);
    frame();
    EXPECT_EQ(compassTicks(lastFrame(), display->layout().modes[kNdPlan]), 0u) << "no rose in PLAN";
    EXPECT_TRUE(lastFrame().withPenTag(kNdPenHeadingForeground).find(RecordOp::line).empty()) << "no rose in PLAN";
    EXPECT_TRUE(lastFrame().withPenTag(kNdPenAircraft).empty()) << "nor the aircraft symbol";
}

// A heading beyond one turn, below zero or far beyond any int, as a host may
// send it: the heading window shows the heading of one turn and the arc keeps
// the ticks it has at a heading of one turn.
TEST_F(NdTest, TheHeadingWindowShowsAnyHostHeadingWithinOneTurn) {
    configure("[ND]\r\n");
    setToken(kMagneticHeading, 350.0);
    powerUp();
    const std::size_t ticks = compassTicks(lastFrame(), display->layout().modes[kNdArc]);
    ASSERT_GT(ticks, 30u);
    struct Case {
        double hostHeading;
        const char16_t* shown;   // nullptr: any figure of one turn
    };
    for (const Case& c : {Case{350.0, u"350"}, Case{710.0, u"350"}, Case{-10.0, u"350"}, Case{-3590.0, u"010"},
                          Case{1e12, nullptr}, Case{-4e15, nullptr}, Case{1.124e299, nullptr}}) {
        SCOPED_TRACE(c.hostHeading);
        setToken(kMagneticHeading, c.hostHeading);
        frame();
        const auto figures = lastFrame().withFontTag(kNdFontHeadingWindow + kNdArc).find(RecordOp::string).texts();
        ASSERT_EQ(figures.size(), 1u);
        if (c.shown) {
            EXPECT_EQ(figures[0], c.shown);
        } else {
            ASSERT_EQ(figures[0].size(), 3u);
            int degrees = 0;
            for (char16_t digit : figures[0]) {
                ASSERT_TRUE(digit >= u'0' && digit <= u'9');
                degrees = degrees * 10 + (digit - u'0');
            }
            EXPECT_LE(degrees, 360);
        }
        EXPECT_EQ(compassTicks(lastFrame(), display->layout().modes[kNdArc]), ticks);
    }
}

// The information figures of host quantities (ground speed, autopilot
// heading): a number the host sends far beyond an int shows as the figure at
// the end of the range on its own side, never as one of the other sign.
TEST_F(NdTest, InfoFiguresOfHostQuantitiesBeyondAnIntKeepTheirSign) {
    configure("[ND]\r\nInfoGSPosition=100,100\r\nInfoAPHeadingPosition=100,200\r\n");
    powerUp();
    const struct {
        const char* what;
        int tokenId;
        int item;
        double ordinaryValue;
        const char16_t* ordinary;
        double hostValue;
    } cases[] = {
        {"ground speed", token::kBodyVelocityZ, kNdInfoGs, 250.2 / 0.5926355, u"250", 2.5e297},
        {"autopilot heading", token::kAutopilotHeading, kNdInfoApHeading, 270.0, u"270", 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto figure = [&] {
            const auto texts = lastFrame().withFontTag(kNdFontInfoFirst + c.item).find(RecordOp::string).texts();
            return texts.empty() ? std::u16string() : texts.back();
        };
        setToken(c.tokenId, c.ordinaryValue);
        frame();
        EXPECT_EQ(figure(), c.ordinary);
        setToken(c.tokenId, c.hostValue);
        frame();
        const std::u16string shown = figure();
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(shown[0], u'-') << std::string(shown.begin(), shown.end());
        EXPECT_GE(shown.size(), 9u) << std::string(shown.begin(), shown.end());
        setToken(c.tokenId, c.ordinaryValue);
    }
}

TEST_F(NdTest, TrafficColoursByDistanceAltitudeTextsAndTheUsersOwnEntryLeftOut) {
    configure("[ND]\r\nTCASDisplay=1\r\n");
    const int own = SimVars::getBaroAltitudeFeetTruncated();
    addTraffic(2.5, 0, own + 1250);
    addTraffic(6.0, 90, own - 1250, -1500);   // descending
    addTraffic(12.0, 180, own + 1250);
    powerUp();
    frame(2.0);
    ASSERT_EQ(display->traffic().getCount(), 4) << "the host's list begins with the user's own aircraft";
    const RecordList drawn = lastFrame().find(RecordOp::polygon);
    const double ppnm = 300.0 / 40.0;
    // Diamonds about each position, north-up: (500, 1000) is the aircraft.
    EXPECT_EQ(drawn.withPenTag(kNdPenTcasDanger).near({500, 1000 - 2.5 * ppnm}, 16).size(), 1u);
    EXPECT_EQ(drawn.withPenTag(kNdPenTcasNear).near({500 + 6 * ppnm, 1000}, 16).size(), 1u);
    EXPECT_EQ(drawn.withPenTag(kNdPenTcasNormal).near({500, 1000 + 12 * ppnm}, 16).size(), 1u);
    // Three labels: the user's own entry, at no distance and no height difference, has none.
    const auto texts = lastFrame().withFontTag(kNdFontTcas).find(RecordOp::string).texts();
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"12", u"-12", u"12"}));
    // The descending one has its arrow left of the symbol, in the symbol font.
    const auto arrows = lastFrame().withFontTag(kNdFontTcasSymbol).find(RecordOp::string);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].text.text, std::u16string(1, char16_t{226}));
    EXPECT_LT(arrows[0].layoutBox.maxX, 500 + 6 * ppnm);
}

TEST_F(NdTest, ThePlanModeDrawsTheHostRouteWithTheActiveWaypointApart) {
    configure("[ND]\r\nFPWaypointLabelOffset=20,0\r\n");
    const char* idents[] = {"ALPHA", "BRAVO", "CHRLY"};
    for (int i = 0; i < 3; ++i) gps.add({idents[i], 45.0 + 0.1 * (i + 1), 7.0, 0.0});
    display->shared.setInt(kSlotNdMode, kNdPlan);
    display->shared.setInt(kSlotPlanCentreLeg, 99);
    powerUp();
    EXPECT_EQ(display->shared.getInt(kSlotPlanCentreLeg), 2) << "the centre index clamped to the table";
    const auto labels = lastFrame().withFontTag(kNdFontPlan).find(RecordOp::string).texts();
    EXPECT_EQ(labels, (std::vector<std::u16string>{u"ALPHA", u"BRAVO", u"CHRLY"}));
    EXPECT_EQ(lastFrame().withPenTag(kNdPenNextWaypoint).find(RecordOp::polygon).size(), 1u);
    EXPECT_EQ(lastFrame().withPenTag(kNdPenWaypoint).find(RecordOp::polygon).size(), 2u);
    EXPECT_EQ(lastFrame().withPenTag(kNdPenInactiveRoute).find(RecordOp::lines).size(), 1u);

    gps.clear();
    frame(2.0);
    EXPECT_EQ(lastFrame().withFontTag(kNdFontPlan).find(RecordOp::string).texts(),
              (std::vector<std::u16string>{u"NO FP"}));
}

}  // namespace
