// The FMGC's plans on the aircraft's navigation display: the projection, the
// route pen by lateral mode and its turn arcs, which legs get symbols, the
// constraint texts and circles, the runways and the temporary plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fm/flight_plan.h"
#include "tests/efis/aircraft_nd_fixture.h"

namespace {

using namespace aircraft_nd_test;
using platform::gfx::PointF;
using platform::gfx::RecordList;
using platform::gfx::RecordOp;
namespace token = platform::gauge::token;

// Constraint texts, constraint circles and some pseudo waypoints share this slot. It serves as a
// pen tag for outlines and as a brush tag for texts and fills.
constexpr int kConstraintSlot = kNdPenApEngage;
constexpr int kTemporaryWaypointSlot = 34, kTemporaryRouteSlot = 33;

void setLeg(FlightPlan& plan, int i, const char16_t* name, GeoPoint at, int kind) {
    plan.setLeg(i, name, -1, at.latitude, at.longitude, 0, kind, 0, u"");
}

// A plan north of the aircraft: ORIG at the aircraft, then fixes every 5 NM, END last.
void northPlan(FlightPlan& plan, std::initializer_list<std::pair<const char16_t*, int>> legs) {
    // Tests may build the plan again for each case, so the legs of the case before have to go
    // first.
    plan.clear();
    int i = 0;
    for (auto [name, kind] : legs) {
        // Leg 0 lies on the aircraft and leg i at 5 times i NM, so leg 7 is at 35 NM and still
        // inside a 40 NM range.
        setLeg(plan, i, name, pointAt(5.0 * i, 0.0), kind);
        ++i;
    }
    // The end leg has no real place. Its 0 N 0 E would pull a line far off the map if the display
    // did not leave it out.
    setLeg(plan, i, u"END OF F-PLN", {0, 0}, kLegEnd);
    // The count includes the end leg: three named fixes give 4, with the end at index 3.
    plan.LegCount = i + 1;
    // Leg 1 is the first fix ahead. In a plan of one fix this is already the end leg.
    plan.setActiveLegIndex(1);
}

// Reads the recorded frame by pen, brush and font tags, so the tests depend on which slot drew a
// shape and not on its actual colour.
class NdPlansTest : public AircraftNdTest {
protected:
    // Names and constraint texts share this font. They are told apart by their brush.
    RecordList planTexts() const { return texts().withFontTag(kNdFontPlan); }
    bool drewName(const char16_t* name) const { return !planTexts().findText(name).empty(); }
    // Counts closed outlines in the pen. Runways are polygons too, so a pen used for both counts
    // them together.
    std::size_t diamonds(int slot) const { return lastFrame().withPenTag(slot).find(RecordOp::polygon).size(); }
    // The route's straight legs in a pen: lines of their own, or figures of two points in one path.
    std::size_t routeLegs(int slot) const {
        // A path holding three separate legs has six points and counts as 3. Legs joined into one
        // continuous figure would be counted wrongly.
        const RecordList drawn = lastFrame().withPenTag(slot);
        std::size_t legs = drawn.find(RecordOp::line).size();
        for (const auto& path : drawn.find(RecordOp::path)) legs += path.devicePoints.size() / 2;
        return legs;
    }
};

// Checks projectPosition against plain trigonometry on a point 10 NM due east of the aircraft.
TEST_F(NdPlansTest, ProjectionByModeHeadingAndVariation) {
    powerUp();
    const GeoPoint here{kLatitude, kLongitude}, east = pointAt(10.0, 90.0);
    struct Case { int selector; double trueHeading, variation; float range; double degrees; bool plan; };
    // ARC: 40 NM on a radius of 300; PLAN: the range halved.
    const Case cases[] = {{NdDisplay::kEfisArc, 0, 0, 40, 90, false},
                          {NdDisplay::kEfisArc, 30, 0, 40, 60, false},
                          {NdDisplay::kEfisArc, 300, 0, 40, 150, false},
                          {NdDisplay::kEfisPlan, 30, 10, 40, 80, true},
                          {NdDisplay::kEfisPlan, 0, -10, 40, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        selectorPosition = c.selector;
        setToken(token::kTrueHeading, c.trueHeading);
        setToken(token::kMagneticVariation, c.variation);
        display->shared.setFloat(kSlotNdRange, c.range);
        settle();
        // Makes sure the variation set on the host has arrived, so that a wrong angle below points
        // to the projection.
        ASSERT_DOUBLE_EQ(SimVars::getMagneticVariationDegrees(), c.variation);
        // In ARC 10 NM becomes 10 * 300 / 40, which is 75 units. The range is read back from the
        // display because PLAN changes the one that was set.
        const double r = 10.0 * display->layout().modes[display->mode()].radius / display->range();
        const PointF p = display->projectPosition(here, east, c.plan);
        const double a = c.degrees * geodesy::kDegToRad;
        EXPECT_NEAR(p.x, r * std::sin(a), 0.2);
        // Screen y grows downwards, so a point ahead has a negative y. At 60 degrees and 75 units
        // the point is about (65, -37.5).
        EXPECT_NEAR(p.y, -r * std::cos(a), 0.2);
    }
    // No range, no distance on the screen.
    display->shared.setFloat(kSlotNdRange, 0.0f);
    // A range of zero would be a divisor in the scale. The projection must give exactly the
    // centre, not an infinite or undefined position.
    settle();
    const PointF p = display->projectPosition(here, east, false);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
}

// Takes the constraint of a single fix through its kinds and altitudes, then adds a speed and
// switches the texts off.
TEST_F(NdPlansTest, ConstraintTextsByTransitionAltitudeAndTheirCircle) {
    display->shared.setInt(kSlotEfisConstraint, 1);
    // At 10 NM the constrained fix 5 NM ahead stands high enough for its texts below it to show.
    display->shared.setFloat(kSlotNdRange, 10.0f);
    powerUp();
    struct Case { int kind, feet, transition; const char16_t* text; bool circle; };
    // Above the transition altitude the text is the altitude in hundreds, padded to three places:
    // 5000 gives FL050 and 40 gives FL000. 100000 takes four digits, and in FL-05 the sign uses
    // one of the three places. Up to the transition altitude the feet are written as they are,
    // without padding.
    const Case cases[] = {{kAltitudeConstraintMin, 12000, 18000, u"12000", true},
                          {kAltitudeConstraintBoth, 25000, 18000, u"FL250", true},
                          {kAltitudeConstraintMax, 5000, 3000, u"FL050", true},
                          {kAltitudeConstraintMax, 40, 0, u"FL000", true},
                          {kAltitudeConstraintMax, 41000, 3000, u"FL410", true},
                          {kAltitudeConstraintMax, 100000, 3000, u"FL1000", true},
                          {kAltitudeConstraintMin, 0, 18000, u"0", true},
                          {kAltitudeConstraintMin, 7, 18000, u"7", true},
                          {kAltitudeConstraintMin, -200, 18000, u"-200", true},
                          {kAltitudeConstraintMin, -500, -1000, u"FL-05", true},
                          {kAltitudeConstraintSoft, 9000, 18000, nullptr, false},
                          {kAltitudeConstraintNone, 9000, 18000, nullptr, false}};
    const float s = display->layout().waypointSize;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        // Built anew for each case, so leg has to be fetched after this and not kept from the case
        // before.
        northPlan(*fmgc.getActiveFlightPlan(), {{u"ORIG", kLegIntersection}, {u"CSTR", kLegIntersection}});
        FlightPlanLeg& leg = *fmgc.getActiveFlightPlan()->getLeg(1);
        leg.AltitudeConstraintType = c.kind;
        leg.AltitudeConstraint = c.feet;
        // Has to be set before the frame, as it decides between feet and flight level while the
        // text is drawn.
        fmgc.setTransitionAltitude(c.transition);
        frame();
        // The brush separates the constraint from the fix names in the same font.
        const RecordList constraint = planTexts().withBrushTag(kConstraintSlot);
        if (c.text) {
            ASSERT_EQ(constraint.size(), 1u);
            EXPECT_EQ(constraint[0].text.text, c.text);
            // One line below the name.
            const auto name = planTexts().findText(u"CSTR");
            ASSERT_EQ(name.size(), 1u);
            // The line height is the font size itself, with no extra spacing.
            EXPECT_NEAR(constraint[0].text.point.y - name[0].text.point.y, display->fontSlot(kNdFontPlan).size, 0.01);
        } else {
            EXPECT_TRUE(constraint.empty());
        }
        const RecordList circles = lastFrame().withPenTag(kConstraintSlot).find(RecordOp::ellipse);
        EXPECT_EQ(circles.size(), c.circle ? 1u : 0u);
        // The rectangle holds the whole circle, so its width is twice the radius of 1.8 waypoint
        // sizes.
        if (c.circle) { EXPECT_NEAR(circles[0].localRect.width, 2 * 1.8 * s, 0.01); }
    }
    // A speed constraint two lines below the name; with CSTR off no text, but the circle.
    FlightPlanLeg& leg = *fmgc.getActiveFlightPlan()->getLeg(1);
    // The last case left the altitude type at none, which drew neither text nor circle, so the
    // speed is the one constraint on this leg.
    leg.HasSpeedConstraint = 1;
    leg.SpeedConstraint = 250;
    frame();
    EXPECT_FALSE(planTexts().withBrushTag(kConstraintSlot).findText(u"250").empty());
    display->shared.setInt(kSlotEfisConstraint, 0);
    // Gives the leg back a kind that draws a circle. The frame then shows that the switch takes
    // away the altitude and speed texts but not the circle.
    leg.AltitudeConstraintType = kAltitudeConstraintMin;
    frame();
    EXPECT_TRUE(planTexts().withBrushTag(kConstraintSlot).empty());
    EXPECT_EQ(lastFrame().withPenTag(kConstraintSlot).find(RecordOp::ellipse).size(), 1u);
}

// One plan with the special leg kinds between ordinary fixes, to check names, diamonds, the arc
// and the straight lines in a single frame.
TEST_F(NdPlansTest, LegKindsWithoutSymbolAndTheTurnArc) {
    powerUp();
    FlightPlan& plan = *fmgc.getActiveFlightPlan();
    northPlan(plan, {{u"ORIG", kLegIntersection}, {u"FIXA", kLegIntersection}, {u"VIRT", kLegVirtual},
                     {u"ARC", kLegArc}, {u"JOIN", kLegJoin}, {u"HOLD", kLegIntersection},
                     {u"DISC", kLegDiscontinuity}, {u"FIXB", kLegIntersection}});
    // By its kind this leg is an ordinary fix, and just its usage keeps the symbol away. It is set
    // after northPlan(), which writes the legs anew.
    plan.getLeg(5)->Usage = kUsageHold;
    FlightPlanLeg& arc = *plan.getLeg(3);
    arc.TurnRadius = 2.0f;
    arc.StartAngle = 30.0f;
    arc.EndAngle = 120.0f;
    // The arc's angles are drawn relative to the magnetic heading, so one other than zero shows
    // that it is subtracted.
    setToken(token::kMagneticHeading, 10.0);
    frame();
    for (const char16_t* name : {u"ORIG", u"FIXA", u"FIXB"}) EXPECT_TRUE(drewName(name)) << std::string(name, name + std::char_traits<char16_t>::length(name));
    for (const char16_t* name : {u"VIRT", u"ARC", u"JOIN", u"HOLD", u"DISC", u"END OF F-PLN"})
        EXPECT_FALSE(drewName(name)) << std::string(name, name + std::char_traits<char16_t>::length(name));
    // Adds up two pens because the active leg, FIXA, may be drawn in another pen than the rest.
    // The three are ORIG, FIXA and FIXB.
    EXPECT_EQ(diamonds(kNdPenWaypoint) + diamonds(kNdPenNextWaypoint), 3u);
    const RecordList arcs = lastFrame().withPenTag(kNdPenActiveRoute).find(RecordOp::arc);
    ASSERT_EQ(arcs.size(), 1u);
    // At 300 units for 40 NM one NM is 7.5 units, so a radius of 2 NM gives a width of 30.
    EXPECT_NEAR(arcs[0].localRect.width, 2 * 2.0 * 300.0 / 40.0, 0.01);
    // Compass angles count from north and drawing angles from the x axis, hence the 90 taken off.
    // With the heading of 10 the start is -70. The sweep is the plain difference, 120 less 30, and
    // does not depend on the heading.
    EXPECT_FLOAT_EQ(arcs[0].startAngle, 30.0f - 90.0f - 10.0f);
    EXPECT_FLOAT_EQ(arcs[0].sweepAngle, 90.0f);
    // Lines: ORIG-FIXA, FIXA-VIRT, JOIN-HOLD; none into the arc, from VIRT into it, into the
    // discontinuity or from it, nor to the end.
    EXPECT_EQ(routeLegs(kNdPenActiveRoute), 3u);
}

// Three fixes make two legs, which must be entirely in one pen and not at all in the other.
TEST_F(NdPlansTest, TheRoutePenFollowsTheLateralModeAndShortPlansHaveNoRoute) {
    powerUp();
    northPlan(*fmgc.getActiveFlightPlan(), {{u"ORIG", kLegIntersection}, {u"FIXA", kLegIntersection},
                                            {u"FIXB", kLegIntersection}});
    struct Case { int lateral; int pen, other; };
    // Lateral modes 2 and 5 draw the active route and 3, 4 and 8 the inactive one. Ending on 5
    // shows that the pen changes back, and leaves the active pen selected for the short plan
    // below.
    for (const Case& c : {Case{2, kNdPenActiveRoute, kNdPenInactiveRoute}, Case{3, kNdPenInactiveRoute, kNdPenActiveRoute},
                          Case{4, kNdPenInactiveRoute, kNdPenActiveRoute}, Case{8, kNdPenInactiveRoute, kNdPenActiveRoute},
                          Case{5, kNdPenActiveRoute, kNdPenInactiveRoute}}) {
        SCOPED_TRACE(c.lateral);
        autoflight.setLateralMode(c.lateral);
        frame();
        EXPECT_EQ(routeLegs(c.pen), 2u);
        EXPECT_EQ(routeLegs(c.other), 0u);
    }
    // One fix and the end leg. No line may run to the end leg, which leaves the route empty.
    northPlan(*fmgc.getActiveFlightPlan(), {{u"ORIG", kLegIntersection}});
    frame();
    EXPECT_EQ(routeLegs(kNdPenActiveRoute), 0u);
    EXPECT_TRUE(drewName(u"ORIG")) << "its waypoint still drawn";
}

TEST_F(NdPlansTest, NoPlanInRoseLsAndRoseVorOrWithoutAPosition) {
    northPlan(*fmgc.getActiveFlightPlan(), {{u"ORIG", kLegIntersection}, {u"FIXA", kLegIntersection}});
    powerUp();
    frame();
    // The name has to be there first, or its absence in the modes below would prove nothing.
    ASSERT_TRUE(drewName(u"FIXA"));
    for (int selector : {NdDisplay::kEfisRoseLs, NdDisplay::kEfisRoseVor}) {
        selectorPosition = selector;
        settle();
        EXPECT_FALSE(drewName(u"FIXA")) << selector;
    }
    selectorPosition = NdDisplay::kEfisRoseNav;
    settle();
    EXPECT_TRUE(drewName(u"FIXA"));
    // The position is looked at in each frame, so a single frame is enough here, unlike a change
    // of mode.
    fmgc.positionValid = 0;
    frame();
    EXPECT_FALSE(drewName(u"FIXA"));
}

// The same airport leg is drawn first with a runway and then without one, so the two symbols can
// be seen to replace each other.
TEST_F(NdPlansTest, DepartureAirportAsRunwayOrStar) {
    powerUp();
    FlightPlan& plan = *fmgc.getActiveFlightPlan();
    northPlan(plan, {{u"LFBO", kLegAirport}, {u"FIXA", kLegIntersection}, {u"FIXB", kLegIntersection}});
    // Ties the departure runway to leg 0. The arrival is given an index but no runway, so the one
    // outline expected below is the departure's.
    plan.DepartureIndex = 0;
    plan.ArrivalIndex = 2;
    RunwayRecord& runway = plan.DepartureRunway;
    runway.ID = 12;
    // Far enough ahead for the runway ident a line below its ICAO code to show above the aircraft.
    const GeoPoint threshold = pointAt(100.0, 0.0);
    runway.Lat = threshold.latitude;
    runway.Lon = threshold.longitude;
    // copy() writes no terminating null, so the rest of the buffer must already be zero for the
    // name to end here.
    std::u16string_view(u"LFBO").copy(runway.AirportIcao, 9);
    std::u16string_view(u"14R").copy(runway.Ident, 9);
    runway.Length = 3000;
    runway.Width = 45;
    runway.TrueHeading = 90.0f;
    // At 300 units for 320 NM one NM is about 0.94 units. The runway of 3000 ft would be less than
    // half a unit long, far below the smallest size that is drawn.
    display->shared.setFloat(kSlotNdRange, 320.0f);
    settle();
    // A short runway at 320 NM: the smallest rectangle, 40 long and 20 wide, along 090.
    const RecordList outlines = lastFrame().withPenTag(kNdPenForeground).find(RecordOp::polygon);
    ASSERT_EQ(outlines.size(), 1u);
    // Points 0 and 1 span the length and points 1 and 2 the width. With north up, a runway along
    // 090 has its length in x and none in y.
    const auto& v = outlines[0].localPoints;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].x - v[1].x, 40.0, 0.01) << "its length along 090";
    EXPECT_NEAR(v[0].y - v[1].y, 0.0, 0.01);
    EXPECT_NEAR(std::hypot(v[2].x - v[1].x, v[2].y - v[1].y), 20.0, 0.01);
    EXPECT_TRUE(drewName(u"14R"));
    EXPECT_EQ(planTexts().findText(u"LFBO").size(), 1u) << "the ICAO code, no star label";
    EXPECT_TRUE(lastFrame().withPenTag(kNdPenForeground).find(RecordOp::line).empty()) << "no star";

    // Without a runway: the airport star and name.
    runway.ID = -1;
    // An ID of -1 turns the runway off, although its position and names are still filled in.
    frame();
    EXPECT_TRUE(lastFrame().withPenTag(kNdPenForeground).find(RecordOp::polygon).empty());
    // The star consists of four lines. Its label is the airport's name, so LFBO is still found
    // once.
    EXPECT_EQ(lastFrame().withPenTag(kNdPenForeground).find(RecordOp::line).size(), 4u);
    EXPECT_EQ(planTexts().findText(u"LFBO").size(), 1u);
    EXPECT_FALSE(drewName(u"14R"));
}

// The counterpart to the short runway: here the true length exceeds the minimum of 40 units and
// has to be kept.
TEST_F(NdPlansTest, ALongRunwayKeepsItsScaleAndTheTemporaryPlanColoursIt) {
    powerUp();
    FlightPlan& plan = *fmgc.getActiveFlightPlan();
    northPlan(plan, {{u"LFBO", kLegAirport}, {u"FIXA", kLegIntersection}});
    plan.DepartureIndex = 0;
    plan.DepartureRunway.ID = 3;
    plan.DepartureRunway.Lat = kLatitude;
    plan.DepartureRunway.Lon = kLongitude;
    plan.DepartureRunway.Length = 12000;
    plan.DepartureRunway.Width = 150;
    display->shared.setFloat(kSlotNdRange, 10.0f);
    settle();
    const double pixelsPerNm = 300.0 / 10.0;
    const RecordList outlines = lastFrame().withPenTag(kNdPenForeground).find(RecordOp::polygon);
    ASSERT_EQ(outlines.size(), 1u);
    const auto& v = outlines[0].localPoints;
    // Feet to metres to nautical miles: 12000 ft is about 1.975 NM, and at 30 units per NM about
    // 59.2 units. The factors are written out so that the result matches within 0.01.
    EXPECT_NEAR(std::hypot(v[1].x - v[0].x, v[1].y - v[0].y), 12000 * 0.30480370641307 * 0.00053995 * pixelsPerNm, 0.01);
    fmgc.copyActivePlanToTemporary();
    // The copied plan alone is not drawn. The display shows it when this test returns true.
    fmgc.setTemporaryPlanShownTest([] { return true; });
    frame();
    EXPECT_EQ(lastFrame().withPenTag(kTemporaryWaypointSlot).find(RecordOp::polygon).size(), 2u)
        << "the runway and FIXA, both in the temporary colour";
    fmgc.setTemporaryPlanShownTest({});
}

// The two plans differ in leg 1 alone, OLD in the active one and NEW in the temporary one.
TEST_F(NdPlansTest, ATemporaryPlanDrawsSharedWaypointsOnceInItsColour) {
    powerUp();
    northPlan(*fmgc.getActiveFlightPlan(), {{u"ORIG", kLegIntersection}, {u"OLD", kLegIntersection},
                                            {u"SAME", kLegIntersection}, {u"LAST", kLegIntersection}});
    fmgc.copyActivePlanToTemporary();
    FlightPlan& temporary = *fmgc.getTemporaryFlightPlan();
    // Placed to the east, away from the route to the north, and changed after the copy so that the
    // active plan keeps OLD.
    setLeg(temporary, 1, u"NEW", pointAt(7.0, 90.0), kLegIntersection);
    // A first frame with the temporary plan filled but not shown. It must look like the active
    // plan alone.
    frame();
    EXPECT_EQ(planTexts().findText(u"SAME").size(), 1u);
    EXPECT_TRUE(drewName(u"OLD"));
    EXPECT_FALSE(drewName(u"NEW")) << "no temporary plan shown";
    EXPECT_TRUE(lastFrame().withPenTag(kTemporaryRouteSlot).empty());

    fmgc.setTemporaryPlanShownTest([] { return true; });
    frame();
    // Fixes in both plans must not be drawn twice on top of each other, and the temporary colour
    // wins for them.
    for (const char16_t* name : {u"ORIG", u"SAME", u"LAST", u"NEW"}) {
        const RecordList drawn = planTexts().findText(name);
        ASSERT_EQ(drawn.size(), 1u) << "drawn once";
        EXPECT_EQ(drawn[0].brush.tag, kTemporaryWaypointSlot);
    }
    const RecordList old = planTexts().findText(u"OLD");
    ASSERT_EQ(old.size(), 1u);
    // OLD is not in the temporary plan, so it stays visible in a colour of the active one.
    EXPECT_NE(old[0].brush.tag, kTemporaryWaypointSlot);
    // ORIG to NEW, NEW to SAME and SAME to LAST. The temporary route is drawn whole, also where it
    // covers the active one.
    EXPECT_EQ(routeLegs(kTemporaryRouteSlot), 3u);
    fmgc.setTemporaryPlanShownTest({});
}

// The symbol of a pseudo waypoint is chosen by its category, and its name is not written.
TEST_F(NdPlansTest, PseudoWaypointsBySymbolAndColour) {
    powerUp();
    FlightPlan& plan = *fmgc.getActiveFlightPlan();
    northPlan(plan, {{u"ORIG", kLegIntersection}, {u"(LIM)", kLegPseudo}, {u"(DECEL)", kLegPseudo},
                     {u"(T/C)", kLegPseudo}, {u"(T/D)", kLegPseudo}, {u"(EOC)", kLegPseudo}, {u"(EOD)", kLegPseudo},
                     {u"(X)", kLegPseudo}, {u"FIXA", kLegIntersection}});
    const int categories[] = {1, 2, 3, 4, 7, 8, 5};
    // Leg 0 is ORIG, so category i belongs to leg i + 1: (LIM) gets 1, (EOC) 7 and (X) 5.
    for (int i = 0; i < 7; ++i) plan.getLeg(i + 1)->Category = categories[i];
    frame();
    // One frame is kept for the checks by shape below, in which each symbol is known by its tag
    // together with its kind of figure.
    const RecordList f = lastFrame();
    EXPECT_EQ(f.withBrushTag(kConstraintSlot).find(RecordOp::fillEllipse).size(), 1u) << "(LIM)";
    // The (DECEL) disc is filled in the background colour, and the letter D on it has the
    // constraint colour. That keeps it apart from the solid disc of (LIM).
    EXPECT_EQ(f.withBrushTag(kNdPenBackground).find(RecordOp::fillEllipse).size(), 1u) << "(DECEL)";
    EXPECT_EQ(planTexts().withBrushTag(kConstraintSlot).findText(u"D").size(), 1u);
    EXPECT_EQ(f.withPenTag(kNdPenForeground).find(RecordOp::lines).size(), 2u) << "(T/C) and (T/D)";
    EXPECT_EQ(f.withPenTag(kNdPenObi).find(RecordOp::lines).size(), 2u) << "(EOC) and (EOD)";
    for (const char16_t* name : {u"(LIM)", u"(T/C)", u"(X)"}) EXPECT_FALSE(drewName(name)) << std::string(name, name + std::char_traits<char16_t>::length(name));
    // The route skips the pseudo points: ORIG to FIXA in one line.
    EXPECT_EQ(routeLegs(kNdPenActiveRoute), 1u);
}

// The centre leg comes from a shared word that may hold any number, so the display has to limit it
// to the plan.
TEST_F(NdPlansTest, PlanIsCentredOnTheClampedCentreLeg) {
    selectorPosition = NdDisplay::kEfisPlan;
    FlightPlan& plan = *fmgc.getActiveFlightPlan();
    northPlan(plan, {{u"ORIG", kLegIntersection}, {u"FIXA", kLegIntersection}, {u"FIXB", kLegIntersection}});
    struct Case { int word, centre; };
    // Three fixes and the end leg have indices 0 to 3, so 99 becomes 3 and -5 becomes 0. The end
    // leg itself is a permitted centre.
    for (const Case& c : {Case{2, 2}, Case{99, 3}, Case{-5, 0}}) {
        SCOPED_TRACE(c.word);
        display->shared.setInt(kSlotPlanCentreLeg, c.word);
        powerUp();
        // The limited value is written back to the shared word, so other readers of the word get
        // the leg really used.
        EXPECT_EQ(display->shared.getInt(kSlotPlanCentreLeg), c.centre);
        const FlightPlanLeg& centre = *plan.getLeg(c.centre);
        // Screen positions count from the compass centre, so the centre leg has to be at 0, 0.
        EXPECT_NEAR(centre.ScreenPosition[0], 0.0, 0.01);
        EXPECT_NEAR(centre.ScreenPosition[1], 0.0, 0.01);
    }
}

}  // namespace
