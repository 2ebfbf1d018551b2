// The FMGC's lateral guidance on the module running in the stand-in host:
// the managed heading NAV flies, turn anticipation, leg sequencing by leg
// kind, holds flown round until their exit is armed, NAV reversion and the
// automatic pause. The FMGC position is set by the test, the heading and
// speeds through the host's variables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/settings_store.h"
#include "host/position_units.h"
#include "platform/gauge/host_tokens.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using autoflight_test::AutoflightTest;
using plan_geodesy::Point;

constexpr double kDeg = plan_geodesy::kDegToRad;

// The point at a distance along a true course.
Point along(const Point& from, double nm, double trueDeg) { return plan_geodesy::destination(from, nm, -trueDeg * kDeg); }

class GuidanceTest : public AutoflightTest {
protected:
    void SetUp() override {
        AutoflightTest::SetUp();
        fmgcInputs() = FmgcInputs{};
        fmgcInputs().magneticVariationDegrees = [] { return 0.0; };
        fmgcInputs().userExperience = [] { return 1; };   // the position is the test's
        startRunning(true, 8000.0);
        sim->tokens().setDouble(token::kBatteryMaster, 1.0);
        fmgc().positionValid = 1;
        fly(0.0, 250.0);
    }
    void TearDown() override {
        fmgcInputs() = FmgcInputs{};
        SettingsStore::setSaveEnabled(false);
        AutoflightTest::TearDown();
    }

    // Heading (magnetic = true here), ground speed and true airspeed.
    void fly(double headingDeg, double knots) {
        sim->tokens().setDouble(token::kMagneticHeading, headingDeg);
        sim->tokens().setDouble(token::kTrueHeading, headingDeg);
        sim->tokens().setDouble(token::kBodyVelocityZ, knots / 0.5926355);
        sim->tokens().setDouble(token::kBodyVelocityX, 0.0);
        sim->aircraft().set(24, 0, knots);
    }
    // One frame with the FMGC at a point.
    void at(const Point& p) {
        fmgc().position = {p.latitude, p.longitude, 0.0};
        sim->runFrame();
    }

    FlightPlan& plan() { return *fmgc().getActiveFlightPlan(); }
    // A plan through these points (origin first), closed by the end marker, active leg 1.
    void makePlan(const std::vector<Point>& points, int lastType = kLegIntersection) {
        FlightPlan& f = plan();
        f.clear();
        resetLegSequence();
        int i = 0;
        for (const Point& p : points) {
            const std::u16string name(1, static_cast<char16_t>(u'A' + i));
            const bool last = i + 1 == static_cast<int>(points.size());
            f.setLeg(i, name, -1, p.latitude, p.longitude, 0, i == 0 ? kLegAirport : last ? lastType : kLegIntersection,
                     0, u"");
            ++i;
        }
        f.setLeg(i, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, 0, u"");
        f.LegCount = i + 1;
        f.ArrivalIndex = i - 1;
        f.computeFlightPlan(0);
        f.setActiveLegIndex(1);
        // A new plan, as a new flight: nothing closed on yet.
        fmgc().approaching = 0;
        fmgc().previousDistanceToFix = fmgc().previousDistanceToPseudo = -1.0f;
    }
    // A, B 15 NM east, C 20 NM on; a right hold at B, inbound 090, 200 kt.
    bool planWithHold(float legNm) {
        const Point a{50.0, 8.0};
        const Point b = along(a, 15.0, 90.0);
        makePlan({a, b, along(b, 20.0, 90.0)});
        FlightPlanLeg& fix = plan().Legs[1];
        fix.InboundCourse = 90;
        fix.TurnDirection = 2;
        fix.HoldDistance = legNm;
        fix.SpeedConstraint = 200;
        fix.HasSpeedConstraint = 1;
        return plan().insertHold(1) == 1;
    }
    // A right turn of 2 NM radius about the centre, made the active leg at i.
    void insertRightArc(int i, const Point& centre) {
        FlightPlanLeg arc;
        initFlightPlanLeg(&arc);
        arc.Type = kLegArc;
        arc.TurnDirection = 2;
        arc.TurnRadius = 2.0f;
        arc.Lat = centre.latitude;
        arc.Lon = centre.longitude;
        plan().insertLeg(i, &arc);
        plan().computeFlightPlan(0);
        plan().setActiveLegIndex(i);
    }
    int active() { return plan().getActiveLegIndex(); }
    std::u16string activeName() { return std::u16string(wideFieldView(plan().getActiveLeg()->Name)); }
};

// ---------------------------------------------------------- intercept cut

TEST_F(GuidanceTest, TheHeadingCutsTowardTheCourseFifteenDegreesPerMileUpToFortyFive) {
    const Point a{50.0, 8.0};
    const Point b = along(a, 40.0, 0.0);
    makePlan({a, b, along(b, 30.0, 0.0)});
    struct Case {
        double eastNm;   // off track, east positive (right of a northbound leg)
        int heading;
    };
    for (Case c : {Case{0.0, 0}, Case{1.0, 345}, Case{2.0, 330}, Case{3.0, 315}, Case{6.0, 315}, Case{-2.0, 30},
                   Case{-3.0, 45}, Case{-6.0, 45}}) {
        SCOPED_TRACE(c.eastNm);
        at(along(along(a, 20.0, 0.0), std::fabs(c.eastNm), c.eastNm < 0 ? 270.0 : 90.0));
        EXPECT_NEAR(fmgc().getCrossTrackError(), -c.eastNm, 0.05) << "left of the track is positive";
        EXPECT_EQ(fmgc().getManagedHeadingTarget(), c.heading);
        EXPECT_EQ(active(), 1);
    }
    // Close to the fix the cut would point past it: the heading goes to the fix.
    at(along(along(b, 1.0, 180.0), 0.5, 90.0));
    EXPECT_EQ(fmgc().getManagedHeadingTarget(), 333);
}

TEST_F(GuidanceTest, HeadingsNearNorthAreComparedAcrossZero) {
    struct Case {
        double course;    // true course of the leg
        double distance;  // from the aircraft to the fix
        double bearing;   // of the aircraft seen from the fix
        int heading;
    };
    // Course 002 with the fix at 358 and a 1-degree cut: the fix bearing wins.
    // Course 358 two miles left of track: 358 + 30 = 028, not the fix's 004.
    for (Case c : {Case{2.0, 0.96, 178.0, 358}, Case{358.0, 20.1, 183.71, 28}}) {
        SCOPED_TRACE(c.course);
        const Point b{50.5, 8.0};
        const Point a = along(b, 40.0, c.course + 180.0);
        makePlan({a, b, along(b, 30.0, c.course)});
        at(along(b, c.distance, c.bearing));
        EXPECT_EQ(fmgc().getManagedHeadingTarget(), c.heading);
    }
}

// ---------------------------------------------------------- turn anticipation

// A fly-by turn starts R tan(turn / 2) before its fix, R the turn radius at
// the ground speed (3.5 NM at 300 kt, 2.43 NM at 250 kt): its arc is then
// tangent to both legs. Turns past 120 degrees lead as 120 degrees do.
TEST_F(GuidanceTest, TurnsAreAnticipatedByTheTurnRadiusAndTheTurnAngle) {
    struct Case {
        const char* what;
        double inbound;   // course to the fix, and the heading flown
        double outbound;  // course after it
        double knots;
        int kind;         // of the fix: overfly (-1), hold fix (-2) or a leg kind
        double anticipation;
    };
    const double r250 = 250.0 * 250.0 * 1.4 / 36000.0;
    for (Case c : {Case{"90 degrees at 300 kt", 0, 90, 300, kLegIntersection, 3.5},
                   Case{"30 degrees at 250 kt", 0, 30, 250, kLegIntersection, r250 * std::tan(15.0 * M_PI / 180.0)},
                   Case{"10 degrees at 250 kt: the minimum", 0, 10, 250, kLegIntersection, 0.5},
                   Case{"straight on: the minimum", 0, 0, 250, kLegIntersection, 0.5},
                   Case{"across north, 350 to 010", 350, 10, 300, kLegIntersection, 3.5 * std::tan(10.0 * M_PI / 180.0)},
                   Case{"150 degrees at 250 kt: as 120", 0, 150, 250, kLegIntersection, r250 * std::tan(60.0 * M_PI / 180.0)},
                   Case{"final approach fix: half", 0, 90, 300, kLegFinalApproach, 1.75},
                   Case{"fly-over fix", 0, 90, 300, -1, 0.2},
                   Case{"hold fix, 90 degrees off its inbound course", 0, 90, 300, -2, 4.7}}) {
        SCOPED_TRACE(c.what);
        const Point a{50.0, 8.0};
        const Point b = along(a, 30.0, c.inbound);
        makePlan({a, b, along(b, 20.0, c.outbound)});
        FlightPlanLeg& fix = plan().Legs[1];
        if (c.kind >= 0) fix.Type = c.kind;
        if (c.kind == -1) fix.Overfly = 1;
        if (c.kind == -2) {
            fix.HoldFix = 1;
            fix.InboundCourse = 90;
        }
        fly(c.inbound, c.knots);
        // Closing on the fix: not yet just outside the anticipation, passed just inside it.
        at(along(b, c.anticipation + 0.12, c.inbound + 180.0));
        at(along(b, c.anticipation + 0.06, c.inbound + 180.0));
        EXPECT_EQ(active(), 1);
        at(along(b, c.anticipation - 0.05, c.inbound + 180.0));
        EXPECT_EQ(active(), 2);
    }
}

// ---------------------------------------------------------- sequencing per leg kind

TEST_F(GuidanceTest, LegsAreSequencedByTheirKind) {
    const Point a{50.0, 8.0};
    const Point b = along(a, 30.0, 0.0);
    const Point c = along(b, 30.0, 90.0);

    // A fix passed on the ground is not sequenced.
    makePlan({a, b, c});
    sim->tokens().setDouble(token::kOnGround, 1.0);
    at(along(b, 1.0, 180.0));
    at(along(b, 0.3, 180.0));
    EXPECT_EQ(active(), 1) << "on the ground";
    sim->tokens().setDouble(token::kOnGround, 0.0);

    // A fix never closed on is not sequenced either: the approach has to be seen first.
    makePlan({a, b, c});
    at(along(b, 0.3, 180.0));
    EXPECT_EQ(active(), 1);
    at(along(b, 0.2, 180.0));
    EXPECT_EQ(active(), 2) << "closing, within the anticipation";

    // A fix with a small turn after it, passed abeam 0.7 NM off, outside its
    // anticipation, is behind once the distance to it grows: NAV goes on
    // instead of turning back to it.
    makePlan({a, b, along(b, 30.0, 10.0)});
    const Point offset = along(b, 0.7, 270.0);
    at(along(offset, 1.0, 180.0));
    at(along(offset, 0.3, 180.0));
    at(offset);
    EXPECT_EQ(active(), 1) << "abeam, not yet moving away";
    at(along(offset, 0.3, 0.0));
    EXPECT_EQ(active(), 2) << "moving away from it, 0.76 NM off";
    // Far from the fix a growing distance is no passage.
    makePlan({a, b, c});
    at(along(b, 6.0, 200.0));
    at(along(b, 5.5, 200.0));
    at(along(b, 5.8, 230.0));
    EXPECT_EQ(active(), 1) << "5.8 NM away";

    // An intermediate point on a long leg is flown over unless its anticipation
    // reaches the next point: here it is sequenced at 0.2 NM.
    makePlan({a, along(a, 120.0, 0.0), along(a, 130.0, 0.0)});
    ASSERT_EQ(plan().Legs[1].Type, kLegVirtual);
    const Point inter{plan().Legs[1].Lat, plan().Legs[1].Lon};
    at(along(inter, 0.4, 180.0));
    at(along(inter, 0.3, 180.0));
    EXPECT_EQ(active(), 1);
    at(along(inter, 0.15, 180.0));
    EXPECT_EQ(active(), 2);

    // An arc leg ends when the heading is within 15 degrees of the course after it.
    makePlan({a, b, c, along(c, 30.0, 90.0)});
    const Point centre = along(b, 2.0, 90.0);
    insertRightArc(2, centre);
    fly(60.0, 250.0);
    at(along(centre, 2.0, 320.0));
    EXPECT_EQ(active(), 2);
    EXPECT_EQ(fmgc().getCrossTrackError(), 99999.99) << "no cross-track error on an arc";
    EXPECT_GT(fmgc().getManagedHeadingTarget(), 60) << "the heading leads into a right turn";
    fly(78.0, 250.0);
    at(along(centre, 2.0, 340.0));
    EXPECT_EQ(active(), 3) << "within 15 degrees of the course after the arc (090)";

    // A top of climb is passed when the distance to it grows.
    makePlan({a, b, c});
    ASSERT_NE(plan().insertPseudoLegAtDistance(30000, 10.0, kPseudoTopOfClimb, u"(T/C)"), kPseudoNotPlaced);
    ASSERT_EQ(plan().Legs[1].Type, kLegPseudo);
    const Point toc{plan().Legs[1].Lat, plan().Legs[1].Lon};
    at(along(toc, 1.0, 180.0));
    at(along(toc, 0.6, 270.0));
    EXPECT_EQ(active(), 1);
    at(along(toc, 0.7, 0.0));
    EXPECT_EQ(activeName(), u"B") << "moving away from the (T/C) sequences it";
}

// ---------------------------------------------------------- NAV reversion

TEST_F(GuidanceTest, ADiscontinuityAndTheEndOfThePlanHandNavOverToAHeading) {
    using AF = AutoflightLogic;
    const Point a{50.0, 8.0};
    const Point b = along(a, 30.0, 45.0);
    // A, B, discontinuity, D: at the discontinuity NAV holds the course into B.
    makePlan({a, b, along(b, 30.0, 45.0), along(b, 60.0, 45.0)});
    plan().Legs[2].Type = kLegDiscontinuity;
    plan().computeFlightPlan(0);
    af().engageManagedHeading();
    ASSERT_EQ(af().getLateralMode(), AF::kNav);
    plan().setActiveLegIndex(2);
    mark();
    at(b);
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    EXPECT_EQ(lastValue(66042), static_cast<int>(std::lround(plan().Legs[0].CourseToNext)));
    EXPECT_EQ(fmgc().getNextWaypointDistance(), -1.0f);
    EXPECT_EQ(fmgc().getManagedHeadingTarget(), -1);

    // The destination reached: NAV goes to the present heading.
    makePlan({a, b});
    af().engageManagedHeading();
    ASSERT_EQ(af().getLateralMode(), AF::kNav);
    fly(47.0, 250.0);
    at(along(b, 1.0, 225.0));
    mark();
    at(along(b, 0.4, 225.0));
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    EXPECT_EQ(lastValue(66042), 47);
    EXPECT_EQ(active(), 1) << "nothing to sequence to";
}

TEST_F(GuidanceTest, NavFliesTheCourseToTheRunwayUntilItIsReached) {
    using AF = AutoflightLogic;
    const Point a{50.0, 8.0};
    const Point b = along(a, 30.0, 250.0);
    const Point runway = along(b, 11.0, 245.0);
    // Past the last fix, on the final course at 220 kt, the localizer not yet captured: no turn
    // is anticipated at the runway, the end of the plan, so NAV holds until the runway is reached.
    makePlan({a, b, runway});
    af().engageManagedHeading();
    ASSERT_EQ(af().getLateralMode(), AF::kNav);
    // B, the last fix, sequenced: the heading sent with it is the course to the runway.
    fly(250.0, 220.0);
    for (double before : {3.0, 2.0, 1.0, 0.6, 0.4}) at(along(b, before, 70.0));
    ASSERT_EQ(active(), 2);
    EXPECT_NEAR(lastValue(66042), 245, 1) << "the final course, not north";
    fly(245.0, 220.0);
    for (double before : {8.0, 5.0, 3.0, 2.0, 1.0, 0.7}) {
        at(along(runway, before, 65.0));
        EXPECT_EQ(af().getLateralMode(), AF::kNav) << before << " NM before the runway";
        EXPECT_NEAR(fmgc().getManagedHeadingTarget(), 245, 1) << before << " NM before the runway";
    }
    at(along(runway, 0.4, 65.0));
    EXPECT_EQ(af().getLateralMode(), AF::kHeading) << "the runway reached";
    EXPECT_EQ(lastValue(66042), 245);
}

TEST_F(GuidanceTest, APseudoPointOnTheLegToTheDestinationIsPassedWithNavKept) {
    using AF = AutoflightLogic;
    const Point a{50.0, 8.0};
    const Point b = along(a, 30.0, 250.0);
    const Point runway = along(b, 12.0, 245.0);
    // A (DECEL), an (EOD) and a speed limit between the last fix and the runway, each passed
    // 8 NM out: NAV keeps flying the final course to the runway, the runway the active leg.
    struct Case {
        int category;
        const char16_t* name;
        const char* label;
        bool passedMovingAway;   // an (EOD) stays active up to the fix after it
    };
    for (const Case& c : {Case{kPseudoDecel, u"(DECEL)", "(DECEL)", true},
                          Case{kPseudoEndOfDescent, u"(EOD)", "(EOD)", false},
                          Case{kPseudoSpeedLimit, u"(LIM)", "(LIM)", true}}) {
        SCOPED_TRACE(c.label);
        makePlan({a, b, runway});
        ASSERT_EQ(plan().insertPseudoLegAtDistance(3000, 34.0, c.category, c.name), 2);
        plan().setActiveLegIndex(2);
        af().engageManagedHeading();
        ASSERT_EQ(af().getLateralMode(), AF::kNav);
        fly(245.0, 180.0);
        const Point pseudo{plan().Legs[2].Lat, plan().Legs[2].Lon};
        for (double before : {1.0, 0.6, 0.3, 0.0}) at(along(pseudo, before, 65.0));
        for (double past : {0.3, 0.6, 1.0, 1.5}) at(along(pseudo, past, 245.0));
        EXPECT_EQ(af().getLateralMode(), AF::kNav) << "8 NM before the runway";
        if (c.passedMovingAway) {
            EXPECT_EQ(activeName(), u"C") << "the runway, the pseudo point behind";
        }
        // The runway itself reached: the plan ends and NAV hands over to the heading.
        for (double before : {1.0, 0.6, 0.45, 0.4, 0.3}) at(along(runway, before, 65.0));
        EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    }
}

// ---------------------------------------------------------- automatic pause

TEST_F(GuidanceTest, TheAutomaticPauseIsSentOnceTwentyMilesBeforeTheTopOfDescent) {
    const Point a{50.0, 8.0};
    makePlan({a, along(a, 45.0, 0.0), along(a, 90.0, 0.0)});
    const int tod = plan().insertPseudoLegAtDistance(30000, 40.0, kPseudoTopOfDescent, u"(T/D)");
    ASSERT_NE(tod, kPseudoNotPlaced);
    plan().setActiveLegIndex(tod);
    const Point point{plan().Legs[tod].Lat, plan().Legs[tod].Lon};
    auto pausesSent = [&] {
        int n = 0;
        for (const auto& e : sim->keyEvents().log()) n += e.id == 65794 && e.origin == host::EventOrigin::Module;
        return n;
    };
    // Those of the guidance only: the start-up message window pauses and restores too.
    const int before = pausesSent();
    auto pauses = [&] { return pausesSent() - before; };
    // Closing on the (T/D): the distance only shrinks, or the point would be passed.
    fmgc().setAutoPause(1);
    at(along(point, 21.0, 180.0));
    deliver();
    EXPECT_EQ(pauses(), 0) << "not before 20 NM";
    fmgc().setAutoPause(0);
    at(along(point, 19.8, 180.0));
    deliver();
    EXPECT_EQ(pauses(), 0) << "only when the setting asks";
    fmgc().setAutoPause(1);
    at(along(point, 19.5, 180.0));
    deliver();
    EXPECT_EQ(pauses(), 1);
    EXPECT_TRUE(sim->clock().paused()) << "the host paused";
    sim->clock().setPaused(false);
    at(along(point, 15.0, 180.0));
    deliver();
    EXPECT_EQ(pauses(), 1) << "once a flight";
    // Landed and airborne again: a new flight pauses again.
    sim->tokens().setDouble(token::kOnGround, 1.0);
    at(along(point, 14.5, 180.0));
    sim->tokens().setDouble(token::kOnGround, 0.0);
    at(along(point, 14.0, 180.0));
    deliver();
    EXPECT_EQ(pauses(), 2);
}

// ---------------------------------------------------------- at each sequencing

TEST_F(GuidanceTest, PassingALegRebasesThePredictedTimesAndArmsTheDisplayShift) {
    const Point a{50.0, 8.0};
    const Point b = along(a, 30.0, 0.0);
    makePlan({a, b, along(b, 30.0, 0.0), along(b, 60.0, 0.0)});
    for (int i = 0; i < 4; ++i) plan().Legs[i].PredictedTime = 600 * i;
    fmgc().setTakeoffTime(36000);
    sim->tokens().setDouble(token::kZuluHour, 10.0);   // 10:30 UTC
    sim->tokens().setDouble(token::kZuluMinute, 30.0);
    fmgc().firstLegShiftRequest = 0;
    at(along(b, 0.5, 180.0));
    at(along(b, 0.3, 180.0));
    ASSERT_EQ(active(), 2);
    // The leg passed reads 10:30 less the take-off time; the later legs keep their spacing.
    EXPECT_EQ(plan().Legs[1].PredictedTime, 37800 - 36000);
    EXPECT_EQ(plan().Legs[2].PredictedTime, 37800 - 36000 + 600);
    EXPECT_EQ(plan().Legs[3].PredictedTime, 37800 - 36000 + 1200);
    EXPECT_EQ(plan().Legs[0].PredictedTime, 0) << "legs before it keep theirs";
    EXPECT_EQ(fmgc().firstLegShiftRequest, 1);

    // No shift after a computed leg or a hold leg: the display keeps its first leg.
    struct Case {
        int type, usage, holdFix;
        int armed;
    };
    for (Case c : {Case{kLegIntersection, 0, 0, 1}, Case{kLegVirtual, 0, 0, 0}, Case{kLegPseudo, 0, 0, 0},
                   Case{kLegArc, 0, 0, 0}, Case{kLegJoin, 0, 0, 0}, Case{kLegIntersection, kUsageHold, 0, 0},
                   Case{kLegIntersection, 0, 1, 0}}) {
        plan().Legs[1].Type = c.type;
        plan().Legs[1].Usage = c.usage;
        plan().Legs[1].HoldFix = c.holdFix;
        fmgc().firstLegShiftRequest = 0;
        fmgc().armDisplayLegShift();
        EXPECT_EQ(fmgc().firstLegShiftRequest, c.armed) << c.type << " " << c.usage << " " << c.holdFix;
        EXPECT_FLOAT_EQ(fmgc().shiftMinimumDistance, 9999.99f);
    }
}

TEST_F(GuidanceTest, ASpeedChangeOfMoreThanATenthInAHoldRebuildsItsRacetrack) {
    ASSERT_TRUE(planWithHold(4.0f));
    plan().computeHoldGeometry(200.0, 1);
    plan().setActiveLegIndex(4);   // the outbound leg
    const Point outbound{plan().Legs[4].Lat, plan().Legs[4].Lon};
    fly(270.0, 215.0);
    at(along(outbound, 2.0, 90.0));
    EXPECT_EQ(plan().getHoldSpeed(), 200) << "7.5 % faster: kept";
    fly(270.0, 230.0);
    at(along(outbound, 1.9, 90.0));
    EXPECT_EQ(plan().getHoldSpeed(), 230);
    EXPECT_NEAR(plan().Legs[2].TurnRadius, Fmgc::computeTurnRadius(230.0), 1e-4);
    EXPECT_EQ(fmgc().isNextLegHold(), 1);
}

// ---------------------------------------------------------- what the ND shows

TEST_F(GuidanceTest, TheDisplayedNextWaypointSkipsPseudoPointsAndLooksPastAnArc) {
    const Point a{50.0, 8.0};
    const Point b = along(a, 30.0, 90.0), c = along(b, 30.0, 90.0);
    makePlan({a, b, c, along(c, 30.0, 90.0)});
    ASSERT_EQ(plan().insertPseudoLegAtDistance(9000, 20.0, kPseudoTopOfClimb, u"(T/C)"), 1);
    const Point here = along(a, 10.0, 90.0);
    at(here);
    // The (T/C) is the live next waypoint; the display shows B beyond it.
    EXPECT_NEAR(fmgc().getNextWaypointDistance(), 10.0, 0.05);
    EXPECT_NEAR(fmgc().getNextWaypointDistanceForDisplay(), 20.0, 0.05);
    sim->tokens().setDouble(token::kMagneticVariation, 0.0);
    fmgcInputs().magneticVariationDegrees = [] { return 4.0; };
    at(here);
    EXPECT_NEAR(fmgc().getNextWaypointBearingForDisplay(), 86.0, 0.3) << "magnetic: true less the variation";

    // On an arc: to the fix after it plus that fix's own distance, and the
    // bearing to the leg two on.
    fmgcInputs().magneticVariationDegrees = [] { return 0.0; };
    makePlan({a, b, c, along(c, 30.0, 90.0)});
    const Point centre = along(b, 2.0, 180.0);
    insertRightArc(2, centre);
    at(along(centre, 2.0, 0.0));
    EXPECT_NEAR(fmgc().getNextWaypointDistanceForDisplay(), 30.0 + 30.0, 0.2);
    EXPECT_NEAR(fmgc().getNextWaypointBearingForDisplay(), 90.0, 0.5);
}

// ---------------------------------------------------------- intercept from the aircraft

TEST_F(GuidanceTest, ADirectToWithInterceptTurnsFromThePresentTrackOntoTheActiveLeg) {
    const Point a{50.0, 8.0};
    const Point b = along(a, 30.0, 90.0);
    makePlan({a, b, along(b, 30.0, 90.0)});
    const Point here = along(b, 12.0, 225.0);   // B lies to the north-east
    sim->tokens().setDouble(token::kLatitude, here.latitude / host::kLatitudeUnit);
    sim->tokens().setDouble(token::kLongitude, here.longitude / host::kLongitudeUnit);
    fly(90.0, 250.0);
    at(here);
    ASSERT_EQ(plan().insertInterceptLegs(2.0), 1);
    ASSERT_EQ(plan().LegCount, 6);
    const FlightPlanLeg& vi = plan().Legs[1];
    EXPECT_EQ(vi.Type, kLegArc);
    EXPECT_EQ(vi.TurnDirection, 1) << "the shorter way to the north-east from 090 is left";
    EXPECT_EQ(plan().Legs[2].Type, kLegJoin);
    EXPECT_EQ(std::u16string(wideFieldView(plan().Legs[3].Name)), u"B");
    float d = 0.0f, c = 0.0f;
    plan_geodesy::distanceBearing(here, {vi.Lat, vi.Lon}, &d, &c);
    EXPECT_NEAR(d, 2.0, 0.01);
    EXPECT_NEAR(plan_geodesy::headingDifference(plan_geodesy::trueCourseDegrees(c), 0.0), 0.0, 0.5)
        << "the turn centre lies left of the track";
}

// ---------------------------------------------------------- pseudo waypoints in flight

TEST_F(GuidanceTest, ThePredictionTickPlacesTheTopsOfClimbAndDescentWithoutLosingTheActiveLeg) {
    const Point a{50.0, 8.0};
    makePlan({a, along(a, 30.0, 90.0), along(a, 60.0, 90.0), along(a, 90.0, 90.0), along(a, 120.0, 90.0)});
    fly(90.0, 250.0);
    const Point here = along(a, 40.0, 90.0);
    plan().setActiveLegIndex(2);
    const int activeUid = plan().getActiveLeg()->Uid;
    auto pseudoLegs = [&] {
        std::vector<int> categories;
        for (int i = 0; i < plan().LegCount; ++i) {
            if (plan().Legs[i].Type == kLegPseudo) categories.push_back(plan().Legs[i].Category);
        }
        return categories;
    };
    // Climbing through 8000 ft with the weights entered.
    fmgc().irsAlignment = 2;
    fmgc().setZfw(55000.0);
    fmgc().setBlockFuel(6000.0);
    for (int i = 0; i < 18 * 6; ++i) at(here);
    EXPECT_TRUE(pseudoLegs().empty()) << "no cruising altitude, no profile";

    fmgc().setCruiseAltitude(9000);   // below the speed-limit altitude: no (LIM)
    EXPECT_TRUE(pseudoLegs().empty()) << "no ECON speeds yet, no profile";
    fmgc().setCostIndex(30);
    ASSERT_EQ(fmgc().getFmsFlightPhase(), 3);
    for (int i = 0; i < 18 * 6; ++i) at(here);
    EXPECT_EQ(pseudoLegs(), (std::vector<int>{kPseudoTopOfClimb, kPseudoTopOfDescent}));
    EXPECT_GT(plan().DistanceToToc, 40.0f) << "re-profiled from the aircraft: ahead of it";
    EXPECT_LT(plan().DistanceToToc, 45.0f) << "1000 ft to climb";
    EXPECT_LT(plan().DistanceToBod, 120.0f);
    EXPECT_EQ(plan().getActiveLeg()->Uid, activeUid);
    for (int i = 0; i < 18 * 6; ++i) at(here);
    EXPECT_EQ(pseudoLegs().size(), 2u) << "each tick rebuilds them";
}

// ---------------------------------------------------------- a hold flown round

// A point-mass aircraft flying the managed heading, turning at 2.5 degrees a
// second (about 25 degrees of bank), through a hold: it circles until the exit
// is armed, then leaves along the plan.
TEST_F(GuidanceTest, AHoldIsFlownRoundUntilItsExitIsArmed) {
    const Point a{50.0, 8.0};
    ASSERT_TRUE(planWithHold(200.0f * 60.0f / 3600.0f));   // one minute at 200 kt
    ASSERT_EQ(plan().LegCount, 10);

    const double dt = 1.0 / 18.0, knots = 200.0;
    Point p = along(a, 2.0, 90.0);
    double heading = 90.0;
    std::vector<int> seen{active()};
    int laps = 0;
    double worstInbound = 0.0;
    for (int frame = 0; frame < 18 * 60 * 20 && active() != 8; ++frame) {
        const int target = fmgc().getManagedHeadingTarget();
        if (target >= 0) {
            const double turn = plan_geodesy::headingDifference(target, heading);
            heading = std::fmod(heading + std::clamp(turn, -2.5 * dt, 2.5 * dt) + 360.0, 360.0);
        }
        p = along(p, knots * dt / 3600.0, heading);
        fly(heading, knots);
        at(p);
        if (active() != seen.back()) {
            if (active() == 1 && seen.back() == 7) ++laps;
            seen.push_back(active());
        }
        if (laps == 2 && !fmgc().isHoldExitArmed() && active() == 5) {
            EXPECT_EQ(fmgc().toggleHoldExit(), 1);
        }
        const double xte = std::fabs(fmgc().getCrossTrackError());
        if (active() == 7 && xte < 1000.0 && fmgc().getDistanceToActiveLeg() < 1.0) {
            worstInbound = std::max(worstInbound, xte);
        }
    }
    ASSERT_EQ(active(), 8) << "left the hold along the plan";
    at(along(p, 0.1, heading));
    EXPECT_LT(worstInbound, 0.2) << "the last mile to the fix is flown within the overfly distance of the course";
    // Fix, the six hold legs, back to the fix twice, then out.
    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7};
    for (int lap = 0; lap < 2; ++lap) expected.insert(expected.end(), {1, 2, 3, 4, 5, 6, 7});
    expected.push_back(8);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(laps, 2);
    EXPECT_FALSE(fmgc().isHoldExitArmed()) << "leaving the hold forgets the armed exit";
}

}  // namespace

// The same hold, its exit armed on entering it, flown by aircraft that turn at the rate the
// racetrack was built for and slower (a turn some 40 % wider, as a real autopilot's bank limit
// gives): one lap of 360 degrees from the fix and out, no loop back to a join point left behind.
TEST_F(GuidanceTest, AHoldFlownWiderThanBuiltIsLeftAfterItsLapWithoutALoop) {
    for (const double rate : {2.5, 1.6}) {
        SCOPED_TRACE(rate);
        const Point a{50.0, 8.0};
        ASSERT_TRUE(planWithHold(200.0f * 60.0f / 3600.0f));
        const double dt = 1.0 / 18.0, knots = 200.0;
        Point p = along(a, 2.0, 90.0);
        double heading = 90.0;
        // The turn from the fix on, by the second: the heading's steps of a turn (at least
        // 1 degree a second) added up, the frame-to-frame settling on a target left out.
        double turned = 0.0, sampled = heading;
        std::vector<int> seen{active()};
        for (int frame = 0; frame < 18 * 60 * 12 && active() != 8; ++frame) {
            const int target = fmgc().getManagedHeadingTarget();
            if (target >= 0) {
                const double turn = std::clamp(plan_geodesy::headingDifference(target, heading), -rate * dt, rate * dt);
                heading = std::fmod(heading + turn + 360.0, 360.0);
            }
            p = along(p, knots * dt / 3600.0, heading);
            fly(heading, knots);
            at(p);
            if (active() != seen.back()) seen.push_back(active());
            if (active() == 2 && !fmgc().isHoldExitArmed()) {
                EXPECT_EQ(fmgc().toggleHoldExit(), 1);
            }
            if (active() < 2) sampled = heading;
            if (active() >= 2 && frame % 18 == 0) {
                const double step = std::fabs(plan_geodesy::headingDifference(heading, sampled));
                if (step >= 1.0) turned += step;
                sampled = heading;
            }
        }
        ASSERT_EQ(active(), 8) << "left the hold along the plan";
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_GT(turned, 330.0) << "the lap was flown";
        EXPECT_LT(turned, 420.0) << "one lap, no loop";
    }
}
