// Lateral guidance and leg sequencing: once a frame the FMGC measures the
// way to the next waypoint, computes the cross-track error and the heading
// NAV flies, and decides when the active leg is passed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/display_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "platform/crt/trace.h"
#include "platform/gauge/panel_services.h"
#include "systems/autoflight_logic.h"

namespace {

constexpr std::uint32_t kEventPauseOn = 65794;
constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
constexpr double kNoCrossTrack = 99999.99;
constexpr float kAutoPauseDistanceNm = 20.0f;
constexpr float kAbeamSequenceNm = 2.0f;   // a fix passed abeam within this is behind

AutoflightLogic* autoflight() { return sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }

plan_geodesy::Point pointOf(const FlightPlanLeg& leg) { return {leg.Lat, leg.Lon}; }

// A counter-clockwise great-circle course as a clockwise true course in radians, 0..2 pi.
double clockwise(double counterClockwise) {
    double c = std::fmod(kTwoPi - counterClockwise, kTwoPi);
    return c < 0.0 ? c + kTwoPi : c;
}

std::string narrowName(const FlightPlanLeg& leg) { return toNarrowDisplayText(wideFieldView(leg.Name)); }

bool tracing() { return sharedData().getInt(kSlotFmgcTraceLevel) == 2; }

using plan_geodesy::headingDifference;

}  // namespace

double Fmgc::computeTurnRadius(double knots) { return knots * (1.0 / 3600.0) * (knots * 0.1) * 1.4; }

void Fmgc::armDisplayLegShift() {
    shiftMinimumDistance = 9999.99f;
    const FlightPlan& plan = flightPlans[0];
    const FlightPlanLeg* passed = plan.getLeg(plan.getActiveLegIndex() - 1);
    if (!passed) return;
    const int t = passed->Type;
    if (t == kLegVirtual || t == kLegPseudo || t == kLegArc || t == kLegJoin) return;
    if (passed->Usage == kUsageHold || passed->HoldFix) return;
    firstLegShiftRequest = 1;
}

void FlightPlan::rebaseLegTimes(int utcSecondsOfDay, int takeoffTime) {
    const int a = getActiveLegIndex();
    if (a >= LegCount) return;
    const int shift = utcSecondsOfDay - takeoffTime - Legs[a].PredictedTime;
    for (int i = a; i < LegCount; ++i) Legs[i].PredictedTime += shift;
}

double Fmgc::getNextWaypointDistanceForDisplay() const {
    const FlightPlan& plan = flightPlans[0];
    const int a = plan.getActiveLegIndex();
    if (a >= plan.LegCount) return -1.0;
    float d = 0.0f;
    const plan_geodesy::Point here{position.latitude, position.longitude};
    if (plan.Legs[a].Type == kLegArc && a + 1 < plan.LegCount) {
        const FlightPlanLeg& after = plan.Legs[a + 1];
        plan_geodesy::distanceBearing(here, pointOf(after), &d, nullptr);
        return d + after.DistanceToNext;
    }
    int k = a;
    while (k < plan.LegCount - 1 && (plan.Legs[k].Type == kLegPseudo || plan.Legs[k].Type == kLegVirtual)) ++k;
    plan_geodesy::distanceBearing(here, pointOf(plan.Legs[k]), &d, nullptr);
    return d;
}

double Fmgc::getNextWaypointBearingForDisplay() const {
    const FlightPlan& plan = flightPlans[0];
    const int a = plan.getActiveLegIndex();
    double trueDegrees = bearingToFix * 180.0 / 3.14159265358979323846;
    if (a < plan.LegCount && plan.Legs[a].Type == kLegArc && a + 2 < plan.LegCount) {
        float b = 0.0f;
        plan_geodesy::distanceBearing({position.latitude, position.longitude}, pointOf(plan.Legs[a + 2]), nullptr, &b);
        trueDegrees = plan_geodesy::trueCourseDegrees(b);
    }
    const double magnetic = std::fmod(trueDegrees - fmgc_in::magneticVariationDegrees() + 360.0, 360.0);
    return magnetic < 0.0 ? magnetic + 360.0 : magnetic;
}

// The hold fix of the hold that leg i belongs to: found by walking back over
// the hold's legs, so plan edits that move the hold cannot make it stale.
int FlightPlan::findHoldFix(int i) const {
    if (i < 0 || i >= LegCount) return -1;
    for (int k = i; k >= 0; --k) {
        if (Legs[k].HoldFix) return k;
        if (Legs[k].Usage != kUsageHold) return -1;
    }
    return -1;
}

void Fmgc::updateNextWaypointDistance() {
    managedHeadingTarget = -1;
    FlightPlan& plan = flightPlans[0];
    if (!isPositionValid() || flightPhase >= 8 || plan.LegCount < 2) {
        distanceToNextWaypoint = -1.0f;
        return;
    }
    AutoflightLogic* af = autoflight();
    const bool onGround = SimVars::isOnGround() != 0;
    const double magneticHeading = SimVars::getMagneticHeadingDegrees();
    const double tas = SimVars::getTrueAirspeedKnots();
    const plan_geodesy::Point here{position.latitude, position.longitude};

    // A discontinuity ends NAV: the course flown before it is held.
    int n = plan.getActiveLegIndex();
    if (n >= plan.LegCount) n = plan.LegCount - 1;
    if (plan.Legs[n].Type == kLegDiscontinuity) {
        if (af && af->getLateralMode() == AutoflightLogic::kNav) {
            af->selectHeading(n >= 2 ? plan.Legs[n - 2].CourseToNext : magneticHeading);
        }
        // A discontinuity has no position: there is nothing to measure or fly to.
        distanceToNextWaypoint = -1.0f;
        crossTrackError = kNoCrossTrack;
        return;
    }
    if (plan.Legs[n].Type == kLegEnd) n -= 1;

    const int guided = plan.getGuidanceLegIndex();
    plan_geodesy::distanceBearing(here, pointOf(plan.Legs[guided]), &distanceToNextWaypoint, nullptr);
    if (tracing()) {
        platform::crt::traceMessage("actualNextWptDistance (distance to #%d - %s) = %.1f", guided,
                                    narrowName(plan.Legs[guided]).c_str(),
                                    static_cast<double>(distanceToNextWaypoint));
    }

    while (n < plan.LegCount - 1 && plan.Legs[n].Type == kLegPseudo) ++n;
    crossTrackError = kNoCrossTrack;
    if (n <= 0) return;

    FlightPlanLeg& leg = plan.Legs[n];
    float d = 0.0f, course = 0.0f;
    plan_geodesy::distanceBearing(here, pointOf(leg), &d, &course);
    if (tracing()) platform::crt::traceMessage("nextWpt is #%d - %s", n, narrowName(leg).c_str());
    nextLegIsHold = leg.Usage == kUsageHold ? 1 : 0;
    if (!nextLegIsHold) holdExitArmed = 0;
    if (nextLegIsHold && tas > 0.0 && std::fabs(tas - plan.HoldSpeed) / tas > 0.1) {
        const int fix = plan.findHoldFix(n);
        if (fix > 0) plan.computeHoldGeometry(tas, fix);
    }

    const bool arc = leg.Type == kLegArc && n + 1 < plan.LegCount;
    int arcExitCourse = 0;
    if (arc) {
        // On an arc the heading leads the present one into the turn, more
        // when outside the circle or faster than the arc was built for.
        const FlightPlanLeg& exit = plan.Legs[n + 1];
        arcExitCourse = static_cast<int>(exit.CourseToNext);
        plan_geodesy::distanceBearing(here, pointOf(exit), &d, &course);
        if (previousDistanceToFix < 0.0f) previousDistanceToFix = d;
        float toCentre = 0.0f;
        plan_geodesy::distanceBearing(here, pointOf(leg), &toCentre, nullptr);
        const double radius = leg.TurnRadius > 0.0f ? leg.TurnRadius : 1.0;
        const double k = computeTurnRadius(tas) / radius * 25.0;
        const double e = (toCentre - radius) * 20.0;
        const int o = static_cast<int>(e + k);
        const int lower = nextLegIsHold ? 10 : 1;
        int b = std::min(std::max(o, lower), 33);
        if (leg.TurnDirection == 1) b = -b;
        managedHeadingTarget = ((static_cast<int>(magneticHeading) + b) % 360 + 360) % 360;
    } else {
        // On a straight leg the heading cuts toward the course, 15 degrees
        // per NM off it up to 45, and never points behind the fix.
        const double beta = clockwise(course);
        const double gamma = clockwise(plan.Legs[n - 1].TrueBearingToNext);
        crossTrackError = std::sin(beta - gamma) * d;
        const double cut = std::min(std::fabs(crossTrackError) * 15.0, 45.0);
        const double betaDeg = beta * 180.0 / 3.14159265358979323846;
        const double gammaDeg = gamma * 180.0 / 3.14159265358979323846;
        double h = 0.0;
        if (headingDifference(betaDeg, gammaDeg) <= 0.0) {
            const double toward = gammaDeg - cut;
            h = headingDifference(toward, betaDeg) < 0.0 ? toward : betaDeg;
        } else {
            const double toward = gammaDeg + cut;
            h = headingDifference(toward, betaDeg) > 0.0 ? toward : betaDeg;
        }
        h -= SimVars::getDriftAngleDegrees() + fmgc_in::magneticVariationDegrees();
        const int rounded = static_cast<int>(std::floor(h + 0.5));
        managedHeadingTarget = (rounded % 360 + 360) % 360;
    }
    bearingToFix = clockwise(course);
    distanceToFix = d;

    // The automatic pause, once a flight, 20 NM before the top of descent.
    const FlightPlanLeg* active = plan.getActiveLeg();
    if (onGround) autoPauseSent = 0;
    if (autoPause && !autoPauseSent && active && active->Type == kLegPseudo &&
        active->Category == kPseudoTopOfDescent && distanceToNextWaypoint <= kAutoPauseDistanceNm &&
        distanceToNextWaypoint >= 0.0f) {
        platform::gauge::sendHostKeyEvent(kEventPauseOn, 0);
        autoPauseSent = 1;
    }

    // Turn anticipation: a fly-by turn starts where its arc, at the turn radius
    // of the present ground speed, is tangent to both legs, R tan(turn / 2).
    // The racetrack's own legs keep the lead their geometry was built for. The plan's last leg,
    // the runway, has no leg after it to turn onto (its own course is never computed): NAV
    // flies the course into it, without a lead, until it is reached.
    const bool lastLeg = n >= plan.LegCount - 2;
    const double courseAfter = lastLeg ? plan.Legs[n - 1].CourseToNext : leg.CourseToNext;
    const double turnDegrees = std::fabs(headingDifference(magneticHeading, courseAfter));
    const double groundSpeed = SimVars::getGroundSpeedKnots();
    double anticipation = 0.0;
    if (leg.Usage == kUsageHold) {
        anticipation = groundSpeed * (turnDegrees / 60.0) / 75.0;
    } else {
        const double tangent = std::tan(std::min(turnDegrees, 120.0) * 0.5 * 3.14159265358979323846 / 180.0);
        anticipation = computeTurnRadius(groundSpeed) * tangent;
    }
    anticipation = std::max(anticipation, 0.5);
    if (leg.Overfly) {
        if (!(leg.Type == kLegVirtual && anticipation >= leg.DistanceToNext)) anticipation = 0.2;
    } else if (leg.HoldFix) {
        anticipation = std::fabs(headingDifference(magneticHeading, leg.InboundCourse)) * 0.05 + 0.2;
    } else if (leg.Type == kLegFinalApproach) {
        anticipation *= 0.5;
    }

    bool sequence = false;
    if (arc) {
        const double offCourse = std::fabs(headingDifference(magneticHeading, arcExitCourse));
        if (nextLegIsHold) {
            sequence = offCourse < 10.0 || (d < 1.0f && d > previousDistanceToFix);
        } else {
            sequence = offCourse < 15.0 || d < 1.5f;
        }
        previousDistanceToFix = d;
    } else {
        if (d < previousDistanceToFix) approaching = 1;
        if (approaching && anticipation > d && !onGround) sequence = true;
        // Closed on and now moving away, near it but outside the anticipation (a hold left
        // wide of the next fix, a turn flown outside its arc): the fix is passed abeam. Left
        // active, NAV would turn back and orbit to reach it.
        if (approaching && !onGround && leg.Usage != kUsageHold && previousDistanceToFix >= 0.0f &&
            d > previousDistanceToFix && d < kAbeamSequenceNm) {
            sequence = true;
        }
        // A racetrack's join point already behind along the course it leads onto (a turn of the
        // hold flown wider than built): the aircraft is on that course. Flying back to the point
        // would turn it around, and on the inbound cost a loop before the fix.
        if (!onGround && leg.Usage == kUsageHold && leg.Type == kLegJoin && d < kAbeamSequenceNm) {
            const double toPoint = clockwise(course) * 180.0 / 3.14159265358979323846;
            const double onward = clockwise(leg.TrueBearingToNext) * 180.0 / 3.14159265358979323846;
            if (std::fabs(headingDifference(toPoint, onward)) > 90.0) sequence = true;
        }
        if (active && active->Type == kLegPseudo && active->Category >= kPseudoSpeedLimit &&
            active->Category <= kPseudoTopOfDescent) {
            if (previousDistanceToPseudo > 0.0f && distanceToNextWaypoint > previousDistanceToPseudo) sequence = true;
            previousDistanceToPseudo = distanceToNextWaypoint;
        }
        previousDistanceToFix = d;
    }
    if (!sequence) return;

    // The last leg: NAV hands over to the present heading. A pseudo point still active before
    // it (a (DECEL) or a speed limit on the final leg) is only passed: NAV goes on along the
    // course to the runway.
    const bool pseudoBeforeLast = active && active->Type == kLegPseudo && plan.getActiveLegIndex() < n;
    if (lastLeg && !pseudoBeforeLast) {
        if (af) af->selectHeading(magneticHeading);
        return;
    }
    if (leg.HoldFix) plan.computeHoldGeometry(tas, n);
    if (leg.Usage == kUsageHold && leg.Type == kLegHoldExit && !holdExitArmed) {
        plan.repeatHold();
        return;
    }
    approaching = 0;
    previousDistanceToPseudo = previousDistanceToFix = -1.0f;
    if (leg.Type != kLegVirtual) {
        plan.rebaseLegTimes(SimVars::getZuluHour() * 3600 + SimVars::getZuluMinute() * 60, getTakeoffTime());
    }
    plan.advanceActiveLeg();
    if (const FlightPlanLeg* next = plan.getActiveLeg()) {
        // The runway, the last leg, has no course after it (never computed, 0): the heading of
        // this frame is the course into it, not north.
        const int now = plan.getActiveLegIndex();
        const double course = now >= plan.LegCount - 2 && now >= 1 ? plan.Legs[now - 1].CourseToNext : next->CourseToNext;
        managedHeadingTarget = static_cast<int>(std::floor(course + 0.5));
    }
    armDisplayLegShift();
}
