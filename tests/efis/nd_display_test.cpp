// The aircraft's navigation display on a recording surface: the EFIS mode
// selector to the shared ND words, the range halved in ROSE and PLAN, the
// heading layers held for the IRS, the mode and range stamps, the ARC clips.
#include "efis/nd_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>
#include <string>

#include "efis/nd_display_rules.h"
#include "fm/fmgc.h"
#include "fm/plan_geodesy.h"
#include "platform/gauge/host_tokens.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "host/parked_aircraft.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/surface.h"
#include "systems/autoflight_logic.h"
#include "tests/display/test_display.h"

namespace {

// Kept at namespace scope because the display takes its mode reader as a plain function, which
// cannot carry a pointer to the fixture. SetUp puts it back to ARC, so a position left by one test
// does not reach the next.
int selectorPosition = NdDisplay::kEfisArc;
int readSelector() { return selectorPosition; }

// The display under test with its power and its shared words in the test's hands. The block is a
// member, so each new display brings its own and no word written by one test is seen by another.
class TestNdDisplay : public NdDisplay {
public:
    // The thread has to stop here and not in a base destructor: once this body ends, the shared
    // block is destroyed and the overrides below no longer apply, so a thread still running would
    // read freed state.
    ~TestNdDisplay() override { stopRenderThread(); }
    bool isPowered() override { return powered; }
    // The method is const but its callers write through the result. Casting the const away is
    // legal because the fixture creates the display as a non-const object.
    SharedData* sharedBlock() const override { return const_cast<SharedData*>(&shared); }
    bool powered = true;
    SharedData shared{};
};

// Each test gets its own simulator, recorder, surface, FMGC and display. A test sets its inputs,
// calls frame() one or more times and then reads either the display's state or the drawing calls
// recorded for the last frame.
class NdDisplayTest : public ::testing::Test {
protected:
    // Used for both the surface and the gauge, so the two agree in size.
    static constexpr int kSide = 1024;

    void SetUp() override {
        resetModuleLoad();
        display_test::Readings::install();
        host::parkAircraft(host.sim());
        // The clock is set before simFrameUpdate, the order frame() also keeps.
        host.sim().clock().set(1000.0);
        SimVars::simFrameUpdate();
        selectorPosition = NdDisplay::kEfisArc;
        // The setter hands back the reader it replaces. It is kept so that TearDown can restore
        // it.
        cockpitReader = NdDisplay::setEfisModeReader(readSelector);
        recorder = std::make_shared<platform::gfx::Recorder>();
        surface = std::make_unique<platform::gfx::Surface>(kSide, kSide, platform::gfx::PixelFormat::rgb24, "ND.2d",
                                                           platform::gfx::CanvasMode::record, recorder);
        gauge.show(*surface);
        display = std::make_unique<TestNdDisplay>();
        // The shared words hold bare addresses of fixture members, so the display must be gone
        // before those members are. TearDown sees to that.
        display->shared.setPointer(kSlotFmgc, &fmgc);
        display->shared.setPointer(kSlotAutoflightLogic, &autoflight);
        display->shared.setFloat(kSlotNdBrightness, 1.0f);
        // This is the selected range. ARC shows it as it is, ROSE and PLAN show half: 40 here
        // gives 20 on those two.
        display->shared.setFloat(kSlotNdRange, 40.0f);
        // With alignment 2 the heading is available from the start. Tests of the flagged display
        // set 0 before powerUp.
        fmgc.irsAlignment = 2;
        display->loadDisplayConfig("[ND]\r\n");
    }
    void TearDown() override {
        // First of all, while everything the render thread can reach still exists. Left to the
        // implicit member destruction, autoflight, declared after the display, would go before it.
        display.reset();
        display_test::Readings::remove();
        // The experience setting is not part of the fixture, so a test that set it to 0 would
        // otherwise change the heading rule for the next one.
        SimVars::setUserExperience(1);
        // The cockpit's own reader again, for the tests that load the module after this one.
        NdDisplay::setEfisModeReader(cockpitReader);
        resetModuleLoad();
    }
    // One simulated frame: time moves on, the panel is opened if this is the first call, the power
    // fade steps and the display redraws. At the default step 18 frames make one second, which the
    // tests of timed messages count on.
    void frame(double seconds = 1.0 / 18) {
        // The simulator clock and the display's own time reading move by the same step, so they
        // never drift apart within a test.
        host.sim().clock().set(host.sim().clock().now() + seconds);
        SimVars::simFrameUpdate();
        display_test::Readings::time() += seconds;
        // Opening waits for the first frame rather than SetUp, so a test can still load a
        // configuration, turn the selector or build a plan beforehand. The layout size is given to
        // the surface before the panel opens.
        if (!opened) {
            surface->setLayoutSize(display->sizeX(), display->sizeY());
            display->onPanelOpen(&gauge.header);
            display->processPanelEvents();
            opened = true;
        }
        display->stepPowerFade();
        // The mark goes in just before the redraw, so that what follows it in the recorder is this
        // frame's drawing alone. The counter makes each mark unique.
        recorder->mark("frame " + std::to_string(++frames));
        display->redraw(&gauge.header);
    }
    // Finds the mark frame() wrote last, so it is meaningful only after at least one frame().
    platform::gfx::RecordList lastFrame() const { return recorder->since("frame " + std::to_string(frames)); }
    bool drew(const std::u16string& text) const { return !lastFrame().findText(text).empty(); }
    // Twenty-five frames are about 1.4 s of simulated time, which takes the display through its
    // power fade.
    void powerUp() {
        for (int i = 0; i < 25; ++i) frame();
    }
    // The same time the display stamps its mode and range changes with, so a stamp made in the
    // last frame equals it.
    double now() const { return display_test::Readings::time(); }
    // Magnetic and true heading get the same value, so a test does not depend on which of them the
    // display reads.
    void setTokenHeading(double degrees) {
        host.sim().tokens().setDouble(platform::gauge::token::kMagneticHeading, degrees);
        host.sim().tokens().setDouble(platform::gauge::token::kTrueHeading, degrees);
    }

    display_test::HostForDisplays host;
    display_test::TestGauge gauge{kSide, kSide, platform::gauge::kImage24Bit};
    std::shared_ptr<platform::gfx::Recorder> recorder;
    std::unique_ptr<platform::gfx::Surface> surface;
    Fmgc fmgc;
    std::unique_ptr<TestNdDisplay> display;
    NdDisplay::EfisModeReader cockpitReader = nullptr;
    AutoflightLogic autoflight;
    bool opened = false;
    int frames = 0;
};

// Five positions are known, 0 to 4. The two without a map set roseWithoutMap and clear mapShown,
// the other three do the reverse. Needs no display, since the mapping is static.
TEST(NdDisplayModes, SelectorPositionsGiveTheSharedWords) {
    struct Case { int selector; bool known; int mode, roseWithoutMap, mapShown; };
    const Case cases[] = {
        {0, true, kNdRose, 1, 0}, {1, true, kNdRose, 1, 0}, {2, true, kNdRose, 0, 1},
        {3, true, kNdArc, 0, 1},  {4, true, kNdPlan, 0, 1}, {5, false, 0, 0, 0},
        {7, false, 0, 0, 0},      {-1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        EfisModeWords words;
        ASSERT_EQ(NdDisplay::efisModeWords(c.selector, words), c.known);
        // For a refused position only the refusal is checked, not what the words hold.
        if (!c.known) continue;
        EXPECT_EQ(words.ndMode, c.mode);
        EXPECT_EQ(words.roseWithoutMap, c.roseWithoutMap);
        EXPECT_EQ(words.mapShown, c.mapShown);
    }
}

// The selected range stays at 40 throughout, so each change of the shown range comes from the
// mode. Every row differs from the position before it, starting from the ARC of SetUp, so each one
// is a real turn of the selector.
TEST_F(NdDisplayTest, SelectorDrivesModeAndHalvesRangeInRoseAndPlan) {
    powerUp();
    struct Case { int selector; int mode; float range; int roseWithoutMap; };
    const Case cases[] = {{NdDisplay::kEfisRoseLs, kNdRose, 20, 1}, {NdDisplay::kEfisRoseNav, kNdRose, 20, 0},
                          {NdDisplay::kEfisPlan, kNdPlan, 20, 0},   {NdDisplay::kEfisArc, kNdArc, 40, 0},
                          {NdDisplay::kEfisRoseVor, kNdRose, 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        selectorPosition = c.selector;
        frame();
        frame();
        EXPECT_EQ(display->mode(), c.mode);
        EXPECT_FLOAT_EQ(display->range(), c.range);
        EXPECT_EQ(display->shared.getInt(kSlotNdRoseWithoutMap), c.roseWithoutMap);
        EXPECT_EQ(display->shared.getInt(kSlotNdModeChanged), 1);
    }
}

// Starts from ROSE NAV because its map word is 1: a bad position that cleared the words, or fell
// back to a ROSE without map, would be noticed.
TEST_F(NdDisplayTest, SelectorOutsideItsPositionsChangesNothing) {
    selectorPosition = NdDisplay::kEfisRoseNav;
    powerUp();
    for (int bad : {5, 7, -3}) {
        selectorPosition = bad;
        frame();
        EXPECT_EQ(display->mode(), kNdRose);
        EXPECT_EQ(display->shared.getInt(kSlotNdMode), kNdRose);
        EXPECT_EQ(display->shared.getInt(kSlotNdMapDrawn), 1);
    }
}

// Alignment 2 or experience 0 makes the heading available, powered or not. Alignment 0 takes it
// away. Alignment 1 keeps whatever was there while powered, hence the two powered rows with 1 and
// different outcomes, and takes it away without power.
TEST_F(NdDisplayTest, HeadingAvailableFollowsIrsExperienceAndPower) {
    struct Case { int before; int irs; int experience; bool powered; int expected; };
    const Case cases[] = {
        {0, 2, 1, true, 1},  {0, 2, 1, false, 1}, {0, 0, 0, false, 1}, {0, 1, 0, true, 1},
        {1, 0, 1, true, 0},  {1, 1, 1, false, 0}, {1, 1, 1, true, 1},  {0, 1, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " irs " << c.irs << " exp " << c.experience);
        // Bring the display to the starting value while powered.
        display->powered = true;
        SimVars::setUserExperience(1);
        // Only 2 and 0 force a known starting value. The display is shared by all rows, and 1
        // would merely carry over the result of the row before.
        fmgc.irsAlignment = c.before ? 2 : 0;
        powerUp();
        ASSERT_EQ(display->headingAvailable(), c.before);
        display->powered = c.powered;
        fmgc.irsAlignment = c.irs;
        SimVars::setUserExperience(c.experience);
        // About 3.3 s, so that the value read is the settled one and not one from the middle of
        // the power fade.
        for (int i = 0; i < 60; ++i) frame();
        EXPECT_EQ(display->headingAvailable(), c.expected);
    }
}

// At most one of the two stamps is set after a change: the one that is not stamped goes back to 0,
// and a range change takes precedence.
TEST_F(NdDisplayTest, ModeAndRangeInOneFrameStampOnlyTheRange) {
    powerUp();
    // The first update after a start stamped a range change.
    EXPECT_GT(display->rangeChangeTime(), 0.0);
    selectorPosition = NdDisplay::kEfisRoseNav;
    frame();
    EXPECT_DOUBLE_EQ(display->modeChangeTime(), now());
    // The shown range has just dropped from 40 to 20 through the halving, yet no range change is
    // stamped: what counts is the selected range, which is still 40.
    EXPECT_DOUBLE_EQ(display->rangeChangeTime(), 0.0);
    selectorPosition = NdDisplay::kEfisPlan;
    display->shared.setFloat(kSlotNdRange, 80.0f);
    frame();
    EXPECT_DOUBLE_EQ(display->modeChangeTime(), 0.0);
    EXPECT_DOUBLE_EQ(display->rangeChangeTime(), now());
    // The new selection of 80, halved for PLAN.
    EXPECT_FLOAT_EQ(display->range(), 40.0f);
}

TEST_F(NdDisplayTest, ArcBuildsTheCompassAndPlanClips) {
    powerUp();
    // Called directly, so that the plan clip is built for the current size before it is looked at.
    display->onResize();
    ASSERT_NE(display->flightPlanClip(), nullptr);
    EXPECT_EQ(display->mode(), kNdArc);
}

TEST_F(NdDisplayTest, RingLabelsStartAtTheSecondRingInArcAndEndAtTheRoseCountElsewhere) {
    // The two counts differ on purpose, so the test can tell which of them a mode uses.
    display->loadDisplayConfig("[ND]\r\nHeadingRoseRings=3\r\nHeadingPlanRings=5\r\n");
    EXPECT_EQ(display->layout().modes[kNdArc].firstLabelledRing, 2);
    EXPECT_EQ(display->layout().modes[kNdRose].lastRing, 3);
    // PLAN was given 5 rings, so 3 can only have come from the ROSE count.
    EXPECT_EQ(display->layout().modes[kNdPlan].lastRing, 3);
}

// The setters act at once, without a frame. The two mode arguments differ, so exchanging standby
// and threats-only would fail.
TEST_F(NdDisplayTest, TcasPanelSetsTheFilter) {
    display->setTcasLowerLimit(-2700);
    display->setTcasUpperLimit(8000);
    display->setTcasMode(1, 0);
    EXPECT_EQ(display->layout().tcasLowerLimit, -2700);
    EXPECT_EQ(display->layout().tcasUpperLimit, 8000);
    EXPECT_EQ(display->tcasStandby(), 1);
    EXPECT_EQ(display->tcasThreatsOnly(), 0);
}

// Writes a distance with one decimal, so 30 becomes "30.0". Copying char by char into UTF-16 works
// because the printed characters are plain ASCII.
std::u16string toWideText(double nm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", nm);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

using platform::gfx::RecordList;
using platform::gfx::RecordOp;

// Half the width of each ellipse drawn with the pen, rounded to a tenth: a width of 41.03 gives
// 20.5. The rounding lets tests compare radii with == despite small floating-point differences.
std::vector<double> circleRadii(const RecordList& records, int penSlot) {
    std::vector<double> radii;
    for (const auto& r : records.withPenTag(penSlot).find(RecordOp::ellipse))
        radii.push_back(std::round(r.localRect.width / 2 * 10) / 10);
    return radii;
}

TEST(NdDisplayRules, CrossTrackTextTrackLineAndLegTime) {
    // Positive errors read L, negative ones R. Text appears from 0.1 up to 999.9 NM. Below that,
    // at 1000 and for a NaN it is empty. 0.26 is rounded to 0.3.
    struct Xtk { double nm; const char* text; };
    for (const Xtk& c : {Xtk{0.05, ""}, Xtk{0.26, "L0.3"}, Xtk{-1.5, "R1.5"}, Xtk{0.1, "L0.1"}, Xtk{1000, ""},
                         Xtk{-999.9, "R999.9"}, Xtk{std::nan(""), ""}})
        EXPECT_EQ(nd_rules::crossTrackText(c.nm), c.text) << c.nm;
    for (int mode = 0; mode < 12; ++mode)
        EXPECT_EQ(nd_rules::trackLineShown(mode), mode == 3 || mode == 4 || mode == 8) << mode;
    struct Eta { double nm, speed; int seconds; };
    // Speed is in metres per second and must be above 10. 10 NM are 18520 m, at 100 m/s 185.2 s,
    // given as 185. A distance of zero or less and a NaN give 0, and a huge one is held at
    // 100000000, which keeps the result within an int.
    for (const Eta& c : {Eta{10, 10, 0}, Eta{10, 9, 0}, Eta{10, 100, 185}, Eta{0, 100, 0}, Eta{-5, 100, 0},
                         Eta{1.0e12, 11, 100000000}, Eta{std::nan(""), 100, 0}})
        EXPECT_EQ(nd_rules::legEtaSeconds(c.nm, c.speed), c.seconds) << c.nm << " at " << c.speed;
    // The decimal appears only where the value has one.
    EXPECT_EQ(nd_rules::ringLabel(2.5), "2.5");
    EXPECT_EQ(nd_rules::ringLabel(5), "5");
}

TEST_F(NdDisplayTest, RoseTenNmDrawsTheInnerRingAsTicksWithItsLabel) {
    display->loadDisplayConfig("[ND]\r\nHeadingRoseRangeDigitDisplay=1\r\n");
    // ROSE halves the selected 10 to 5 NM, which puts the inner ring at 2.5 NM, half the compass
    // radius.
    display->shared.setFloat(kSlotNdRange, 10.0f);
    selectorPosition = NdDisplay::kEfisRoseVor;
    powerUp();
    frame();
    ASSERT_EQ(display->range(), 5.0f);
    const RecordList f = lastFrame();
    const float r = display->layout().modes[kNdRose].radius;
    EXPECT_EQ(circleRadii(f, kNdPenRing), std::vector<double>{r}) << "no circle at 2.5 NM";
    EXPECT_TRUE(drew(u"2.5"));
    EXPECT_TRUE(drew(u"5"));
    // The ticks: radial lines starting on the 2.5 NM ring.
    int ticks = 0;
    // The heading pen draws other lines too, so only those whose first point lies half a radius
    // from the centre, within half a unit, are counted.
    for (const auto& line : f.withPenTag(kNdPenHeadingForeground).find(RecordOp::line)) {
        const LayoutPoint c = display->layout().modes[kNdRose].centre;
        if (line.layoutPoints.empty()) continue;
        const double x = line.layoutPoints[0].x - c.x, y = line.layoutPoints[0].y - c.y;
        if (std::abs(std::hypot(x, y) - r / 2) < 0.5) ++ticks;
    }
    EXPECT_EQ(ticks, 12);
}

// Checks both ways: what replaces the heading layers at alignment 0, and that the flag and the
// invalid ring go again when alignment returns during the same run.
TEST_F(NdDisplayTest, WithoutTheIrsTheHeadingLayersGiveWayToTheFlag) {
    fmgc.irsAlignment = 0;
    powerUp();
    frame();
    EXPECT_EQ(display->headingAvailable(), 0);
    RecordList f = lastFrame();
    EXPECT_TRUE(drew(u"HDG"));
    EXPECT_TRUE(drew(u"MAP NOT AVAIL"));
    EXPECT_TRUE(circleRadii(f, kNdPenRing).empty());
    EXPECT_FALSE(circleRadii(f, kNdPenRingInvalid).empty());
    // The flag pen may draw more than one circle, so the expected radius is searched for among all
    // of them.
    const std::vector<double> flags = circleRadii(f, NdDisplay::kFlagPenSlot);
    EXPECT_NE(std::find(flags.begin(), flags.end(), 0.3 * display->layout().aircraftSymbolSize), flags.end())
        << "the small circle in place of the aircraft";
    EXPECT_TRUE(f.withPenTag(kNdPenAltitudeArc).find(RecordOp::arc).empty());
    EXPECT_FALSE(drew(u"RANGE CHANGE"));
    EXPECT_EQ(display->layout().info[kNdInfoGs].value, u"---");
    EXPECT_EQ(display->layout().info[kNdInfoTas].value, u"---");

    fmgc.irsAlignment = 2;
    frame();
    frame();
    EXPECT_FALSE(drew(u"HDG"));
    EXPECT_TRUE(circleRadii(lastFrame(), kNdPenRingInvalid).empty());
}

TEST_F(NdDisplayTest, RangeChangeShowsForOneSecondAndWinsOverAModeChange) {
    powerUp();
    // Start-up itself stamps a range change. These 20 frames, about 1.1 s, let its message run
    // out.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(drew(u"RANGE CHANGE"));
    selectorPosition = NdDisplay::kEfisRoseNav;
    frame();
    EXPECT_TRUE(drew(u"MODE CHANGE"));
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(drew(u"MODE CHANGE"));
    // Both change within one frame, so only the range is stamped and only its message may appear.
    selectorPosition = NdDisplay::kEfisArc;
    display->shared.setFloat(kSlotNdRange, 80.0f);
    frame();
    EXPECT_TRUE(drew(u"RANGE CHANGE"));
    EXPECT_FALSE(drew(u"MODE CHANGE"));
    // 17 frames are 0.94 s after the change, still inside the second. The three after them bring
    // it to 1.11 s.
    for (int i = 0; i < 17; ++i) frame();
    EXPECT_TRUE(drew(u"RANGE CHANGE")) << "still within the second";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FALSE(drew(u"RANGE CHANGE"));
}

TEST_F(NdDisplayTest, TrackLineOnlyInHeadingAndTrackModes) {
    powerUp();
    // Counts all lines of the track pen, which may include others than the track line. The tests
    // therefore compare with a mode that has no track line instead of expecting a fixed number.
    auto trackLines = [&](int lateral) {
        autoflight.setLateralMode(lateral);
        frame();
        return lastFrame().withPenTag(kNdPenTrackForeground).find(RecordOp::line).size();
    };
    const std::size_t nav = trackLines(2);
    for (int lateral : {3, 4, 8}) EXPECT_EQ(trackLines(lateral), nav + 1) << lateral;
    for (int lateral : {0, 1, 5}) EXPECT_EQ(trackLines(lateral), nav) << lateral;
}

// A plan from A east through a pseudo point B (20 NM) to C (40 NM), the
// aircraft 10 NM along it with the pseudo point next.
void planThroughAPseudoPoint(Fmgc& fmgc) {
    using plan_geodesy::destination;
    constexpr double kEast = -90.0 * plan_geodesy::kDegToRad;
    // Both distances are measured from A, so each of the two legs is 20 NM long.
    const plan_geodesy::Point a{50.0, 8.0}, b = destination(a, 20.0, kEast), c = destination(a, 40.0, kEast);
    FlightPlan& plan = *fmgc.getActiveFlightPlan();
    plan.clear();
    plan.setLeg(0, u"A", -1, a.latitude, a.longitude, 0, kLegAirport, 0, u"");
    plan.setLeg(1, u"(T/C)", -1, b.latitude, b.longitude, 0, kLegPseudo, 0, u"");
    plan.setLeg(2, u"C", -1, c.latitude, c.longitude, 0, kLegIntersection, 0, u"");
    plan.setLeg(3, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, 0, u"");
    plan.LegCount = 4;
    // The pseudo point is the active leg, which is what makes the displayed next waypoint differ
    // from it.
    plan.setActiveLegIndex(1);
    // 10 NM along leaves 10 NM to the pseudo point and 30 NM to C.
    const plan_geodesy::Point here = destination(a, 10.0, kEast);
    fmgc.position = {here.latitude, here.longitude, 0.0};
    fmgc.positionValid = 1;
    // Far from both true distances, so a text taken from this value instead of the display rule
    // stands out.
    fmgc.distanceToNextWaypoint = 99.0f;   // the live distance, to the pseudo point
}

TEST_F(NdDisplayTest, NextWaypointTextsFollowTheDisplayRuleWithTheirEta) {
    planThroughAPseudoPoint(fmgc);
    powerUp();
    // 100 m/s: 30 NM take 555 s.
    host.sim().tokens().setDouble(platform::gauge::token::kBodyVelocityZ, 100.0 / 0.3048);
    frame();
    frame();
    const NdLayout& l = display->layout();
    const FlightPlan& plan = *fmgc.getActiveFlightPlan();
    // The plan is asked for the leg to show, as the active index still points at the pseudo point.
    const int n = plan.getDisplayNextLegIndex();
    ASSERT_GT(n, 0);
    EXPECT_EQ(l.info[kNdInfoWaypointId].value, std::u16string(plan.getLeg(n)->Name));
    EXPECT_EQ(l.info[kNdInfoWaypointDistance].value,
              toWideText(fmgc.getNextWaypointDistanceForDisplay())) << "not the live 99.0";
    // The rule takes metres per second, while the token set above is in feet per second: 100 /
    // 0.3048 is about 328.1.
    const int seconds = nd_rules::legEtaSeconds(fmgc.getNextWaypointDistanceForDisplay(), 100.0);
    ASSERT_GT(seconds, 0);
    // Counted in seconds from midnight with the current time taken to the whole minute: at 12:00
    // and 555 s on the way it is 43200 + 555 = 43755.
    const int eta = SimVars::getZuluHour() * 3600 + SimVars::getZuluMinute() * 60 + seconds;
    EXPECT_EQ(plan.getLeg(n)->Eta, eta);
    EXPECT_NE(l.info[kNdInfoWaypointEta].value, u"--:--");

    // Not above 10 m/s (the bound itself is in the rules' table): no time.
    host.sim().tokens().setDouble(platform::gauge::token::kBodyVelocityZ, 9.5 / 0.3048);
    frame();
    frame();
    EXPECT_EQ(l.info[kNdInfoWaypointEta].value, u"--:--");
    // The time stored in the leg is cleared as well, so nothing reading the plan finds the earlier
    // estimate.
    EXPECT_EQ(plan.getLeg(n)->Eta, 0);

    // Without a valid position the dashes.
    fmgc.positionValid = 0;
    frame();
    frame();
    EXPECT_EQ(l.info[kNdInfoWaypointId].value, u"----");
    EXPECT_EQ(l.info[kNdInfoWaypointDistance].value, u"---.-");
}

// The text needs a heading mode, a display with the map and an error in the printable range. A
// null text marks rows where one of these does not hold: 0.05 is too small, 1000 too large, and
// ROSE VOR shows none even for -1.5.
TEST_F(NdDisplayTest, CrossTrackErrorInHeadingModeOnRoseNavAndArc) {
    planThroughAPseudoPoint(fmgc);
    fmgc.flightPhase = 5;
    autoflight.setLateralMode(3);
    powerUp();
    struct Case { int selector; double xtk; const char16_t* text; };
    const Case cases[] = {{NdDisplay::kEfisArc, 0.26, u"L0.3"},     {NdDisplay::kEfisArc, -1.5, u"R1.5"},
                          {NdDisplay::kEfisRoseNav, -1.5, u"R1.5"}, {NdDisplay::kEfisArc, 0.05, nullptr},
                          {NdDisplay::kEfisArc, 1000, nullptr},     {NdDisplay::kEfisRoseVor, -1.5, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xtk);
        selectorPosition = c.selector;
        fmgc.crossTrackError = c.xtk;
        frame();
        frame();
        // User message fonts take consecutive slots, message 5 being first + 4 in the chrono test,
        // so this is message 10.
        const RecordList texts = lastFrame().withFontTag(kNdFontUserMessageFirst + 9).find(RecordOp::string);
        if (c.text) {
            EXPECT_TRUE(drew(c.text));
        } else {
            // ROSE VOR writes the NAV1 ident in that message's font; no cross-track text.
            for (const auto& t : texts) EXPECT_EQ(t.text.text, u"TBO");
        }
    }
    // The same -1.5 gave R1.5 in ARC above. Only the lateral mode is different now.
    autoflight.setLateralMode(2);
    selectorPosition = NdDisplay::kEfisArc;
    fmgc.crossTrackError = -1.5;
    frame();
    frame();
    EXPECT_FALSE(drew(u"R1.5")) << "NAV shows no cross-track text";
}

// The NaN matters apart from the other two: every ordered comparison with it is false, so a check
// for "zero or less" alone would let it through.
TEST_F(NdDisplayTest, NoRangeDrawsNoRing) {
    powerUp();
    for (float bad : {0.0f, -10.0f, std::nanf("")}) {
        display->shared.setFloat(kSlotNdRange, bad);
        frame();
        EXPECT_TRUE(circleRadii(lastFrame(), kNdPenRing).empty()) << bad;
    }
}

}  // namespace

namespace {

using platform::gfx::RecordList;
using platform::gfx::RecordOp;
namespace token = platform::gauge::token;

// Adds the navaid selectors and the search for needles to the display fixture, and keeps its
// set-up and frame handling.
class NdNeedlesTest : public NdDisplayTest {
protected:
    // Nav selector words as the EFIS panel writes them.
    void selectors(bool leftAdf, bool leftVor, bool rightAdf, bool rightVor) {
        // All four words are written each time, so a choice made earlier in the test does not
        // linger.
        display->shared.setInt(kSlotLeftNavaidAdf, leftAdf);
        display->shared.setInt(kSlotLeftNavaidVor, leftVor);
        display->shared.setInt(kSlotRightNavaidAdf, rightAdf);
        display->shared.setInt(kSlotRightNavaidVor, rightVor);
    }
    // The bottom symbols are recorded as connected lines and the needles as paths, which is how
    // the tests tell one from the other under the same pen.
    RecordList penLines(int slot) const { return lastFrame().withPenTag(slot).find(RecordOp::lines); }
    // The needles: each one path of its head and tail.
    RecordList penNeedles(int slot) const { return lastFrame().withPenTag(slot).find(RecordOp::path); }
    // Whether a needle of the pen reaches the point at the compass radius on a bearing from the centre.
    bool reaches(int slot, float bearing) const {
        // Centre and radius come from the mode currently shown, so frames must have been drawn
        // since the selector was turned.
        const NdModeLayout& m = display->layout().modes[display->mode()];
        const double x = m.centre.x + m.radius * std::sin(bearing * plan_geodesy::kDegToRad);
        // Layout y grows downwards, hence the minus: bearing 0 is the top and 90 the right.
        // Bearing 30 lies 0.5 radius right of and 0.87 radius above the centre.
        const double y = m.centre.y - m.radius * std::cos(bearing * plan_geodesy::kDegToRad);
        // Any point of the path within one unit is enough, so this does not tell a needle's head
        // from its tail.
        for (const auto& r : penNeedles(slot))
            for (const auto& p : r.layoutPoints)
                if (std::hypot(p.x - x, p.y - y) < 1.0) return true;
        return false;
    }
};

TEST_F(NdNeedlesTest, TheAdf2NeedleStandsAtItsRelativeBearing) {
    selectorPosition = NdDisplay::kEfisRoseNav;
    // A heading other than zero is needed here: at zero, relative and heading-added bearings would
    // be the same.
    setTokenHeading(90.0);
    host.sim().aircraft().set(486, 2, 30.0);
    selectors(false, false, true, false);
    powerUp();
    frame();
    EXPECT_FLOAT_EQ(display->needleData().adf2Bearing, 30.0f) << "relative, not heading-added";
    EXPECT_TRUE(display->needleData().adf2Valid);
    EXPECT_TRUE(reaches(kNdPenAdf, 30.0f));
    // 120 is 90 + 30, where the needle would stand if the heading were added.
    EXPECT_FALSE(reaches(kNdPenAdf, 120.0f));
}

TEST_F(NdNeedlesTest, LeftAdfWithoutAStationDrawsOnlyTheBottomSymbol) {
    selectorPosition = NdDisplay::kEfisArc;
    host.sim().tokens().setDouble(token::kAdfSignal, 0.0);
    selectors(true, false, false, false);
    powerUp();
    frame();
    EXPECT_FALSE(display->needleData().adf1Valid);
    const RecordList lines = penLines(kNdPenAdf);
    ASSERT_EQ(lines.size(), 1u) << "the bottom symbol alone";
    EXPECT_NEAR(lines[0].layoutPoints.back().x, 30.0, 0.5);
    // The symbol's last point is expected at 1275 - 300 = 975.
    EXPECT_NEAR(lines[0].layoutPoints.back().y, 1275.0 - 0.75 * 400, 0.5);

    host.sim().tokens().setDouble(token::kAdfSignal, 1.0);
    frame();
    // Still one although the needle is now there, because the needle is recorded as a path.
    EXPECT_EQ(penLines(kNdPenAdf).size(), 1u) << "the symbol";
    EXPECT_EQ(penNeedles(kNdPenAdf).size(), 1u) << "the needle, its head and tail in one path";
}

TEST_F(NdNeedlesTest, RoseVorCarriesTheArrowheadRoseLsAPlainBarAndPlanNothing) {
    auto obiLines = [&](int selector) {
        selectorPosition = selector;
        frame();
        frame();
        return lastFrame().withPenTag(kNdPenObi).find(RecordOp::line).size();
    };
    // Both sides are set to VOR, so the needles of PLAN are missing because of the mode and not
    // for want of a selection.
    selectors(false, true, false, true);
    powerUp();
    const std::size_t ls = obiLines(NdDisplay::kEfisRoseLs);
    EXPECT_EQ(ls, 4u) << "pointer, crossbar, tail and the bar";
    // The two extra lines are the strokes of the arrowhead, 6 in all.
    EXPECT_EQ(obiLines(NdDisplay::kEfisRoseVor), ls + 2);
    EXPECT_EQ(obiLines(NdDisplay::kEfisRoseNav), 0u);
    EXPECT_EQ(obiLines(NdDisplay::kEfisArc), 0u);
    // Called only for the frames it draws. The loop below looks at more than the line count.
    obiLines(NdDisplay::kEfisPlan);
    for (int slot : {kNdPenVor1, kNdPenVor2, kNdPenAdf, kNdPenObi}) {
        EXPECT_TRUE(penLines(slot).empty()) << slot;
        EXPECT_TRUE(penNeedles(slot).empty()) << slot;
        EXPECT_TRUE(lastFrame().withPenTag(slot).find(RecordOp::polygon).empty()) << slot;
    }
}

TEST_F(NdNeedlesTest, TheGlideSlopeScaleShowsInRoseLsOnly) {
    selectors(false, false, false, false);
    powerUp();
    const LayoutBox h = display->layout().ilsHorizontalBox, v = display->layout().ilsVerticalBox;
    for (int selector : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(selector);
        selectorPosition = selector;
        frame();
        frame();
        // The box is widened by 40 units on each side, so that marks standing a little outside it
        // still count.
        auto inside = [](const LayoutBox& b, double x, double y) {
            return x >= b.x - 40 && x <= b.x + b.width + 40 && y >= b.y - 40 && y <= b.y + b.height + 40;
        };
        bool vertical = false, horizontal = false;
        for (const auto& r : lastFrame().withPenTag(kNdPenIlsScale)) {
            for (const auto& p : r.layoutPoints) {
                vertical |= inside(v, p.x, p.y);
                // The widened boxes can overlap, so a point that fits both is counted for the
                // vertical scale alone.
                horizontal |= inside(h, p.x, p.y) && !inside(v, p.x, p.y);
            }
        }
        EXPECT_EQ(vertical, selector == NdDisplay::kEfisRoseLs);
        EXPECT_FALSE(horizontal) << "no localizer scale";
    }
}

// The chrono box: filled with the from-to background under the chrono's time
// while the chrono runs, not in PLAN, measured at the chrono's place.
TEST_F(NdDisplayTest, TheRunningChronoSitsInAFilledBox) {
    display->loadDisplayConfig("[ND]\r\nUserMessage5Label=00'00\r\nUserMessage5Position=20,1004\r\nUserMessage5Alignment=BOTTOM_LEFT\r\n");
    powerUp();
    // A lambda, so that each call looks at the frame drawn last and not at the one before the
    // chrono started.
    auto boxes = [&] { return lastFrame().withBrushTag(kNdPenFromTo).find(RecordOp::fillRect); };
    EXPECT_TRUE(boxes().empty()) << "the chrono stopped";
    display->shared.setInt(kSlotChronoState, 1);
    // 83 s are one minute and 23 seconds, the 01'23 expected below.
    display->shared.setInt(kSlotChronoSeconds, 83);
    for (int selector : {NdDisplay::kEfisArc, NdDisplay::kEfisRoseNav, NdDisplay::kEfisPlan}) {
        SCOPED_TRACE(selector);
        selectorPosition = selector;
        frame();
        frame();
        const bool shown = selector != NdDisplay::kEfisPlan;
        ASSERT_EQ(boxes().size(), shown ? 1u : 0u);
        EXPECT_EQ(drew(u"01'23"), shown);
        if (!shown) continue;
        const platform::gfx::RectF box = display->chronoBox();
        EXPECT_NEAR(box.x, 20, 1);
        // The box's y is its top edge, so the bottom edge comparable with the configured 1004 is y
        // plus height.
        EXPECT_NEAR(box.y + box.height, 1004, 1) << "bottom-left at the chrono's place";
        EXPECT_GT(box.width, 0);
        // The box lies under the time: drawn before it.
        const auto text = lastFrame().find(RecordOp::string).withFontTag(kNdFontUserMessageFirst + 4);
        ASSERT_FALSE(text.empty());
        // The sequence number gives the drawing order. A box drawn after the text would cover the
        // time.
        EXPECT_LT(boxes()[0].seq, text[0].seq);
    }
}

// With the cockpit's own data file ARC labels its rings from the second on:
// at 40 NM with its four rings, 20 and 30 NM.
TEST_F(NdDisplayTest, TheCockpitDataFileLabelsTheArcRings) {
    // The source directory is joined to the path at compile time, so the test finds the file
    // whatever directory it is run from.
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    display->loadDisplayConfig(text.str());
    // The expected labels rest on this count: 40 NM over 4 rings is 10 NM a ring, so the second
    // and third read 20 and 30. The outermost, at 40, is not among them.
    ASSERT_EQ(display->layout().modes[kNdArc].rings, 4);
    powerUp();
    // The cockpit's display skips redraws: up to the next drawn frame.
    for (int i = 0; i < 10 && lastFrame().find(RecordOp::string).empty(); ++i) frame();
    // The range fonts are numbered by mode, so this picks the ARC ring labels and leaves out other
    // texts.
    const auto labels = lastFrame().withFontTag(kNdFontRange + kNdArc).find(RecordOp::string).texts();
    EXPECT_EQ(labels, (std::vector<std::u16string>{u"20", u"30"})) << "ARC 40 NM, the first ring not labelled";
}

}  // namespace
