// The two prediction passes of the 5-second tick: the climb re-profiled from
// where the aircraft is, and the level-off point (EOC, EOD) at the FCU altitude.
#include <cmath>

#include "fm/fmgc.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/autoflight_logic.h"
#include "systems/performance_tables.h"

namespace {

constexpr double kFeetToMetres = 0.3048037;
constexpr double kMetresToNm = 0.00053995;
constexpr double kNmToMetres = 1852.0;
constexpr float kReprofileThresholdNm = 1.0f;

}  // namespace

// The distance still to climb is the table distance to cruise altitude less that to the present
// altitude, both at the present weight. Adding the distance flown gives the climb's end measured
// from the origin.
void Fmgc::updateClimbPrediction() {
    FlightPlan& plan = flightPlans[0];
    const int cruise = plan.getCruiseAltitude();
    // Written as !(x > 0.0) so that a NaN weight is refused too.
    if (fmsFlightPhase != 3 || irsAlignment != 2 || cruise <= 0 || !(getGrossWeightKg() > 0.0) || plan.LegCount < 2)
        return;
    const int w = number_conversion::truncToInt(getGrossWeightKg());
    const float rest =
        getClimbDistance(cruise, w) - getClimbDistance(number_conversion::truncToInt(SimVars::getBaroAltitudeFeet()), w);
    // At or above cruise altitude there is no climb left to predict.
    if (rest <= 0.0f) return;
    const float d = static_cast<float>(plan.getFlownDistance(position)) + rest;
    const float angle = static_cast<float>(std::atan2(cruise * kFeetToMetres, d * kNmToMetres));
    // A shift under 1 NM leaves the stored profile alone, so the waypoint data isn't recomputed on
    // every tick.
    if (std::fabs(d - plan.ClimbDistance) < kReprofileThresholdNm) return;
    plan.setClimbProfile(-1.0f, -1.0f, d, angle);
    plan.computeWaypointInfo(angle, -plan.DescentAngle);
    previousDistanceToPseudo = -1.0f;
}

void Fmgc::updateLevelOffPrediction() {
    FlightPlan& plan = flightPlans[0];
    const AutoflightLogic* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    if (!af) return;
    const int v = af->getVerticalMode();
    const int s = af->getSelectedAltitude();
    const double a = SimVars::getBaroAltitudeFeet();
    const double diff = s - a;
    // In V/S mode the direction comes from where the selected altitude lies, not from the sign of
    // the selected speed; exactly at that altitude neither flag is set.
    const bool vs = v == AutoflightLogic::kVerticalSpeed;
    const int climbing = (v == AutoflightLogic::kClimb || v == AutoflightLogic::kOpenClimb || (vs && diff > 0)) ? 1 : 0;
    const int descending =
        (v == AutoflightLogic::kDescent || v == AutoflightLogic::kOpenDescent || (vs && diff < 0)) ? 1 : 0;
    const double weight = getGrossWeightKg();
    if (!(climbing || descending) || irsAlignment != 2 || af->getLateralMode() != AutoflightLogic::kNav ||
        !(weight > 0.0)) {
        // With both flags 0 the call only removes old level-off points and places none.
        plan.createTargetAltitudeWaypoint(0, 0, 0.0);
        return;
    }
    if (climbing && s == plan.getCruiseAltitude()) {
        plan.createTargetAltitudeWaypoint(climbing, descending, -1.0);
        return;
    }
    double x = 0.0;
    if (vs) {
        // For example, 3000 ft to go at 1500 ft/min takes 120 s; at 150 m/s over the ground that
        // is 18000 m, about 9.7 NM. A V/S leading away from the altitude gives a negative
        // distance.
        const double metresPerSecond = af->getSelectedVerticalSpeed() * kFeetToMetres / 60.0;
        // A level V/S never reaches the altitude: no level-off point.
        x = metresPerSecond != 0.0
                ? SimVars::getGroundSpeedMetresPerSecond() * diff * kFeetToMetres / metresPerSecond * kMetresToNm
                : -1.0;
    } else {
        const int w = static_cast<int>(weight);
        const int ai = static_cast<int>(a);
        // The operands swap for a descent so that the distance ahead is positive both ways.
        x = climbing ? getClimbDistance(s, w) - getClimbDistance(ai, w)
                     : getDescentDistance(ai, w) - getDescentDistance(s, w);
    }
    // A negative x is passed on as -1 instead of being added to the flown distance, where the sum
    // could turn positive and put a point behind the aircraft.
    plan.createTargetAltitudeWaypoint(climbing, descending, x >= 0.0 ? plan.getFlownDistance(position) + x : -1.0);
}
