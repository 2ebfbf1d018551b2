/*
 * Builds a turn and a straight leg that take the aircraft from its present track to a target
 * point. The turn is a circle touching the track at the start, and the straight leg leaves it
 * along the tangent through the target. createInterceptLegs does the geometry without touching a
 * plan; insertInterceptLegs feeds it the aircraft and the active leg, and changes the plan only
 * when it succeeds.
 */
#include "fm/intercept_legs.h"

#include <cmath>

#include "fm/flight_plan.h"
#include "fm/fmgc_inputs.h"
#include "fm/wide_field.h"
#include "frame/base/sim_vars_getters.h"

namespace {

// fmod keeps the sign, so -30 needs the added circle to become 330.
double positiveDegrees(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

}  // namespace

int createInterceptLegs(double radiusNm, const plan_geodesy::Point& start, const plan_geodesy::Point& target,
                        double trueCourseDeg, int turnDirection, FlightPlanLeg* arc, FlightPlanLeg* join) {
    using namespace plan_geodesy;
    float b = 0.0f;
    distanceBearing(start, target, nullptr, &b);
    const double q = trueCourseDegrees(b);

    initFlightPlanLeg(arc);
    if (turnDirection == 0) turnDirection = headingDifference(q, trueCourseDeg) > 0.0 ? 2 : 1;
    arc->TurnDirection = turnDirection;
    const int s = turnDirection == 2 ? 1 : -1;
    // The centre lies square to the track, so the start is on the circle: course 090 turning right
    // puts it at 180.
    const double toCentre = trueCourseDeg + 90.0 * s;
    const Point centre = destination(start, radiusNm, -toCentre * kDegToRad);
    arc->Lat = centre.latitude;
    arc->Lon = centre.longitude;
    copyWideField(arc->Name, u"VI");
    arc->Type = kLegArc;
    arc->TurnRadius = static_cast<float>(radiusNm);

    float distance = 0.0f, course = 0.0f;
    distanceBearing(centre, target, &distance, &course);
    // A target inside the circle has no tangent, and asin would get a ratio above 1. The arc is
    // already partly filled by then, so the caller must discard it.
    if (distance < radiusNm) return 0;

    initFlightPlanLeg(join);
    const double centreToTarget = trueCourseDegrees(course) * kDegToRad;
    // Radius 2 and distance 4 give an angle of 60 degrees at the centre. With the target at 090, a
    // right turn leaves the circle at 030.
    const double tangent = centreToTarget - s * (M_PI / 2.0 - std::asin(radiusNm / distance));
    const Point joinPoint = destination(centre, radiusNm, -tangent);
    join->Lat = joinPoint.latitude;
    join->Lon = joinPoint.longitude;
    copyWideField(join->Name, u"JOIN");
    join->Type = kLegJoin;

    // The arc's angles, seen from the centre, are magnetic as the display draws them.
    const double mv = fmgc_in::magneticVariationDegrees();
    float toJoin = 0.0f;
    distanceBearing(centre, joinPoint, nullptr, &toJoin);
    arc->StartAngle = static_cast<float>(positiveDegrees(toCentre + 180.0 - mv));
    arc->EndAngle = static_cast<float>(positiveDegrees(trueCourseDegrees(toJoin) - mv));
    // Keeps the sweep in one direction across north: a right turn from 300 to 40 ends at 400.
    if (s > 0 && arc->EndAngle < arc->StartAngle) arc->EndAngle += 360.0f;
    if (s < 0 && arc->EndAngle > arc->StartAngle) arc->StartAngle += 360.0f;
    return 1;
}

int FlightPlan::insertInterceptLegs(double radiusNm) {
    const int a = getActiveLegIndex();
    if (a >= LegCount || LegCount + 2 > kMaxLegs) return 0;
    const double* aircraft = SimVars::getAircraftPosition();
    // The intercept works in true courses: the magnetic track is turned true here.
    const double trueTrack = SimVars::getTrackDegrees() + fmgc_in::magneticVariationDegrees();
    FlightPlanLeg arc, join;
    if (!createInterceptLegs(radiusNm, {aircraft[0], aircraft[1]}, {Legs[a].Lat, Legs[a].Lon}, trueTrack, 0, &arc,
                             &join)) {
        return 0;
    }
    // The arc takes the active leg's index and the join follows it, which puts the target leg
    // behind both.
    insertLeg(a, &arc);
    insertLeg(a + 1, &join);
    return 1;
}
