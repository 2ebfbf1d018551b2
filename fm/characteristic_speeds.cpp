// The FMGC's characteristic speeds (stall reference, VLS, VMAX, take-off and
// approach speeds) and the N1 limit for the thrust-lever detent, evaluated on
// demand over the reference-speed and thrust-rating tables.
#include <cmath>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/flaps_speedbrake.h"
#include "systems/reference_speeds.h"
#include "systems/thrust_levers.h"
#include "systems/thrust_ratings.h"

namespace {

constexpr int kConfigurations = FlapsSpeedbrake::kFlapConfigurations;

FlapsSpeedbrake* flaps() { return sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake); }

// Without the flaps model the aircraft reads as clean.
int currentFlapConfiguration() {
    FlapsSpeedbrake* f = flaps();
    return f ? f->getFlapConfiguration() : 0;
}

int currentFlapHandleIndex() {
    FlapsSpeedbrake* f = flaps();
    const int h = f ? f->getFlapHandleIndex() : 0;
    return h < 0 ? 0 : (h >= kConfigurations ? kConfigurations - 1 : h);
}

// The configuration whose flap position brackets the present trailing-edge flap; clean when none does.
int configurationOfFlapPosition() {
    FlapsSpeedbrake* f = flaps();
    if (!f) return 0;
    const double x = f->getMaxTrailingEdgeFlap();
    for (int i = 0; i + 1 < kConfigurations; ++i) {
        if (f->getNormalisedFlapPosition(i) <= x && x <= f->getNormalisedFlapPosition(i + 1)) return i;
    }
    return 0;
}

}  // namespace

float getStallSpeed(int configuration, double weightKg) {
    const double w = weightKg > 0.0 ? weightKg : SimVars::getGrossWeightKg();
    int c = configuration == -1 ? configurationOfFlapPosition() : configuration;
    // An index past the table reads the clean speed rather than memory beside it.
    if (c < 0 || c >= kConfigurations) c = 0;
    return getStallSpeedsForWeight(w)[c];
}

int Fmgc::getLowestSelectableSpeed(int configuration, double weightKg) const {
    return static_cast<int>(1.1f * getStallSpeed(configuration, weightKg));
}

int Fmgc::getApproachSpeed(int configuration, double weightKg) const {
    if (approachSpeed >= 0) return approachSpeed;
    const double angle = std::fabs(SimVars::getWindDirectionRadians() - SimVars::getMagneticHeadingRadians());
    const double crosswind = SimVars::getWindSpeedKnots() * std::sin(angle) / 3.0;
    double correction = 5.0;
    if (crosswind >= 15.0) correction = 15.0;
    else if (crosswind > 5.0) correction = crosswind;
    return static_cast<int>(1.23 * getStallSpeed(configuration, weightKg) + correction);
}

double getMaxSpeed() {
    const int h = currentFlapHandleIndex();
    const double vfe = getVfeTable()[h];
    if (SimVars::isGearUp()) return h > 0 ? vfe : SimVars::getMaxOperatingSpeedKnots();
    const double gearDown = getGearDownMaxSpeed();
    return vfe < gearDown ? vfe : gearDown;
}

double getMaxMach() { return 0.82; }

double getNextConfigMaxSpeed() {
    int c = currentFlapConfiguration();
    if (c >= kConfigurations - 1) return 0.0;
    if (c < 0) c = 0;
    // From 1 the next selectable limit is that of configuration 3.
    return getVfeTable()[c == 1 ? 3 : c + 1];
}

double Fmgc::getManeuveringSpeed() const {
    const double w = fmgc_in::simGrossWeightKg();
    if (currentFlapHandleIndex() == 0) return facGreenDotSpeed(w);
    switch (currentFlapConfiguration()) {
        case 1:
        case 2: return facSlatRetractionSpeed(w);
        case 3:
        case 4:
        case 5: return std::trunc(facFlapRetractionSpeed(w));
        default: return 0.0;
    }
}

namespace {
// The pilot's entry, kept as it stands (even -1) for an experienced user; else the table's.
int entryOrTable(int entry, int table) { return (entry >= 0 || fmgc_in::userExperience() != 0) ? entry : table; }
int configurationOrCurrent(int configuration) {
    return configuration == -1 ? currentFlapConfiguration() : configuration;
}
}  // namespace

int Fmgc::getV1() const { return entryOrTable(v1, getTableV1(-1)); }
int Fmgc::getVr() const { return entryOrTable(vr, getTableVr(-1)); }
int Fmgc::getV2() const { return entryOrTable(v2, getTableV2(-1)); }

int Fmgc::getTableV1(int configuration) const { return getTakeoffV1(configurationOrCurrent(configuration)); }
int Fmgc::getTableVr(int configuration) const { return getTakeoffVr(configurationOrCurrent(configuration)); }
int Fmgc::getTableV2(int configuration) const { return getTakeoffV2(configurationOrCurrent(configuration)); }

double Fmgc::getThrustLimit(int thrustLeverMode) const {
    const double t = SimVars::getAmbientTemperatureCelsius();
    const int a = SimVars::getBaroAltitudeFeetTruncated();
    switch (thrustLeverMode) {
        case ThrustLevers::kManual:
        case ThrustLevers::kClimb: return getClimbN1Limit(t, a);
        case ThrustLevers::kFlex: {
            // A flexible take-off never asks less than the climb thrust at the reduction altitude.
            const double flex = getFlexN1Limit(t, a, getFlexTemp());
            const double climb = getClimbN1Limit(t, getReductionAltitude());
            return flex > climb ? flex : climb;
        }
        case ThrustLevers::kMct: return getMctN1Limit(t, a);
        case ThrustLevers::kToga: return getTogaN1Limit(t, a);
        default: return 0.0;
    }
}

double Fmgc::getCurrentThrustLimit() const {
    const ThrustLevers* levers = engineControlObject();
    return getThrustLimit(levers ? levers->getFadecMode() : ThrustLevers::kIdle);
}
