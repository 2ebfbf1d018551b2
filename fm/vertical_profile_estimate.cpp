/*
 * Table distances place both ends of the cruise in miles from the plan's origin, and the plan is
 * written only once both are known.
 */
#include "fm/vertical_profile_estimate.h"

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/performance_tables.h"

bool estimateVerticalProfile(FlightPlan& plan, const Fmgc& fmgc) {
    const int cruise = plan.getCruiseAltitude();
    if (cruise <= 0 || plan.LegCount < 2 || !(plan.TotalDistance > 0.0)) return false;
    double weight = fmgc.getTakeoffWeightKg();
    if (!(weight > 0.0)) weight = fmgc_in::simGrossWeightKg();
    const int kg = static_cast<int>(weight);

    // Climb: from the origin before the take-off, from where the aircraft is once climbing.
    float toc = 0.0f;
    const FlightPlanLeg* departure = plan.getLeg(plan.getDepartureIndex());
    if (fmgc.getFmsFlightPhase() < 3) {
        const int elevation = departure ? static_cast<int>(departure->Alt) : 0;
        toc = getClimbDistance(cruise, kg) - getClimbDistance(elevation, kg);
    } else {
        const double baro = SimVars::getBaroAltitudeFeet();
        const double gross = fmgc.getGrossWeightKg() > 0.0 ? fmgc.getGrossWeightKg() : fmgc_in::simGrossWeightKg();
        const float flown = static_cast<float>(plan.getFlownDistance(fmgc.position));
        // Only the climb still ahead is added to the distance flown: 40 flown, 110 to cruise and
        // 60 to the present altitude give 90. At or above cruise the top of climb is the
        // aircraft's own place.
        toc = baro < cruise ? flown + getClimbDistance(cruise, static_cast<int>(gross)) -
                                             getClimbDistance(static_cast<int>(baro), static_cast<int>(gross))
                            : flown;
    }
    const float bod = static_cast<float>(plan.TotalDistance) - getDescentDistance(cruise, kg);
    plan.ActualCruiseAltitude = cruise;
    plan.DistanceToToc = toc;
    plan.DistanceToBod = bod;
    // A climb ending beyond the descent's start, say 120 against 90, only sets the flag; unlike
    // computeCruiseAltitude, the altitude and both distances stay as estimated.
    plan.CruiseAltitudeNotReached = toc > bod ? 1 : 0;
    return true;
}
