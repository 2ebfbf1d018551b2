/*
 * Clears the plan, pulls waypoints one at a time through the callback and writes them and the
 * markers with one running leg index, from which the count and arrival index are set at the end.
 */
#include "fm/plan_from_waypoints.h"

#include "fm/flight_plan.h"

namespace {
void appendMarker(FlightPlan* plan, int* k, std::u16string_view name, int kind) {
    plan->setLeg((*k)++, name, kNoDatabaseId, 0.0, 0.0, 0.0, kind, kUsageEnRoute, u"");
}
}  // namespace

void buildPlanFromWaypoints(FlightPlan* plan, int count, const std::function<PlanWaypoint(int i)>& waypoint,
                            bool discontinuities) {
    if (!plan) return;
    plan->clear();
    if (count < 2) return;
    // Keeps slots free for the end marker and, if wanted, two discontinuities.
    const int room = FlightPlan::kMaxLegs - 1 - (discontinuities ? 2 : 0);
    const int used = count < room ? count : room;
    int k = 0;
    for (int j = 0; j < used; ++j) {
        // With 10 waypoints and room for 5, the indices taken are 0, 1, 2, 3 and 9.
        const int i = j == used - 1 ? count - 1 : j;  // the last waypoint always closes the plan
        const PlanWaypoint w = waypoint(i);
        const bool airport = j == 0 || j == used - 1;
        plan->setLeg(k++, w.name, w.id, w.latitude, w.longitude, w.altitude, airport ? kLegAirport : kLegUnknown,
                     kUsageEnRoute, w.airway);
        // After the first and after the one before the last: one gap for a plan of two.
        if (discontinuities && (j == 0 || (j == used - 2 && j != 0))) {
            appendMarker(plan, &k, u"F-PLN DISCONTINUITY", kLegDiscontinuity);
        }
    }
    appendMarker(plan, &k, u"END OF F-PLN", kLegEnd);
    plan->LegCount = k;
    plan->DepartureIndex = 0;
    // The end marker is at k - 1, so the last waypoint is at k - 2.
    plan->ArrivalIndex = k - 2;
    plan->NextWaypoint = 1;
}
