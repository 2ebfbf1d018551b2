// The speed loops of the autothrust: the N1 target of the SPEED and MACH
// modes, the speed-on-pitch vertical-speed command of the climb, descent and
// SRS modes, and the per-engine N1 servo that moves the host throttles.
#include "systems/autothrust_servo.h"

#include <algorithm>
#include <cmath>

#include "fm/fmgc.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/speed_conversions.h"
#include "systems/autoflight_logic.h"
#include "systems/gated_key_events.h"
#include "systems/thrust_levers.h"

using number_conversion::saturatedInt;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFullThrottle = 16384.0;
constexpr int kHighOnPathFeet = 0;   // above the descent path by more than this: high

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
AutoflightLogic* autoflight() { return sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }

// Returns 0 when there is no Fmgc. Both target functions test for a value above 0, so 0 means no
// lower bound.
int lowestSelectableSpeed() {
    Fmgc* f = fmgc();
    return f ? f->getLowestSelectableSpeed(-1, 0.0) : 0;
}

// A limit of 0 or less means no limit.
double limit(double value, double maximum) {
    if (maximum <= 0.0) return value;
    return std::clamp(value, -maximum, maximum);
}

}  // namespace

// The selected speed is raised to VLS first and then cut to the maximum, so the maximum wins if
// the two cross: 180 selected with VLS 200 and maximum 190 gives 190.
double getAutothrustSpeedTarget() {
    double target = SimVars::getAutopilotSpeed();
    int vls = lowestSelectableSpeed();
    if (vls > 0 && target < vls) target = vls;
    double vmax = getMaxSpeed();
    if (vmax > 0.0 && target > vmax) target = vmax;
    return target;
}

double getAutothrustMachTarget() {
    double target = SimVars::getAutopilotMach();
    int vls = lowestSelectableSpeed();
    if (vls > 0) {
        // VLS is an airspeed, so it is converted with the present airspeed and Mach as the
        // reference pair before it can bound a Mach target.
        double vlsMach = indicatedAirspeedToMach(SimVars::getIndicatedAirspeedKnots(), SimVars::getMach(), vls);
        if (target < vlsMach) target = vlsMach;
    }
    double maxMach = getMaxMach();
    if (maxMach > 0.0 && target > maxMach) target = maxMach;
    return target;
}

// Leaves its result in targetN1_ and sets gainSet_, which makes runAutothrustServo use the
// variable gains and treat that target as a ceiling. It therefore has to run before the servo.
void ThrustLevers::computeSpeedModeN1Target() {
    SimVars::setSpeedPredictionFactor(autothrust_.speedModePredictionFactor);
    gainSet_ = 1;
    AutoflightLogic* af = autoflight();
    if (!af) return;
    double error;
    double factor;
    if (af->getSpeedMode() == AutoflightLogic::kSpeed) {
        error = getAutothrustSpeedTarget() - SimVars::getPredictedAirspeed();
        factor = autothrust_.speedFactor;
    } else if (af->getSpeedMode() == AutoflightLogic::kMach) {
        error = getAutothrustMachTarget() - SimVars::getPredictedMach();
        factor = autothrust_.machFactor;
    } else {
        return;
    }
    // The correction is added to the highest N1 of the engines, not to the last target. With
    // engines at 80 and 82, an error of 4 and a factor of 0.5, the target is 84.
    double highest = 0.0;
    for (int e = 0; e < engineCount(); ++e) highest = std::max(highest, SimVars::getEngineN1(e));
    double target = highest + factor * error;
    targetN1_ = std::isfinite(target) && target > 0.0 ? target : 0.0;
}

// Holds speed with pitch: flying too fast raises the commanded vertical speed, too slow lowers it.
// Each call adds a correction to the previous command, which is kept in vsIntegrator_.
void ThrustLevers::runVerticalSpeedCommand() {
    SimVars::setSpeedPredictionFactor(autothrust_.vsModePredictionFactor);
    AutoflightLogic* af = autoflight();
    if (!af) return;
    const int mode = af->getVerticalMode();
    const int altitude = SimVars::getBaroAltitudeFeetTruncated();
    // At exactly the selected altitude this is false, so the descent limits apply.
    const bool below = altitude < SimVars::getAutopilotAltitude();
    const bool onGround = SimVars::isOnGround() != 0;

    double speedTarget = getAutothrustSpeedTarget();
    if (af->isExpediteMode()) {
        if (mode == AutoflightLogic::kClimb || mode == AutoflightLogic::kOpenClimb) {
            Fmgc* f = fmgc();
            speedTarget = f ? f->facGreenDotSpeed(0.0) : speedTarget;
        } else if (mode == AutoflightLogic::kDescent || mode == AutoflightLogic::kOpenDescent) {
            speedTarget = getMaxSpeed() - 10.0;
        }
    }
    const int target = saturatedInt(speedTarget);

    int correction;
    if (af->getSpeedDisplay() == 0) {
        // In double: the host's speed may be any int.
        correction = saturatedInt((static_cast<double>(SimVars::getPredictedAirspeedRounded()) - target) *
                                  autothrust_.vsSpeedFactor);
    } else {
        correction = saturatedInt((SimVars::getPredictedMach() - getAutothrustMachTarget()) * autothrust_.vsMachFactor);
    }

    // At lift-off the command starts from the climb already under way.
    if (wasOnGround_ && !onGround) vsIntegrator_ = saturatedInt(2.0 * SimVars::getVerticalSpeedFpmTruncated());

    int command;
    // The fixed rate of a short descent is not held at the cost of the speed:
    // at VLS the pitch holds the speed again.
    Fmgc* fm = fmgc();
    // Without an Fmgc this is false, and the fixed rate stays in use near level-off.
    const bool atLowestSpeed = fm && SimVars::getIndicatedAirspeedRounded() <= fm->getLowestSelectableSpeed(-1, 0.0);
    if (mode == AutoflightLogic::kOpenDescent && af->isNearLevelOff() && !atLowestSpeed) {
        command = -autothrust_.vsDownMin;
    } else {
        // m is the size of the largest permitted rate. It is used as it stands when climbing and
        // negated when descending.
        int m = autothrust_.vsDownMax;
        if (mode == AutoflightLogic::kDescent && af->isManagedSpeed() && fm && fm->getLowerSpeedMargin() > 0) {
            correction = saturatedInt(correction * 1.5);
            // High on the path the descent may steepen to the full rate: with the speed
            // brakes out the idle descent needs it to come down to the path at its speed.
            if (af->getVerticalDeviation() <= kHighOnPathFeet) m = saturatedInt(autothrust_.vsDownMax * 0.6);
        }
        if (mode == AutoflightLogic::kSrs) {
            double angle = af->getSrsPitchMax() * kPi / 180.0 - SimVars::getVerticalServoAngle();
            // The pitch still available up to the SRS maximum becomes a vertical speed: ground
            // speed times the tangent, from metres per second to feet per minute. At 75 m/s with
            // 0.1 rad in hand, m is about 1481.
            m = saturatedInt(SimVars::getGroundSpeedMetresPerSecond() * std::tan(angle) * 196.848);
        } else if (below) {
            m = autothrust_.vsUpMax;
        }
        // The sum is made in 64 bits because two saturated ints can overflow an int.
        long long integrator = static_cast<long long>(vsIntegrator_) + correction;
        if (below) {
            // Wide: the host's altitude may be any int.
            const long long rate = std::max<long long>(300, (30000LL - altitude) / 10 + 300);
            // The least climb rate shrinks with altitude: the formula gives 1300 at 20000 ft and
            // 300 from 30000 ft up, and vsUpMin caps it. It is applied after m, so it wins when m
            // is smaller.
            int floorRate = static_cast<int>(std::min<long long>(autothrust_.vsUpMin, rate));
            long long c = std::min<long long>(integrator, m);
            command = static_cast<int>(std::max<long long>(c, floorRate));
        } else {
            // Keeps the command between -m and -vsDownMin. With 3000 and 500, an integrator of
            // -200 becomes -500 and one of -4000 becomes -3000.
            long long c = std::min<long long>(integrator, -autothrust_.vsDownMin);
            command = static_cast<int>(std::max<long long>(c, -static_cast<long long>(m)));
        }
    }
    // Storing the limited command keeps the integrator from winding up beyond the limits.
    vsIntegrator_ = command;
    sendGatedKeyEvent(66036, command);
    // Updated last, so the lift-off test above still sees the previous call's state.
    wasOnGround_ = onGround;
}

void ThrustLevers::runAutothrustServo() {
    const PidGains& g = gainSet_ ? variableGains_ : fixedGains_;
    AutoflightLogic* af = autoflight();
    Fmgc* f = fmgc();
    const int n = engineCount();
    const int fadecMode = getFadecMode();
    // The loop overwrites targetN1_ for each engine, so the speed-mode target is saved first.
    // Otherwise one engine's result would cap the next.
    const double speedModeTarget = targetN1_;
    for (int e = 0; e < n; ++e) {
        const double n1 = SimVars::getEngineN1(e);
        // The negated comparison also skips an engine whose N1 is NaN. A skipped engine is sent no
        // throttle event.
        if (!(n1 > 1.0) || !SimVars::hasEngineCombustion(e)) continue;
        if (af && af->getSpeedMode() == AutoflightLogic::kThrustIdle) {
            targetN1_ = 0.0;
            servoOutput_[e] = 0;
            idleFlag_ = 1;
        } else {
            double target;
            if (!gainSet_ && fadecMode == kManual) target = manualLeverN1(e);
            else if (thrustLock_) target = lockedN1_;
            else if (isLeverLimitingThrust()) target = leverThrustDemand_;
            else target = f ? f->getCurrentThrustLimit() : 0.0;
            // The speed loop can only reduce thrust: with a limit of 90, a speed target of 84
            // gives 84 and one of 95 gives 90.
            if (gainSet_) target = std::min(target, speedModeTarget);
            targetN1_ = std::isfinite(target) && target > 0.0 ? target : 0.0;

            // Clearing the integral and the previous error lets the loop start afresh once the
            // target is back above idle.
            if (targetN1_ < idleN1_) {
                servoOutput_[e] = 0;
                integral_[e] = 0.0;
                previousError_[e] = 0.0;
            } else if (fadecMode_[e] == kToga && !(af && af->getVerticalMode() == AutoflightLogic::kSrs)) {
                // Full throttle is set directly, bypassing the loop. The integral is preloaded to
                // match, so that later control starts from high thrust.
                servoOutput_[e] = 16384;
                integral_[e] = 16384.0;
                previousError_[e] = 0.0;
            } else if (fadecMode_[e] != kIdle) {
                double error = targetN1_ - n1;
                double p = limit(g.proportionalFactor * error, g.proportionalMax);
                // Adds once per call with no time step, so the gains depend on the call rate.
                integral_[e] = limit(g.integralFactor * error + integral_[e], g.integralMax);
                // A positive derivativeMax drops the derivative term while the error is at or
                // above it; zero or less keeps the term on.
                double d = (g.derivativeMax <= 0.0 || error < g.derivativeMax)
                               ? g.derivativeFactor * (error - previousError_[e])
                               : 0.0;
                double u = p + integral_[e] + d;
                if (g.variationMax > 0.0) {
                    // Limits the change per call: from 8000 with a variationMax of 500, the output
                    // stays within 7500 to 8500.
                    u = std::clamp(u, previousOutput_[e] - g.variationMax, previousOutput_[e] + g.variationMax);
                }
                // A result that is not finite holds the previous output.
                u = std::isfinite(u) ? std::clamp(u, 0.0, kFullThrottle) : previousOutput_[e];
                servoOutput_[e] = static_cast<int>(u);
                previousError_[e] = error;
                previousOutput_[e] = u;
            }
        }
        idleFlag_ = (af && af->isAutothrustEngaged() && targetN1_ < idleN1_ && fadecMode != kToga) ? 1 : 0;
        // The throttle events are numbered consecutively by engine index, starting from engine 0.
        sendGatedKeyEvent(kEventThrottle1Set + static_cast<std::uint32_t>(e), getServoOutput(e));
    }
}
