// The trip predictions of the FMGC: the climb, cruise and descent profile
// with trip fuel and time, the weights, the extra fuel, the optimum and
// maximum flight levels and the descent profile the autoflight follows.
// Every mass here is in kilograms; the display unit applies only in the getters.
#include <cmath>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "frame/base/number_conversion.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/performance_tables.h"

namespace {

constexpr float kReferenceSpeedScale = 1.0f / 300.0f;   // the tables are for 300 kt
constexpr float kDescentCruiseAllowanceNm = 50.0f;       // the cruise estimate before the descent is known
constexpr double kFeetToMetres = 0.3048037;
constexpr double kNmToMetres = 1852.0;

}  // namespace

double Fmgc::getEffectiveZfwKg() const {
    if (zfw > 0.0 || fmgc_in::userExperience() != 0) return zfw;
    return fmgc_in::simZeroFuelWeightKg();
}

double Fmgc::getEffectiveBlockFuelKg() const {
    if (blockFuel > 0.0 || fmgc_in::userExperience() != 0) return blockFuel;
    return fmgc_in::simTotalFuelKg();
}

void Fmgc::updatePredictions() {
    const bool temporary = temporaryPlanShown_ && temporaryPlanShown_();
    FlightPlan& plan = flightPlans[temporary ? 1 : 0];
    const int c = plan.getCruiseAltitude();
    // No take-off weight yet (no ZFW and block fuel) is a missing input too: the tables would read nonsense.
    if (c <= 0 || !(getGrossWeightKg() > 0.0) || !(takeoffWeight > 0.0) || plan.LegCount < 2) return;
    const FlightPlanLeg* departure = plan.getLeg(plan.getDepartureIndex());
    const int e = departure ? number_conversion::truncToInt(departure->Alt) : 0;
    const int w0 = number_conversion::truncToInt(takeoffWeight);
    // The tables are for 300 kt; a slower phase takes longer and burns less. Without
    // a speed for every phase (no ECON speeds computed yet) nothing can be predicted.
    const float k3 = static_cast<float>(getManagedSpeedTarget(3)) * kReferenceSpeedScale;
    const float k4 = static_cast<float>(getManagedSpeedTarget(4)) * kReferenceSpeedScale;
    const float k5 = static_cast<float>(getManagedSpeedTarget(5)) * kReferenceSpeedScale;
    if (!(k3 > 0.0f && k4 > 0.0f && k5 > 0.0f)) return;

    // Climb.
    const float climbTime = (getClimbTime(c, w0) - getClimbTime(e, w0)) / k3;
    const float climbFuel = (getClimbFuel(c, w0) - getClimbFuel(e, w0)) * k3;
    const float climbDistance = getClimbDistance(c, w0) - getClimbDistance(e, w0);
    const float climbAngle = static_cast<float>(std::atan2(c * kFeetToMetres, climbDistance * kNmToMetres));
    plan.setClimbProfile(climbTime, climbFuel, climbDistance, climbAngle);
    const int w1 = number_conversion::truncToInt(w0 - climbFuel);

    // The top-of-descent weight from a first cruise estimate.
    const int engines = SimVars::getEngineCount();
    const float estimate = static_cast<float>(plan.TotalDistance) - climbDistance - kDescentCruiseAllowanceNm;
    const float estimatedTime = getCruiseTime(c, estimate) * (1.0f / k4);
    const int w2 = number_conversion::truncToInt(w1 - engines * getCruiseFuelFlow(c, w1) * estimatedTime * k4 * (1.0f / 60.0f));
    topOfDescentWeight = w2;

    // Descent.
    const float descentDistance = getDescentDistance(c, w2);
    const float descentTime = getDescentTime(c, w2) / k5;
    const float descentFuel = getDescentFuel(c, w2) * k5;
    const float descentAngle = static_cast<float>(-std::atan2(c * kFeetToMetres, descentDistance * kNmToMetres));
    plan.setDescentProfile(descentTime, descentFuel, descentDistance, descentAngle);

    // Cruise, at the top-of-climb weight.
    const float cruiseDistance = static_cast<float>(plan.TotalDistance) - climbDistance - descentDistance;
    const float cruiseTime = getCruiseTime(c, cruiseDistance) * (1.0f / k4);
    const float cruiseFuel = engines * getCruiseFuelFlow(c, w1) * cruiseTime * k4 * (1.0f / 60.0f);
    plan.setCruiseProfile(cruiseTime, cruiseFuel, cruiseDistance);

    landingWeight = w2 - descentFuel;
    tripFuel = descentFuel + cruiseFuel + climbFuel;
    tripTime = number_conversion::truncToInt((descentTime + climbTime) * (1.0f / 60.0f) + cruiseTime);
    if (routeReservePercent > 0.0) routeReserveFuel = tripFuel * routeReservePercent * 0.01;
    updateExtraFuel();
    plan.computeWaypointInfo(plan.ClimbAngle, std::fabs(plan.DescentAngle));
}

void Fmgc::updateWeights() {
    const double z = getEffectiveZfwKg();
    const double b = getEffectiveBlockFuelKg();
    if (z > 0.0 && b > 0.0 && taxiFuel >= 0.0) {
        takeoffWeight = b + z - taxiFuel;
        if (weightsChanged) {
            grossWeight = b + z;
            grossWeightOffset = fmgc_in::simGrossWeightKg() - grossWeight;
        }
        updatePredictions();
        updateExtraFuel();
        updateOptimumFlightLevel();
    }
    weightsChanged = 0;
}

void Fmgc::updateExtraFuel() {
    if (blockFuel > 0.0 && taxiFuel >= 0.0 && tripFuel > 0.0 && routeReserveFuel > 0.0 && finalReserveFuel >= 0.0) {
        extraFuel = blockFuel - (finalReserveFuel + routeReserveFuel + tripFuel + taxiFuel);
        const double perMinute = fmgc_in::reserveFuelPerMinute(number_conversion::truncToInt(landingWeight));
        // Without a reserve rate the extra fuel buys no known time; never divide by it.
        extraTime = perMinute > 0.0 ? number_conversion::truncToInt(extraFuel / perMinute) : -1;
    } else {
        extraFuel = -1.0;
        extraTime = -1;
    }
}

void Fmgc::updateOptimumFlightLevel() {
    if (grossWeight > 0.0) {
        optimumFlightLevel = number_conversion::truncToInt(std::floor((getMaxAltitudeForWeight(grossWeight) + 50.0) * 0.01f));
    } else {
        optimumFlightLevel = -1;
    }
}

int Fmgc::getMaxFlightLevel() const { return getCeilingFlightLevel(); }

float Fmgc::getDescentProfileAltitude(float distanceNm) const {
    const FlightPlan& plan = flightPlans[0];
    const float path = plan.getDescentPathAltitude(distanceNm, topOfDescentWeight);
    if (path >= 0.0f) return path;
    return getDescentAltitudeAtDistance(plan.getBodCorrection() + distanceNm, plan.getCruiseAltitude(),
                                        topOfDescentWeight);
}
