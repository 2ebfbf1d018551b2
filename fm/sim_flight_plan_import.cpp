/*
 * Refreshes the host's GPS plan, turns its legs into waypoints for the plan builder, and computes
 * the rebuilt plan last.
 */
#include "fm/sim_flight_plan_import.h"

#include "fm/flight_plan.h"
#include "fm/fmgc_inputs.h"
#include "fm/gps_flight_plan.h"
#include "fm/plan_from_waypoints.h"
#include "fm/wide_field.h"

int importSimFlightPlan(FlightPlan* plan) {
    if (!plan) return 0;
    GpsFlightPlan& gps = gpsFlightPlan();
    gps.refresh();
    const int count = static_cast<int>(gps.getCount());
    // Checked before the build starts, so a host plan of 0 or 1 waypoints leaves the old plan
    // standing.
    if (count < 2) return 0;
    buildPlanFromWaypoints(
        plan, count,
        [&gps](int i) {
            const FlightPlanLeg* leg = gps.getLeg(i);
            return PlanWaypoint{wideFieldView(leg->Name), kNoDatabaseId, leg->Lat, leg->Lon, leg->Alt, u""};
        },
        fmgc_in::userExperience() != 0);
    plan->computeFlightPlan(1);
    return 1;
}
