#pragma once
// A flight plan built from a list of waypoints (a company route, the host GPS
// plan): the first and last as airports, the others as en-route fixes, a
// discontinuity after the first and before the last when asked for, and the
// end marker; departure index 0, the arrival on the last waypoint, the
// active leg 1. A list longer than a plan can hold keeps its first waypoints
// and its last.
#include <functional>
#include <string_view>

class FlightPlan;

struct PlanWaypoint {
    std::u16string_view name;
    int id;
    double latitude, longitude, altitude;
    std::u16string_view airway;
};

// Fewer than 2 waypoints leave the plan cleared.
void buildPlanFromWaypoints(FlightPlan* plan, int count, const std::function<PlanWaypoint(int i)>& waypoint,
                            bool discontinuities);
