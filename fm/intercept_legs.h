#pragma once
// The turn and join point of a heading to intercept: from a start point on a
// present course, a turn of a given radius and the tangent from the turn
// circle to a target point.
#include "fm/flight_plan_leg.h"
#include "fm/plan_geodesy.h"

// Builds the arc leg (position at the turn centre) and the join leg. The
// course is true, degrees; the turn direction 0 (the shorter way), 1 left, 2
// right. Returns 1, or 0 when the target lies inside the turn circle (then
// the join leg is left as it was).
int createInterceptLegs(double radiusNm, const plan_geodesy::Point& start, const plan_geodesy::Point& target,
                        double trueCourseDeg, int turnDirection, FlightPlanLeg* arc, FlightPlanLeg* join);
