// The map items on the aircraft's navigation display: each kind by its EFIS
// button, the tuned VORs always and in their own colours, items a displayed
// plan names left to the plan, the label alignment and the PLAN projection.
#include <gtest/gtest.h>

#include <functional>

#include "fm/flight_plan.h"
#include "fm/wide_field.h"
#include "platform/gfx/string_format.h"
#include "tests/efis/aircraft_nd_fixture.h"

namespace {

using namespace aircraft_nd_test;
using platform::gfx::RecordList;
using platform::gfx::RecordOp;

constexpr int kTunedVorPen = kNdPenApArm, kTunedLabel = 8;

class NdSymbolsTest : public AircraftNdTest {
protected:
    void buttons(bool waypoints, bool vors, bool ndbs, bool airports) {
        display->shared.setInt(kSlotEfisWaypoint, waypoints);
        display->shared.setInt(kSlotEfisVord, vors);
        display->shared.setInt(kSlotEfisNdb, ndbs);
        display->shared.setInt(kSlotEfisAirport, airports);
    }
    RecordList labels(const char16_t* ident) const { return texts().withFontTag(kNdFontPlan).findText(ident); }
    // The active plan: the fixes 4 NM apart northwards from the aircraft, then its end.
    FlightPlan& northPlan(std::initializer_list<const char16_t*> fixes) {
        FlightPlan& plan = *fmgc.getActiveFlightPlan();
        plan.clear();
        int i = 0;
        for (const char16_t* name : fixes) {
            const GeoPoint at = pointAt(4.0 * i, 0);
            plan.setLeg(i++, name, -1, at.latitude, at.longitude, 0, kLegIntersection, 0, u"");
        }
        const GeoPoint end = pointAt(4.0 * i, 0);
        plan.setLeg(i, u"END OF F-PLN", -1, end.latitude, end.longitude, 0, kLegEnd, 0, u"");
        plan.LegCount = i + 1;
        return plan;
    }
};

TEST_F(NdSymbolsTest, EachKindByItsButton) {
    // All ahead of the aircraft: behind it the ARC shows nothing in this layout.
    display->items = {navItem(u"WPT", kNavItemWaypoint, pointAt(5, 0)), navItem(u"VOR", kNavItemVor, pointAt(5, 45)),
                      navItem(u"TAC", 2, pointAt(5, 20)), navItem(u"NDB", kNavItemNdb, pointAt(5, 90)),
                      navItem(u"LFBO", kNavItemAirport, pointAt(5, 300)), navItem(u"ILS", kNavItemIls, pointAt(5, 330))};
    powerUp();
    struct Case { bool waypoints, vors, ndbs, airports; std::vector<const char16_t*> shown; };
    const Case cases[] = {{false, false, false, false, {}},
                          {true, false, false, false, {u"WPT"}},
                          {false, true, false, false, {u"VOR", u"TAC"}},
                          {false, false, true, false, {u"NDB"}},
                          {false, false, false, true, {u"LFBO"}},
                          {true, true, true, true, {u"WPT", u"VOR", u"TAC", u"NDB", u"LFBO"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.size());
        buttons(c.waypoints, c.vors, c.ndbs, c.airports);
        frame();
        std::size_t drawn = 0;
        for (const char16_t* ident : {u"WPT", u"VOR", u"TAC", u"NDB", u"LFBO", u"ILS"}) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), ident) != c.shown.end();
            const RecordList label = labels(ident);
            EXPECT_EQ(label.size(), expected ? 1u : 0u) << std::string(ident, ident + 3);
            if (!label.empty()) { EXPECT_EQ(label[0].brush.tag, kNdPenNavaid); }
            drawn += label.size();
        }
        EXPECT_EQ(drawn, c.shown.size());
    }
    // The symbols: a triangle, two VOR circles with their ticks, the NDB circle, the airport star.
    const RecordList navaid = lastFrame().withPenTag(kNdPenNavaid);
    EXPECT_EQ(navaid.find(RecordOp::polygon).size(), 1u);
    EXPECT_EQ(navaid.find(RecordOp::ellipse).size(), 3u);
    EXPECT_EQ(navaid.find(RecordOp::line).size(), 2 * 4u + 4u);
}

TEST_F(NdSymbolsTest, TunedVorsAlwaysShowOnceInTheirColours) {
    // Ahead of the aircraft: behind it the ARC shows nothing in this layout.
    const NavItem tbo = navItem(u"TBO", kNavItemVor, pointAt(8, 320));
    display->items = {tbo, navItem(u"GAI", kNavItemVor, pointAt(12, 20))};
    fmgc.setVor1Station(tbo);
    powerUp();
    for (bool vors : {false, true}) {
        SCOPED_TRACE(vors);
        buttons(false, vors, false, false);
        frame();
        const RecordList tuned = labels(u"TBO");
        ASSERT_EQ(tuned.size(), 1u);
        EXPECT_EQ(tuned[0].brush.tag, kTunedLabel);
        EXPECT_EQ(lastFrame().withPenTag(kTunedVorPen).find(RecordOp::ellipse).size(), 1u);
        EXPECT_EQ(labels(u"GAI").size(), vors ? 1u : 0u);
    }
    // A station never tuned (VOR2 here) has no ident and draws nothing.
    EXPECT_EQ(lastFrame().withPenTag(kTunedVorPen).find(RecordOp::line).size(), 4u);
}

TEST_F(NdSymbolsTest, ItemsTheActivePlanNamesAheadAreLeftToThePlan) {
    FlightPlan& plan = northPlan({u"ORIG", u"PAST", u"AHEAD", u"NEXT"});
    plan.setActiveLegIndex(3);   // AHEAD is the leg before the active one: still the plan's
    display->items = {navItem(u"PAST", kNavItemWaypoint, pointAt(4, 0)), navItem(u"AHEAD", kNavItemWaypoint, pointAt(8, 0)),
                      navItem(u"NEXT", kNavItemWaypoint, pointAt(12, 0))};
    buttons(true, false, false, false);
    powerUp();
    EXPECT_EQ(labels(u"PAST").withBrushTag(kNdPenNavaid).size(), 1u);
    EXPECT_TRUE(labels(u"AHEAD").withBrushTag(kNdPenNavaid).empty());
    EXPECT_TRUE(labels(u"NEXT").withBrushTag(kNdPenNavaid).empty());
}

TEST_F(NdSymbolsTest, WhatIsLeftToThePlanFollowsEachChangeOfThePlansFromFrameToFrame) {
    FlightPlan& plan = northPlan({u"ORIG", u"ALPHA", u"BRAVO", u"CHARL"});
    plan.setActiveLegIndex(1);
    FlightPlan& temporary = *fmgc.getTemporaryFlightPlan();
    temporary = plan;
    copyWideField(temporary.Legs[3].Name, u"DELTA");
    bool temporaryShown = false;
    fmgc.setTemporaryPlanShownTest([&] { return temporaryShown; });
    display->items = {navItem(u"ALPHA", kNavItemWaypoint, pointAt(6, 20)), navItem(u"BRAVO", kNavItemWaypoint, pointAt(8, 20)),
                      navItem(u"DELTA", kNavItemWaypoint, pointAt(10, 20)), navItem(u"ECHO", kNavItemWaypoint, pointAt(12, 20))};
    buttons(true, false, false, false);
    powerUp();
    // Each step changes the plans, then draws the next frame: a map item shows as a
    // navaid exactly while no shown plan names it from the leg before the active one on.
    struct Step { const char* what; std::function<void()> change; std::vector<const char16_t*> mapShown; };
    const Step steps[] = {
        {"as built", [] {}, {u"DELTA", u"ECHO"}},
        {"ALPHA passed", [&] { plan.setActiveLegIndex(3); }, {u"ALPHA", u"DELTA", u"ECHO"}},
        {"BRAVO renamed ECHO", [&] { copyWideField(plan.Legs[2].Name, u"ECHO"); }, {u"ALPHA", u"BRAVO", u"DELTA"}},
        {"temporary plan shown", [&] { temporaryShown = true; }, {}},
        {"temporary plan hidden", [&] { temporaryShown = false; }, {u"ALPHA", u"BRAVO", u"DELTA"}},
        {"plan cut short", [&] { plan.LegCount = 2; }, {u"ALPHA", u"BRAVO", u"DELTA", u"ECHO"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        frame();
        for (const char16_t* ident : {u"ALPHA", u"BRAVO", u"DELTA", u"ECHO"}) {
            const bool expected = std::find(step.mapShown.begin(), step.mapShown.end(), ident) != step.mapShown.end();
            EXPECT_EQ(labels(ident).withBrushTag(kNdPenNavaid).size(), expected ? 1u : 0u)
                << std::string(ident, ident + 5);
            EXPECT_EQ(fmgc.isIdentInFlightPlans(ident, -1) != 0, !expected) << std::string(ident, ident + 5);
        }
    }
}

TEST_F(NdSymbolsTest, LabelAlignmentFollowsTheOffsetSign) {
    display->items = {navItem(u"WPT", kNavItemWaypoint, pointAt(5, 0))};
    buttons(true, false, false, false);
    namespace gfx = platform::gfx;
    struct Case { const char* offset; gfx::StringAlignment alignment; double dx; };
    for (const Case& c : {Case{"20,0", gfx::StringAlignment::near, 20}, Case{"0,25", gfx::StringAlignment::center, 0},
                          Case{"-20,0", gfx::StringAlignment::far, -20}}) {
        SCOPED_TRACE(c.offset);
        configure(std::string("FPWaypointLabelOffset=") + c.offset + "\r\n");
        settle();
        const RecordList label = labels(u"WPT");
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0].text.alignment, static_cast<int>(c.alignment));
        const auto symbol = lastFrame().withPenTag(kNdPenNavaid).find(RecordOp::polygon);
        ASSERT_EQ(symbol.size(), 1u);
        const double x = symbol[0].localPoints[2].x;   // the apex stands above the point
        EXPECT_NEAR(label[0].text.point.x - x, c.dx, 0.01);
    }
}

TEST_F(NdSymbolsTest, PlanSymbolsStandOnThePlansOwnPoints) {
    selectorPosition = NdDisplay::kEfisPlan;
    FlightPlan& plan = *fmgc.getActiveFlightPlan();
    plan.clear();
    const GeoPoint a = pointAt(30, 90), b = pointAt(40, 90);
    plan.setLeg(0, u"CTR", -1, a.latitude, a.longitude, 0, kLegIntersection, 0, u"");
    plan.setLeg(1, u"FIX", -1, b.latitude, b.longitude, 0, kLegIntersection, 0, u"");
    plan.setLeg(2, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, 0, u"");
    plan.LegCount = 3;
    display->shared.setInt(kSlotPlanCentreLeg, 0);
    // A waypoint of the database exactly at FIX's place, under another ident.
    display->items = {navItem(u"DBFIX", kNavItemWaypoint, b)};
    buttons(true, false, false, false);
    powerUp();
    const RecordList label = labels(u"DBFIX");
    const RecordList name = labels(u"FIX");
    ASSERT_EQ(label.size(), 1u);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_NEAR(label[0].text.point.x, name[0].text.point.x, 0.01);
    EXPECT_NEAR(label[0].text.point.y, name[0].text.point.y, 0.01);
    // 10 NM east of the centre at 15 units a mile, and the label offset.
    EXPECT_NEAR(name[0].text.point.x, 10 * 15 + 20, 0.5) << "about the plan centre, not the aircraft 30 NM west";
}

}  // namespace
