// Racetrack holds, intercept turns and pseudo waypoints on a plan of the
// module's FMGC: their geometry, their replacement and the memory of the
// active leg across the rebuilding.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/intercept_legs.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"
#include "platform/crt/trace.h"

namespace {

using plan_geodesy::Point;

// Builds small eastbound flight plans, edits them through the plan's own calls and measures the
// resulting legs with the geodesy helpers. The fixture creates a new Fmgc for each test and
// publishes it in the shared slot, and eastbound() refills its active plan, so a test can start
// over by calling it again. Hold data goes onto a fix before insertHold() reads it, and the
// racetrack's positions are checked after computeHoldGeometry(). Expected indices follow from the
// insertions: whatever goes in ahead of a leg moves that leg and the ones behind it.
Point along(const Point& from, double nm, double trueDeg) {
    return plan_geodesy::destination(from, nm, -trueDeg * plan_geodesy::kDegToRad);
}
Point pointOf(const FlightPlanLeg& leg) { return {leg.Lat, leg.Lon}; }
// Passing null for the course asks distanceBearing for the distance alone; course() below does the
// reverse. The result has float precision, which the tolerances of the tests have to allow for.
double distance(const Point& a, const Point& b) {
    float d = 0.0f;
    plan_geodesy::distanceBearing(a, b, &d, nullptr);
    return d;
}
double course(const Point& a, const Point& b) {
    float c = 0.0f;
    plan_geodesy::distanceBearing(a, b, nullptr, &c);
    // The geodesy bearing is not a compass course in degrees, so it is converted before it is
    // compared. along() makes the opposite conversion with its minus sign and kDegToRad.
    return plan_geodesy::trueCourseDegrees(c);
}
std::u16string name(const FlightPlanLeg& leg) { return std::u16string(wideFieldView(leg.Name)); }

class PlanLegsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fmgcInputs() = FmgcInputs{};
        // The lambda reads the fixture's member at each call, so a test changes the variation by
        // assignment alone. It also holds the fixture's address, which is why TearDown replaces
        // the inputs before the fixture is destroyed.
        fmgcInputs().magneticVariationDegrees = [this] { return variation; };
        fmgcInputs().userExperience = [] { return 0; };
        fmgc = std::make_unique<Fmgc>();
        // The slot gets a raw pointer while the unique_ptr keeps ownership. TearDown must clear
        // the slot first, because the Fmgc is destroyed only afterwards, with the fixture.
        sharedData().setPointer<Fmgc>(kSlotFmgc, fmgc.get());
    }
    void TearDown() override {
        sharedData().setPointer<Fmgc>(kSlotFmgc, nullptr);
        fmgcInputs() = FmgcInputs{};
        // A test may install a sink that writes to its own local vector, so the sink must not
        // outlive that test.
        platform::crt::setTraceSink(nullptr);
        platform::crt::setTraceLevel(0);
    }
    FlightPlan& plan() { return *fmgc->getActiveFlightPlan(); }
    // Fixes every 30 NM due east from 50N 8E, then the end marker; active leg 1.
    FlightPlan& eastbound(int fixes) {
        FlightPlan& f = plan();
        // Emptying the plan first lets one test call this repeatedly, once per case, without legs
        // or holds of the previous case remaining.
        f.clear();
        resetLegSequence();
        Point p{50.0, 8.0};
        for (int i = 0; i < fixes; ++i) {
            const std::u16string n(1, static_cast<char16_t>(u'A' + i));
            f.setLeg(i, n, -1, p.latitude, p.longitude, 0, i == 0 ? kLegAirport : kLegIntersection, 0, u"");
            p = along(p, 30.0, 90.0);
        }
        f.setLeg(fixes, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, 0, u"");
        // The end marker counts as a leg but is not the arrival. With three fixes, A, B and C lie
        // at 0, 30 and 60 NM on indices 0 to 2, the marker is at 3, LegCount is 4 and ArrivalIndex
        // 2.
        f.LegCount = fixes + 1;
        f.ArrivalIndex = fixes - 1;
        f.computeFlightPlan(0);
        f.setActiveLegIndex(1);
        return f;
    }
    // Only fills in the hold data on the fix; the legs appear when insertHold() is called
    // afterwards. The inbound course is magnetic, the turn is 1 for left and 2 for right, and a
    // distance of -1 leaves the length to HoldTime.
    void setHold(FlightPlanLeg& fix, int inbound, int turn, float nm) {
        fix.InboundCourse = inbound;
        fix.TurnDirection = turn;
        fix.HoldDistance = nm;
        fix.SpeedConstraint = 200;
        fix.HasSpeedConstraint = 1;
    }
    // Counts the racetrack legs but not the fix, whose Usage is not that of a hold: one hold gives
    // 6, not 7.
    int holdLegs() {
        int n = 0;
        for (int i = 0; i < plan().LegCount; ++i) n += plan().Legs[i].Usage == kUsageHold;
        return n;
    }

    // Degrees added to a magnetic course to get the true one: with 3, magnetic 180 is true 183.
    // Set it before the plan and its geometry are built.
    double variation = 0.0;
    std::unique_ptr<Fmgc> fmgc;
};

// ------------------------------------------------------------------ holds

TEST_F(PlanLegsTest, AHoldIsSixLegsBehindItsFixInTheRacetrackOrder) {
    FlightPlan& f = eastbound(3);
    setHold(f.Legs[1], 90, 2, 4.0f);
    ASSERT_EQ(f.insertHold(1), 1);
    // Four legs plus six: the fix stays at 1, the racetrack takes 2 to 7, C moves from 2 to 8 and
    // the end marker from 3 to 9.
    ASSERT_EQ(f.LegCount, 10);
    const FlightPlanLeg& fix = f.Legs[1];
    EXPECT_EQ(fix.Overfly, 1);
    EXPECT_EQ(fix.HoldFix, 1);
    EXPECT_EQ(name(fix), u"B");
    EXPECT_EQ(std::u16string(wideFieldView(fix.Airway)), u"HOLD");
    struct Leg {
        const char16_t* name;
        int type;
        int overfly;
    };
    const Leg expected[] = {{u"VI1", kLegArc, 0},      {u"(HOLD)", kLegJoin, 0}, {u"(HOLD)", kLegUnknown, 1},
                            {u"VI2", kLegArc, 0},      {u"(HOLD)", kLegJoin, 0}, {u"B", kLegHoldExit, 1}};
    for (int k = 0; k < 6; ++k) {
        const FlightPlanLeg& leg = f.Legs[2 + k];
        SCOPED_TRACE(k);
        EXPECT_EQ(name(leg), expected[k].name);
        EXPECT_EQ(leg.Type, expected[k].type);
        EXPECT_EQ(leg.Overfly, expected[k].overfly);
        EXPECT_EQ(leg.Usage, kUsageHold);
        EXPECT_EQ(leg.SpeedConstraint, 200);
        EXPECT_EQ(leg.HasSpeedConstraint, 1);
    }
    // The course shown is the inbound one, padded to three digits.
    EXPECT_EQ(std::u16string(wideFieldView(f.Legs[3].Airway)), u"C090\u00B0");
    EXPECT_EQ(f.Legs[7].HoldFix, 0) << "the exit is no second hold fix";
    EXPECT_NE(f.Legs[7].Uid, fix.Uid) << "nor does it share the fix's identity";
    EXPECT_EQ(name(f.Legs[8]), u"C");
    EXPECT_EQ(f.ArrivalIndex, 8);
}

TEST_F(PlanLegsTest, TheRacetrackIsBuiltForItsSpeedAndNeverBelow150Knots) {
    struct Case {
        double speed;
        int turn;          // 1 left, 2 right
        double variation;
        int holdSpeed;
        double radius;
    };
    // The radius is knots / 3600 * (knots / 10) * 1.4. At 150 kt this is 150 / 3600 * 15 * 1.4 =
    // 0.875 NM. The 120 kt case expects the same radius because the speed is raised to 150 first;
    // unraised it would give 0.56 NM.
    for (Case c : {Case{120.0, 2, 0.0, 150, 0.875}, Case{250.0, 2, 0.0, 250, 250.0 / 3600.0 * 25.0 * 1.4},
                   Case{150.0, 1, 0.0, 150, 0.875}, Case{150.0, 2, 3.0, 150, 0.875}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " kt, turn " << c.turn << ", variation " << c.variation);
        variation = c.variation;
        FlightPlan& f = eastbound(3);
        setHold(f.Legs[1], 90, c.turn, 4.0f);
        ASSERT_EQ(f.insertHold(1), 1);
        // The second argument names the hold fix by its index; 0 makes the plan look for the hold
        // around the active leg instead.
        f.computeHoldGeometry(c.speed, 1);
        EXPECT_EQ(f.getHoldSpeed(), c.holdSpeed);
        const FlightPlanLeg& vi1 = f.Legs[2];
        const FlightPlanLeg& vi2 = f.Legs[5];
        EXPECT_NEAR(vi1.TurnRadius, c.radius, 1e-5);
        EXPECT_NEAR(vi2.TurnRadius, c.radius, 1e-5);
        // Inbound 090 magnetic: the side is 180 for right holds, 000 for left ones; outbound 270.
        const Point fix = pointOf(f.Legs[1]);
        const double side = (c.turn == 2 ? 180.0 : 0.0) + c.variation;
        const double outbound = 270.0 + c.variation;
        EXPECT_NEAR(distance(fix, pointOf(vi1)), c.radius, 1e-3);
        EXPECT_NEAR(plan_geodesy::headingDifference(course(fix, pointOf(vi1)), side), 0.0, 0.05);
        // The first half turn ends straight across the circle from the fix, hence two radii away.
        EXPECT_NEAR(distance(fix, pointOf(f.Legs[3])), 2.0 * c.radius, 1e-3);
        EXPECT_NEAR(distance(pointOf(f.Legs[3]), pointOf(f.Legs[4])), 4.0, 1e-3);
        EXPECT_NEAR(plan_geodesy::headingDifference(course(pointOf(f.Legs[3]), pointOf(f.Legs[4])), outbound), 0.0, 0.1);
        // This is where the inbound leg begins, one leg length before the fix, so the second
        // turn's centre is measured from here.
        EXPECT_NEAR(distance(fix, pointOf(f.Legs[6])), 4.0, 1e-3);
        EXPECT_NEAR(distance(pointOf(f.Legs[6]), pointOf(vi2)), c.radius, 1e-3);
        // The same angles hold for both turn directions. The arc is the half circle beyond the
        // fix, from north over east to south, and a right turn flies it one way, a left turn the
        // other. Intercept arcs differ: their angles run with the turn.
        EXPECT_FLOAT_EQ(vi1.StartAngle, 360.0f);
        EXPECT_FLOAT_EQ(vi1.EndAngle, 540.0f);
        EXPECT_FLOAT_EQ(vi2.StartAngle, static_cast<float>(outbound - 90.0));
        EXPECT_FLOAT_EQ(vi2.EndAngle, static_cast<float>(outbound + 90.0));
    }
}

TEST_F(PlanLegsTest, AHoldEnteredAgainAtItsFixReplacesTheOldOne) {
    FlightPlan& f = eastbound(3);
    setHold(f.Legs[1], 90, 2, 4.0f);
    ASSERT_EQ(f.insertHold(1), 1);
    f.Legs[1].InboundCourse = 270;
    f.Legs[1].TurnDirection = 1;
    ASSERT_EQ(f.insertHold(1), 1);
    // Ten and not sixteen: the six old legs are taken out when the new ones go in.
    EXPECT_EQ(f.LegCount, 10);
    EXPECT_EQ(holdLegs(), 6);
    EXPECT_EQ(std::u16string(wideFieldView(f.Legs[3].Airway)), u"C270\u00B0");
    EXPECT_EQ(f.Legs[2].TurnDirection, 1);
    EXPECT_EQ(name(f.Legs[8]), u"C");
}

TEST_F(PlanLegsTest, AHoldWithoutADistanceFliesItsTimeAndAFullPlanRefusesIt) {
    FlightPlan& f = eastbound(3);
    setHold(f.Legs[1], 90, 2, -1.0f);
    // HoldTime is in seconds and counts here because the distance is negative. At 200 kt, 90
    // seconds give 200 * 90 / 3600 = 5 NM.
    f.Legs[1].HoldTime = 90.0f;
    ASSERT_EQ(f.insertHold(1), 1);
    f.computeHoldGeometry(200.0, 1);
    EXPECT_NEAR(distance(pointOf(f.Legs[1]), pointOf(f.Legs[6])), 200.0 * 90.0 / 3600.0, 1e-3);

    // 495 legs: six more do not fit, and nothing of the hold goes in.
    FlightPlan& full = eastbound(3);
    for (int i = 0; full.LegCount < 495; ++i) full.insertLeg(2, &full.Legs[2]);
    setHold(full.Legs[1], 90, 2, 4.0f);
    // 495 + 6 = 501 is one more than the 500 legs a plan holds. The refusal has to come before the
    // fix is marked, or a hold fix without a racetrack would remain.
    EXPECT_EQ(full.insertHold(1), 0);
    EXPECT_EQ(full.LegCount, 495);
    EXPECT_EQ(holdLegs(), 0);
    EXPECT_EQ(full.Legs[1].HoldFix, 0);
    // Filled to 500: a pseudo waypoint is not placed either, and the plan still computes.
    while (full.LegCount < FlightPlan::kMaxLegs) full.insertLeg(2, &full.Legs[2]);
    EXPECT_EQ(full.insertPseudoLegAtDistance(7000, 10.0, kPseudoSpeedLimit, u"(LIM)"), kPseudoNotPlaced);
    EXPECT_EQ(full.LegCount, FlightPlan::kMaxLegs);
}

TEST_F(PlanLegsTest, TheRacetrackOfTheActiveHoldIsFoundFromItsLegsAfterThePlanMoved) {
    FlightPlan& f = eastbound(4);
    setHold(f.Legs[2], 90, 2, 4.0f);
    ASSERT_EQ(f.insertHold(2), 1);
    // A pseudo waypoint ahead of the hold moves it one leg on.
    ASSERT_EQ(f.insertPseudoLegAtDistance(5000, 10.0, kPseudoSpeedLimit, u"(LIM)"), 1);
    // The new point at 10 NM lies between A and B, so it takes index 1. B moves to 2, the fix C to
    // 3 and the racetrack to 4 through 9.
    ASSERT_EQ(f.Legs[3].HoldFix, 1);
    f.setActiveLegIndex(6);   // VI2 of the moved hold
    const Point before = pointOf(f.Legs[2]);
    f.computeHoldGeometry(300.0, 0);
    EXPECT_EQ(f.getHoldSpeed(), 300);
    // 300 / 3600 * 30 * 1.4 = 3.5 NM.
    EXPECT_NEAR(f.Legs[4].TurnRadius, 300.0 / 3600.0 * 30.0 * 1.4, 1e-4);
    EXPECT_NEAR(distance(before, pointOf(f.Legs[2])), 0.0, 1e-6) << "the leg before the fix keeps its place";
    // Outside any hold there is nothing to rebuild.
    f.setActiveLegIndex(1);
    // The speed still reads 300 afterwards, which shows that the call returned without touching
    // the stored hold.
    f.computeHoldGeometry(150.0, 0);
    EXPECT_EQ(f.getHoldSpeed(), 300);
}

// ------------------------------------------------------------------ intercepts

TEST_F(PlanLegsTest, TheInterceptTurnJoinsTheTargetOnItsTangent) {
    struct Case {
        double course;     // present true course
        double toTarget;   // true course from the start to the target
        int direction;     // asked: 0 free
        int turn;          // taken
        double variation;
    };
    // A free turn takes the shorter way: from 350 to 020 is 30 degrees right across north, where
    // plain subtraction would give 330 left. The last case asks for a right turn to a target on
    // the left, and the request wins over the shorter way.
    for (Case c : {Case{90.0, 45.0, 0, 1, 0.0}, Case{90.0, 135.0, 0, 2, 0.0}, Case{350.0, 20.0, 0, 2, 2.0},
                   Case{90.0, 45.0, 2, 2, 0.0}}) {
        SCOPED_TRACE(testing::Message() << c.course << " toward " << c.toTarget << " asked " << c.direction);
        variation = c.variation;
        const Point p{50.0, 8.0};
        const Point q = along(p, 12.0, c.toTarget);
        FlightPlanLeg arc, join;
        ASSERT_EQ(createInterceptLegs(2.0, p, q, c.course, c.direction, &arc, &join), 1);
        EXPECT_EQ(arc.TurnDirection, c.turn);
        EXPECT_EQ(arc.Type, kLegArc);
        EXPECT_EQ(join.Type, kLegJoin);
        EXPECT_EQ(name(arc), u"VI");
        EXPECT_EQ(name(join), u"JOIN");
        const Point centre = pointOf(arc), tangent = pointOf(join);
        // Sign of the turn: a right turn has its centre 90 degrees right of the course, a left
        // turn 90 degrees left.
        const double s = c.turn == 2 ? 1.0 : -1.0;
        EXPECT_NEAR(distance(p, centre), 2.0, 1e-3);
        EXPECT_NEAR(plan_geodesy::headingDifference(course(p, centre), c.course + 90.0 * s), 0.0, 0.05);
        EXPECT_NEAR(distance(centre, tangent), 2.0, 1e-3);
        // Leaving the circle at the join point the track is the turn's tangent, and it meets the target.
        const double radial = course(centre, tangent);
        EXPECT_NEAR(plan_geodesy::headingDifference(course(tangent, q), radial + 90.0 * s), 0.0, 0.2);
        // Angles seen from the centre, magnetic, running the way of the turn.
        EXPECT_NEAR(std::fmod(arc.StartAngle, 360.0f), std::fmod(course(centre, p) - c.variation + 360.0, 360.0), 0.05);
        // Arc angles may pass 360, so both sides are reduced to one turn. Adding 360 first keeps
        // the expected value from going negative when the variation exceeds the radial.
        EXPECT_NEAR(std::fmod(arc.EndAngle, 360.0f), std::fmod(radial - c.variation + 360.0, 360.0), 0.05);
        EXPECT_EQ(arc.EndAngle > arc.StartAngle, c.turn == 2);
    }
    // A target inside the turn circle has no join point.
    FlightPlanLeg arc, join;
    // Gives the leg a known Type, so the check below can tell that a failed call left it alone.
    initFlightPlanLeg(&join);
    // A right turn from 090 has its centre 2 NM south. The target 1 NM south is then 1 NM from
    // that centre, inside the 2 NM circle, and no tangent passes through it.
    EXPECT_EQ(createInterceptLegs(2.0, {50.0, 8.0}, along({50.0, 8.0}, 1.0, 180.0), 90.0, 2, &arc, &join), 0);
    EXPECT_EQ(join.Type, kLegUnknown);
}

// ------------------------------------------------------------------ pseudo waypoints

TEST_F(PlanLegsTest, APseudoWaypointGoesWhereItsDistanceFallsAlongThePlan) {
    FlightPlan& f = eastbound(3);
    // Marks C, the leg in front of which the point will be placed, since the point takes over that
    // leg's Usage.
    f.Legs[2].Usage = kUsageSid;
    const int at = f.insertPseudoLegAtDistance(7000, 40.0, kPseudoSpeedLimit, u"(LIM)");
    // 40 NM falls between B at 30 and C at 60, so the point takes index 2, 10 NM past B, and C
    // moves to 3.
    ASSERT_EQ(at, 2);
    const FlightPlanLeg& lim = f.Legs[2];
    EXPECT_EQ(lim.Type, kLegPseudo);
    EXPECT_EQ(lim.Category, kPseudoSpeedLimit);
    EXPECT_EQ(lim.Uid, 250001);
    EXPECT_EQ(lim.CrossingAltitude, 7000);
    EXPECT_FLOAT_EQ(lim.DistanceFromOrigin, 40.0f);
    EXPECT_EQ(lim.Usage, kUsageSid) << "inside the departure it is part of it";
    EXPECT_NEAR(distance(pointOf(f.Legs[1]), pointOf(lim)), 10.0, 1e-3);
    // The plan is only 60 NM long, so no leg contains 500 NM.
    EXPECT_EQ(f.insertPseudoLegAtDistance(7000, 500.0, kPseudoTopOfClimb, u"(T/C)"), kPseudoNotPlaced);

    // Inside a hold: behind its exit, at the fix.
    FlightPlan& h = eastbound(3);
    setHold(h.Legs[1], 90, 2, 4.0f);
    ASSERT_EQ(h.insertHold(1), 1);
    // One mile past the fix falls within the racetrack, whose legs must stay together. The point
    // therefore goes in after the exit at 7, and C moves on to 9.
    const int inHold = h.insertPseudoLegAtDistance(7000, h.Legs[1].DistanceFromOrigin + 1.0, kPseudoDecel, u"(DECEL)");
    ASSERT_EQ(inHold, 8);
    EXPECT_NEAR(distance(pointOf(h.Legs[8]), pointOf(h.Legs[1])), 0.0, 1e-6);
    EXPECT_EQ(name(h.Legs[9]), u"C");
}

TEST_F(PlanLegsTest, TheActiveLegIsFoundAgainByItsIdentityOrByTheFlownDistance) {
    std::vector<std::string> traces;
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    FlightPlan& f = eastbound(4);
    f.setActiveLegIndex(2);   // C
    // 40 NM east of A: 40 / 60 degree, widened by the cosine of the latitude because meridians
    // converge. This is a flat approximation, hence the half-mile tolerance below.
    fmgc->position = {50.0, 8.0 + 40.0 / 60.0 / std::cos(50.0 * plan_geodesy::kDegToRad), 0.0};
    // Besides returning the identity, the call saves the flown distance, which
    // restoreNextWaypoint() falls back on.
    const int uid = f.storeNextWaypointUid();
    EXPECT_EQ(uid, f.Legs[2].Uid);
    EXPECT_NEAR(f.StoredFlownDistance, 40.0, 0.5);
    // A level-off point placed ahead: the active index now names it, the identity finds C.
    ASSERT_NE(f.insertPseudoLegAtDistance(8000, 35.0, kPseudoEndOfClimb, u"(EOC)"), kPseudoNotPlaced);
    EXPECT_EQ(name(*f.getActiveLeg()), u"(EOC)");
    f.restoreNextWaypoint(uid);
    EXPECT_EQ(name(*f.getActiveLeg()), u"C");

    // A (T/C) is never come back to by identity: the flown distance decides.
    const int toc = f.insertPseudoLegAtDistance(30000, 50.0, kPseudoTopOfClimb, u"(T/C)");
    // The order is now B at 30, (EOC) at 35, (T/C) at 50 and C at 60. With 55 NM flown, C is the
    // first leg still ahead.
    f.StoredFlownDistance = 55.0f;
    f.restoreNextWaypoint(f.Legs[toc].Uid);
    EXPECT_EQ(name(*f.getActiveLeg()), u"C");
    EXPECT_EQ(fmgc->getDisplayFirstLegIndex(), 1) << "the display starts at the leg passed";

    // Nothing fits: the active leg stays and the warning is traced.
    f.StoredFlownDistance = 1000.0f;
    // No leg carries this identity, and 1000 NM lies beyond the 90 NM plan, so both ways of
    // finding the leg fail.
    f.restoreNextWaypoint(777777);
    EXPECT_EQ(name(*f.getActiveLeg()), u"C");
    EXPECT_EQ(traces.back(), "#####  WARNING  #####  Impossible Restoration for Waypoint UID #777777");
}

TEST_F(PlanLegsTest, TheTopsOfClimbAndDescentAreRebuiltWithThePhaseOfEveryLeg) {
    struct Case {
        int fmsPhase;
        bool toc, tod;
    };
    for (Case c : {Case{3, true, true}, Case{4, false, true}, Case{5, false, false}}) {
        SCOPED_TRACE(c.fmsPhase);
        FlightPlan& f = eastbound(5);   // 120 NM
        f.setActiveLegIndex(2);
        // The index changes when points are inserted or removed ahead of the leg, so the identity
        // is what gets compared after the rebuild.
        const int activeUid = f.Legs[2].Uid;
        fmgc->fmsFlightPhase = c.fmsPhase;
        // The vertical profile as the predictions leave it: below the speed limits, so no (LIM).
        f.CruisingAltitude = 9000;
        f.ActualCruiseAltitude = 9000;
        f.CruiseAltitudeNotReached = 0;
        f.DistanceToToc = 20.0f;
        f.DistanceToBod = 100.0f;
        for (int pass = 0; pass < 2; ++pass) f.createPseudoWaypoints();   // a rebuild replaces, never adds
        int pseudo = 0, toc = -1, tod = -1;
        for (int i = 0; i < f.LegCount; ++i) {
            const FlightPlanLeg& leg = f.Legs[i];
            if (leg.Type != kLegPseudo) continue;
            ++pseudo;
            if (leg.Category == kPseudoTopOfClimb) toc = i;
            if (leg.Category == kPseudoTopOfDescent) tod = i;
        }
        EXPECT_EQ(pseudo, (c.toc ? 1 : 0) + (c.tod ? 1 : 0));
        EXPECT_EQ(toc >= 0, c.toc);
        EXPECT_EQ(tod >= 0, c.tod);
        EXPECT_EQ(f.getActiveLeg()->Uid, activeUid) << "the active leg is kept across the rebuild";
        for (int i = 0; i < f.LegCount; ++i) {
            // The top of climb already belongs to cruise, while the top of descent still does. In
            // the first case (T/C) is leg 1 and (T/D) leg 5: leg 0 is phase 0, legs 1 to 5 are
            // phase 1 and the rest phase 2. With neither point, only the origin stays at 1.
            const int expected = (c.toc && i < toc) ? 0 : (tod >= 0 && i <= tod) || i == 0 ? 1 : 2;
            EXPECT_EQ(f.Legs[i].Phase, expected) << i;
        }
        if (c.tod) {
            EXPECT_FLOAT_EQ(f.Legs[tod].DistanceFromOrigin, 100.0f);
        }
    }
}

TEST_F(PlanLegsTest, ALevelOffPointReplacesTheOldOneAndNoDistanceOnlyRemovesIt) {
    FlightPlan& f = eastbound(4);
    f.createTargetAltitudeWaypoint(1, 0, 25.0);
    f.createTargetAltitudeWaypoint(1, 0, 45.0);
    int eoc = -1, count = 0;
    for (int i = 0; i < f.LegCount; ++i) {
        // The comma keeps both assignments under the if, so the count covers matching legs only.
        if (f.Legs[i].Category == kPseudoEndOfClimb) eoc = i, ++count;
    }
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(f.Legs[eoc].DistanceFromOrigin, 45.0f);
    EXPECT_EQ(name(f.Legs[eoc]), u"(EOC)");
    // Zero counts as no distance just as a negative value does. The first pass removes the
    // existing point; the second shows that nothing is added when there is none to remove.
    for (double none : {-1.0, 0.0}) {
        f.createTargetAltitudeWaypoint(1, 1, none);
        for (int i = 0; i < f.LegCount; ++i) EXPECT_NE(f.Legs[i].Type, kLegPseudo) << none;
    }
    EXPECT_EQ(f.LegCount, 5);
}

}  // namespace
