// The engine and warning display's engine gauges as drawn: scales, needles
// and values by the engines and the mode selector, the thrust figures
// stopped at the take-off limit, the autothrust command arc, REV and AVAIL,
// the start brackets, and the dial additions and peak marks by the lever
// circle size.
#include <cmath>
#include <string>

#include "tests/ecam/ewd_fixture.h"

namespace {

using ewd_test::EwdTest;
using ewd_test::kLayout;
using platform::gfx::RecordOp;
namespace token = platform::gauge::token;

// The layout with one key's value changed (the first of a key is the one read).
std::string with(std::string layout, const std::string& key, const std::string& value) {
    // The search takes the first place where the key's text stands, even inside a longer key that
    // ends the same way. The key must be in the layout: if it is not, replace() throws
    // std::out_of_range. The text is taken by value, so kGauges itself is not changed.
    const std::size_t at = layout.find(key + "=");
    const std::size_t end = layout.find("\r\n", at);
    return layout.replace(at, end - at, key + "=" + value);
}

constexpr double kPi = 3.14159265358979323846;

// N1 and EGT are dials and N2 and FF plain texts. The tests below depend on these numbers: the N1
// dial spreads 110 percent over the 210 degrees from 150 to 360, its threshold is 100, and that of
// EGT is 915.
const std::string kGauges = std::string(kLayout) +
    "EngineOffManaged=YES\r\nQuadrantOffColor=GREY\r\n"
    "N1DisplayType=QUADRANT\r\nN1Box=40,40,560,240\r\nN1Max=110\r\nN1StartAngle=150\r\nN1EndAngle=360\r\n"
    "N1DangerZone=YES\r\nN1DangerThreshold=100\r\nN1TickSize=16\r\nN1TickInterval=10\r\nN1TickLabelInterval=50\r\n"
    "N1TickValueDivider=10\r\nN1ValueDisplayed=YES\r\nN1ValueOffset=45,45\r\nN1Decimals=1\r\nN1Label=N1\r\n"
    "N1LabelOffset=260,80\r\n"
    "EGTDisplayType=QUADRANT\r\nEGTBox=40,280,560,450\r\nEGTMax=1000\r\nEGTStartAngle=180\r\nEGTEndAngle=360\r\n"
    "EGTDangerZone=YES\r\nEGTDangerThreshold=915\r\nEGTTickSize=14\r\nEGTTickInterval=100\r\nEGTValueDisplayed=YES\r\n"
    "EGTValueOffset=0,40\r\nEGTLabel=EGT\r\n"
    "N2DisplayType=TEXT\r\nN2Box=122,480,478,520\r\nN2Max=110\r\nN2Decimals=1\r\nN2Label=N2\r\n"
    "FFDisplayType=TEXT\r\nFFBox=122,530,478,570\r\nFFMax=9999\r\nFFLabel=FF\r\nFFLegend=LBS\r\n"
    "FFLegendOffset=178,58\r\n"
    "ThrottleCircleSize=9\r\nEngineStartDisplay=YES\r\nEngineStartSymbolWidth=70\r\nEngineStartSymbolHeight=12\r\n"
    "EngineStartTopSymbolOffset=70\r\nEngineStartBottomSymbolOffset=70\r\n";

class EwdGaugesTest : public EwdTest {
protected:
    // The base SetUp comes first because it creates the display and surface that configure() uses.
    // The limits are set apart from each other, 92.3, 88.0 and 89.5, so a mark drawn at the wrong
    // one shows in its angle.
    void SetUp() override {
        EwdTest::SetUp();
        configure(kGauges);
        EwdThrustReadings& t = display->thrust;
        t.limitsKnown = true;
        t.takeoffLimit = 92.3;
        t.flexLimit = 88.0;
        t.currentLimit = 89.5;
        t.idleN1 = 20;
    }
    // The layout size is passed on after each load, so that the surface scales by the sizes just
    // read.
    void configure(const std::string& text) {
        display->loadDisplayConfig(text);
        surface->setLayoutSize(display->sizeX(), display->sizeY());
    }
    // N2 is always 8 above N1, which gives a test a known N2 text: an N1 of 20 shows as 28.0.
    void runEngines(double n1) {
        for (int e = 0; e < 2; ++e) {
            setEngine(token::kEngineN1, e, n1);
            setEngine(token::kEngineN2, e, n1 + 8);
        }
    }
    // Keeps the line work of the last frame in one pen and leaves out texts and fills. The drawing
    // order is kept, and the tests rely on it when they take element 0 for engine 1.
    platform::gfx::RecordList lines(int penTag) const {
        auto all = lastFrame().withPenTag(penTag);
        std::vector<platform::gfx::DrawRecord> out;
        for (const auto& r : all)
            if (r.op == RecordOp::line || r.op == RecordOp::lines || r.op == RecordOp::arc || r.op == RecordOp::ellipse)
                out.push_back(r);
        return platform::gfx::RecordList(out);
    }
    // The angle (degrees) of a radial line about engine 1's N1 dial centre.
    double angleAboutN1Centre(const platform::gfx::DrawRecord& r) const {
        const LayoutPoint c = display->engineGauge(kGaugeN1).centre[0];
        // The last point of the record is measured, which must be one away from the centre. With y
        // growing downwards the angle runs clockwise from the right. An N1 of 80 lies at about
        // 302.7 degrees: atan2 gives -57.3 and adding 360 brings it into the dial's range.
        const auto& far = r.layoutPoints.back();
        double a = std::atan2(far.y - c.y, far.x - c.x) * 180 / kPi;
        return a < 0 ? a + 360 : a;
    }
    // The dial's scale as kGauges sets it: 92.3 lies at 150 + 92.3 * 210 / 110, about 326.2
    // degrees, and 110 at 360.
    static double n1Angle(double n1) { return 150 + n1 * 210.0 / 110; }
};

TEST_F(EwdGaugesTest, ScalesNeedlesAndValuesFollowTheEnginesAndTheModeSelector) {
    struct Case {
        const char* name;
        double n1;
        int selector;
        bool shown;
    };
    // With the engines stopped the selector alone brings the gauges back, and with the engines
    // running they show even at OFF.
    for (const Case& c : {Case{"engines off, selector OFF", 0, 0, false},
                          Case{"engines off, selector IGN", 0, 1, true},
                          Case{"engines running", 60, 0, true}}) {
        SCOPED_TRACE(c.name);
        runEngines(c.n1);
        SimVars::setEngineModeSelector(c.selector);
        powerUp();
        const auto xx = lastFrame().findText(u"XX");
        EXPECT_EQ(xx.size(), c.shown ? 0u : 8u) << "N1, EGT, N2 and FF of two engines";
        if (!c.shown) {
            ASSERT_FALSE(xx.empty());
            EXPECT_EQ(xx[0].brush.tag, kEicasPenQuadrantOff);
        }
        EXPECT_EQ(lines(kEicasPenNeedleNormal).size(), c.shown ? 4u : 0u) << "an N1 and an EGT needle per engine";
        // The scale ticks (normal pen) stand only while shown; off, the arcs turn grey.
        EXPECT_EQ(lastFrame().withPenTag(kEicasPenQuadrantNormal).find(RecordOp::line).empty(), !c.shown);
        EXPECT_EQ(lastFrame().withPenTag(kEicasPenQuadrantOff).find(RecordOp::arc).empty(), c.shown);
        if (c.shown) {
            // Found twice, once per engine. N2 cannot be mistaken for it, as it reads 8.0 or 68.0
            // here.
            EXPECT_EQ(lastFrame().findText(c.n1 == 0 ? u"0.0" : u"60.0").size(), 2u);
        }
    }
}

TEST_F(EwdGaugesTest, TheN1NeedleAndValueStopAtTheTakeOffLimitUnlessTheThrustModelAsksOtherwise) {
    // 97.0 is above the take-off limit of 92.3, so both the figure and the needle must stop there
    // until unclampedDisplay lifts the stop.
    runEngines(97.0);
    powerUp();
    EXPECT_EQ(lastFrame().findText(u"92.3").size(), 2u);
    EXPECT_TRUE(lastFrame().findText(u"97.0").empty());
    // Engine 1's N1 needle, the first needle drawn, at the limit's angle.
    const auto needles = lines(kEicasPenNeedleNormal);
    ASSERT_FALSE(needles.empty());
    EXPECT_NEAR(angleAboutN1Centre(needles[0]), n1Angle(92.3), 0.2);

    display->thrust.unclampedDisplay = true;
    powerUp();
    EXPECT_EQ(lastFrame().findText(u"97.0").size(), 2u);
}

TEST_F(EwdGaugesTest, TheCommandArcShowsOnlyBeyondTwoPercentOfTheTarget) {
    EwdThrustReadings& t = display->thrust;
    t.athrEngaged = true;
    t.fadecMode = 3;
    runEngines(80);
    struct Case {
        double target;
        bool arc;
    };
    // N1 is 80, so 81.9 and 78.1 are 1.9 away and draw nothing, while 82.5 is 2.5 away and draws
    // the arc. The rule works on both sides of the actual N1.
    for (const Case& c : {Case{81.9, false}, Case{78.1, false}, Case{82.5, true}, Case{70, true}}) {
        SCOPED_TRACE(c.target);
        t.targetN1 = c.target;
        powerUp();
        const auto command = lines(kEicasPenThrottleCommand);
        // Per engine two radial marks and the arc between them.
        EXPECT_EQ(command.size(), c.arc ? 6u : 0u);
        if (c.arc) {
            // Of engine 1's marks the first stands at the actual N1 and the second at the target.
            EXPECT_NEAR(angleAboutN1Centre(command[0]), n1Angle(80), 0.2);
            EXPECT_NEAR(angleAboutN1Centre(command[1]), n1Angle(c.target), 0.2);
        }
    }
    // At TOGA a target above the current limit is drawn at the limit.
    t.fadecMode = t.engineFadecMode[0] = 6;
    // 95 is above the current limit of 89.5. Unlimited, the second mark would stand near 331.4
    // degrees instead of 320.9, far outside the tolerance.
    t.targetN1 = 95;
    powerUp();
    EXPECT_NEAR(angleAboutN1Centre(lines(kEicasPenThrottleCommand)[1]), n1Angle(89.5), 0.2);
}

TEST_F(EwdGaugesTest, RevReadsInTransitOrDeployedAndAvailFollowsAStartForEightSeconds) {
    runEngines(40);
    EwdThrustReadings& t = display->thrust;
    t.fadecMode = 0;
    // Engine 1 is in transit and engine 2 fully deployed, so the two REV texts differ in colour
    // within one frame.
    t.reverserState = {1, 2, 0, 0};
    powerUp();
    const auto rev = lastFrame().findText(u"REV");
    ASSERT_EQ(rev.size(), 2u);
    EXPECT_EQ(rev[0].brush.tag, EwdDisplay::kPenRevTransit);
    EXPECT_EQ(rev[1].brush.tag, EwdDisplay::kPenRevFull);
    // The pens are also pinned by number, so renumbering them fails here.
    EXPECT_EQ(EwdDisplay::kPenRevTransit, 4);
    EXPECT_EQ(EwdDisplay::kPenRevFull, 5);

    // A start: the brackets about engine 2's N1 dial, then AVAIL once it is over.
    t.fadecMode = 1;
    display->setEngineStartFlag(1, 1);
    powerUp();
    const auto brackets = lastFrame().withPenTag(kEicasPenQuadrantNormal).find(RecordOp::lines);
    // One open line above the dial and one below it. The 70 used in the checks is both the symbol
    // width and the two offsets in kGauges.
    ASSERT_EQ(brackets.size(), 2u);
    const LayoutPoint c = display->engineGauge(kGaugeN1).centre[1];
    EXPECT_NEAR(brackets[0].layoutPoints[1].x, c.x - 70, 0.01);
    EXPECT_NEAR(brackets[0].layoutPoints[1].y, c.y - 70, 0.01);
    EXPECT_NEAR(brackets[1].layoutPoints[2].y, c.y + 70, 0.01);
    EXPECT_TRUE(lastFrame().findText(u"AVAIL").empty()) << "not while starting";
    display->setEngineStartFlag(1, 0);
    // The time is set before the first frame that sees the flag fall, so the eight seconds count
    // from 500. AVAIL is still there at 507.9 and gone by 509; what the frame at 508 shows is not
    // checked.
    t.now = 500;
    frame();
    ASSERT_EQ(lastFrame().findText(u"AVAIL").size(), 1u);
    EXPECT_EQ(lastFrame().findText(u"AVAIL")[0].brush.tag, kEicasPenNeedleNormal);
    t.now = 507.9;
    frame();
    EXPECT_EQ(lastFrame().findText(u"AVAIL").size(), 1u);
    t.now = 508;
    frame();
    t.now = 509;
    frame();
    EXPECT_TRUE(lastFrame().findText(u"AVAIL").empty());
}

TEST_F(EwdGaugesTest, TheDialAdditionsStandOnTheN1DialAndACircleSizeOfZeroDrawsNone) {
    EwdThrustReadings& t = display->thrust;
    t.athrEngaged = true;
    t.fadecMode = 3;
    t.targetN1 = 90;
    runEngines(70);
    powerUp();
    // The lever circle at the climb limit on each rim, the take-off limit mark.
    const auto circles = lines(kEicasPenThrottleLever);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].op, RecordOp::ellipse);
    // The width is the diameter, twice the ThrottleCircleSize of 9.
    EXPECT_NEAR(circles[0].localRect.width, 18, 0.01);
    const auto limit = lines(EwdDisplay::kPenTakeoffLimit);
    ASSERT_EQ(limit.size(), 2u);
    EXPECT_NEAR(angleAboutN1Centre(limit[0]), n1Angle(92.3), 0.2);
    EXPECT_FALSE(lines(kEicasPenThrottleCommand).empty());

    // Only the layout changes; the thrust readings stay. The target of 90 is still 14 away from
    // the new N1, so a command arc would be due, and its absence comes from the circle size.
    configure(with(kGauges, "ThrottleCircleSize", "0"));
    runEngines(104);   // past the N1 gauge's threshold: a peak is tracked
    display->thrust.unclampedDisplay = true;
    powerUp();
    // A peak is held although its mark is not drawn: the size of zero stops the drawing, not the
    // tracking.
    EXPECT_GT(display->n1Peak(0), 100);
    // The braced list needs one type throughout, so the EICAS tags are converted to int.
    for (int tag : {int{kEicasPenThrottleLever}, int{kEicasPenThrottleCommand}, EwdDisplay::kPenTakeoffLimit, EwdDisplay::kPenPeak})
        EXPECT_TRUE(lines(tag).empty()) << tag;
}

TEST_F(EwdGaugesTest, PeaksTrackFromTheGaugeThresholdAndTheResetClearsThem) {
    runEngines(98);
    powerUp();
    EXPECT_EQ(display->n1Peak(0), 0) << "below the N1 gauge's 100";
    runEngines(103);
    // The host gives EGT in Rankine, so 950 degrees C goes in as 2201.67. Only engine 1 gets it,
    // which leaves engine 2 to show that each engine has its own peak.
    setEngine(token::kEngineEgt, 0, (950 + 273.15) * 1.8);   // 950 degrees C, in Rankine
    powerUp();
    // 99 is below the threshold again, yet the peak of 103 must stay. It is also above the
    // take-off limit, so the peak follows the real N1 and not the stopped figure.
    runEngines(99);
    powerUp();
    EXPECT_NEAR(display->n1Peak(0), 103, 1e-9) << "the highest N1 since the threshold";
    const auto peaks = lines(EwdDisplay::kPenPeak);
    ASSERT_GE(peaks.size(), 2u);
    EXPECT_NEAR(angleAboutN1Centre(peaks[0]), n1Angle(103), 0.2);
    EXPECT_GT(display->egtPeak(0), 915) << "EGT beyond its gauge's 915";
    EXPECT_EQ(display->egtPeak(1), 0);
    // The peaks are cleared by the brightness reset. They are read at once, with no frame between,
    // so nothing can set them anew.
    display->resetBrightness();
    EXPECT_EQ(display->n1Peak(0), 0);
    EXPECT_EQ(display->egtPeak(0), 0);

    // A gauge without a threshold tracks none.
    configure(with(kGauges, "N1DangerThreshold", "-99999.99"));
    runEngines(105);
    display->thrust.unclampedDisplay = true;
    powerUp();
    EXPECT_EQ(display->n1Peak(0), 0);
}

TEST_F(EwdGaugesTest, TheFuelFlowUnitFollowsTheUnits) {
    runEngines(50);
    display->onUnitChange(1);
    powerUp();
    // One unit text serves both engines. It takes the place of the layout's own legend, LBS, which
    // must not appear in either unit.
    EXPECT_EQ(lastFrame().findText(u"KG/H").size(), 1u);
    display->onUnitChange(0);
    powerUp();
    EXPECT_EQ(lastFrame().findText(u"LB/H").size(), 1u);
    EXPECT_TRUE(lastFrame().findText(u"LBS").empty());
}

TEST_F(EwdGaugesTest, TheN2OfAStartingEngineStandsOnABox) {
    runEngines(20);
    display->setEngineStartFlag(0, 1);
    powerUp();
    const auto boxes = lastFrame().withBrushTag(kEicasPenQuadrantOff).find(RecordOp::fillRect);
    // Only engine 1 is starting, so there is one box although two N2 values are drawn.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].localRect.width, 100, 0.01);
    EXPECT_NEAR(boxes[0].localRect.height, 50, 0.01);
    const auto n2 = lastFrame().findText(u"28.0");
    ASSERT_EQ(n2.size(), 2u);
    // The box is 100 wide, so x + 50 is its middle: the value's text point must lie on the box's
    // centre line.
    EXPECT_NEAR(boxes[0].localRect.x + 50, n2[0].text.point.x, 0.01);
}

}  // namespace
