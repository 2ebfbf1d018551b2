// The managed speed target and the ECON speeds of the FMGC.
#include <cmath>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "frame/base/speed_conversions.h"
#include "systems/autoflight_logic.h"
#include "systems/flaps_speedbrake.h"
#include "systems/reference_speeds.h"

namespace {

// ECON speeds are computed for the entered cruise level, else this typical one.
constexpr int kDefaultEconAltitudeFt = 33000;
constexpr int kNoTarget = 999;
constexpr int kBandHalfWidth = 20;

AutoflightLogic* autoflight() { return sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }

// Without the warning engine no engine is known to be out.
bool allEnginesRunning() {
    EcamWarnings* w = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    return !w || w->areAllEnginesRunning();
}

// Without the flaps model the aircraft reads as clean.
int flapHandleIndex() {
    FlapsSpeedbrake* f = sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    return f ? f->getFlapHandleIndex() : 0;
}

int iasOfMach(double mach) {
    // The host's speeds may be anything: no number gives 0, not an undefined int.
    return number_conversion::truncToInt(
        machToIndicatedAirspeed(SimVars::getIndicatedAirspeedKnots(), SimVars::getMach(), mach));
}

}  // namespace

void Fmgc::updateEconSpeeds() {
    const int entered = flightPlans[0].getCruiseAltitude();
    computeEconSpeeds(entered > 0 ? entered : kDefaultEconAltitudeFt, costIndex, &econClimbSpeed, &econClimbMach,
                      &econCruiseSpeed, &econCruiseMach, &econDescentSpeed, &econDescentMach);
    updatePredictions();
}

int Fmgc::getManagedSpeedTarget(int phase) {
    lowerMargin = -1;
    upperMargin = -1;
    const bool currentPhase = phase == -1;
    const int p = currentPhase ? fmsFlightPhase : phase;
    const double weight = getGrossWeightKg();
    const AutoflightLogic* af = autoflight();
    int r = kNoTarget;

    [&] {
        // Preflight and take-off: V2.
        if (p <= 2) {
            r = (v2 >= 0 || fmgc_in::userExperience() != 0) ? v2 : getTableV2(-1);
            return;
        }
        // SRS: V2 + 10 with all engines, V2 with one out, never below 1.1 VS.
        if (af && af->getVerticalMode() == AutoflightLogic::kSrs) {
            const int floorSpeed = static_cast<int>(1.1 * getStallSpeed(-1, weight));
            const int v2Speed = getV2();
            const int base = v2Speed > floorSpeed ? v2Speed : floorSpeed;
            r = base + v2Margin + (allEnginesRunning() ? 10 : 0);
            return;
        }
        // The active leg's constraint; a hold fix still far ahead does not apply yet.
        const FlightPlan& plan = flightPlans[0];
        const FlightPlanLeg* active = plan.getLeg(plan.getActiveLegIndex());
        if (plan.getLegCount() > 2 && active && active->HasSpeedConstraint) {
            const bool farHold = active->HoldFix && getDistanceToActiveLeg() >= 1.2 * active->HoldDistance;
            if (!farHold) {
                r = active->SpeedConstraint;
                return;
            }
        }
        if (speedLimitTarget > 0) {
            r = speedLimitTarget;
            return;
        }
        // Approach, go-around, done: the speed of the flap configuration selected.
        if (p >= 6) {
            switch (flapHandleIndex()) {
                case 0: r = static_cast<int>(facGreenDotSpeed(weight)); break;
                case 1:
                case 2: r = static_cast<int>(facSlatRetractionSpeed(weight)); break;
                case 3:
                case 4: {
                    const int f = static_cast<int>(facFlapRetractionSpeed(weight));
                    const int vapp = getApproachSpeed(-1, weight);
                    r = f > vapp ? f : vapp;
                    break;
                }
                case 5: r = getApproachSpeed(-1, weight); break;
                default: break;
            }
            return;
        }
        // Climb, cruise, descent.
        int econ, speed;
        double econMach, mach;
        int limitAltitude, limitSpeed;
        if (p == 3) {
            econ = climbEcon, speed = preselectedClimbSpeed, mach = preselectedClimbMach;
            r = econClimbSpeed, econMach = econClimbMach;
        } else if (p == 4) {
            econ = cruiseEcon, speed = preselectedCruiseSpeed, mach = preselectedCruiseMach;
            r = econCruiseSpeed, econMach = econCruiseMach;
        } else {
            econ = descentEcon, speed = preselectedDescentSpeed, mach = preselectedDescentMach;
            r = econDescentSpeed, econMach = econDescentMach;
        }
        if (p == 5) {
            limitAltitude = descentSpeedLimitAltitude, limitSpeed = descentSpeedLimit;
        } else {
            limitAltitude = climbSpeedLimitAltitude, limitSpeed = climbSpeedLimit;
        }
        if (SimVars::getBaroAltitudeFeet() < limitAltitude && currentPhase) {
            r = limitSpeed;
            return;
        }
        if (econ) {
            const int m = iasOfMach(econMach);
            managedTargetIsMach = r > m ? 1 : 0;
            if (r > m) r = m;
        } else if (speed > 0 && mach < 0.0) {
            r = speed;
        } else if (speed < 0 && mach > 0.0) {
            r = iasOfMach(mach);
        } else {
            const int m = iasOfMach(mach);
            r = speed < m ? speed : m;
            managedTargetIsMach = speed > m ? 1 : 0;
        }
    }();

    // The descent speed band around the target in managed descent along the plan,
    // in whatever flight phase DES is engaged: above the path the speed rises
    // within the band to steepen the descent, below it falls to flatten it.
    if (af && af->getVerticalMode() == AutoflightLogic::kDescent &&
        af->getLateralMode() == AutoflightLogic::kNav) {
        marginTarget = r;
        const int floorSpeed = static_cast<int>(1.1 * getStallSpeed(-1, weight));
        lowerMargin = r - kBandHalfWidth > floorSpeed ? r - kBandHalfWidth : floorSpeed;
        const double vmax = getMaxSpeed();
        upperMargin = r + kBandHalfWidth < vmax ? static_cast<int>(r + kBandHalfWidth) : static_cast<int>(vmax);
        if (af->getSpeedMode() == AutoflightLogic::kSpeed) return r;

        const double deviation = af->getPredictedVerticalDeviation();
        if (speedLimitTarget > 0) {
            int v = marginTarget - static_cast<int>(-0.04 * deviation);
            if (v >= upperMargin) v = upperMargin;
            r = v <= lowerMargin ? lowerMargin : v;
        } else {
            double v = SimVars::getIndicatedAirspeedKnots() + 0.025 * deviation;
            if (!(v < upperMargin)) v = upperMargin;
            r = v <= lowerMargin ? lowerMargin : static_cast<int>(v);
        }
    }
    return r;
}
