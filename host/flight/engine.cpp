/*
 * Models one engine as a small state machine: unlit, starting after light-off, or running. Each
 * step first decides whether the flame survives, then moves the spools for the resulting state,
 * and from them derives reverser, thrust, fuel flow and temperatures. That order matters, since
 * later values use the spool speeds just computed. Light-off, cut-off and the two set functions
 * change the state between steps.
 */
#include "host/flight/engine.h"

#include <algorithm>
#include <cmath>

#include "host/flight/airframe.h"

namespace host::flight {

namespace {
constexpr double kSpoolTau = 2.0;
constexpr double kSpoolDownTau = 10.0;
constexpr double kStartToIdleSeconds = 25.0;
constexpr double kStarterRate = 1.0;              // % N2 per second
constexpr double kReverserRate = 0.45;            // full travel in 2 s
// Fuel flow: a floor at idle and a specific consumption that grows with Mach.
constexpr double kIdleFuelFlow = 650.0;           // lb per hour
constexpr double kThrustSpecificFuel = 0.43;      // lb per lbf per hour, static
constexpr double kSpecificFuelMachRise = 0.43;    // x Mach
constexpr double kNewtonsPerPound = 4.4482216;
// A windmilling engine's spools, % per Mach: about 7 % N2 after a take-off failure, 20 % in cruise;
// the fan, loaded by the bypass air, stays below 1 % N1, where the cockpit takes the engine for stopped.
constexpr double kWindmillN1PerMach = 1.2;
constexpr double kWindmillN2PerMach = 28.0;

// The exact exponential response, so a long step cannot overshoot the target; a step as long as
// tau covers about 63 % of the gap.
double lag(double value, double target, double tau, double dt) { return value + (target - value) * (1.0 - std::exp(-dt / tau)); }
double runningN2(double n1) { return 58.0 + 0.42 * n1; }
}  // namespace

double Engine::machLapse(double mach) {
    double m = std::clamp(mach, 0.0, kMachLapseTopMach);
    return 1.0 - kMachLapseLinear * m - kMachLapseSquare * m * m + kMachLapseCube * m * m * m;
}

double Engine::grossThrust(double n1, double densityRatio, double mach) {
    // The floor of 0.05 on the density ratio keeps some thrust in very thin air.
    return kMaxStaticThrust * std::pow(std::clamp(n1, 0.0, kMaxN1) / kMaxN1, kThrustExponent) *
           std::pow(std::max(densityRatio, 0.05), kDensityLapse) * machLapse(mach);
}

double Engine::n1ForThrust(double thrust, double densityRatio, double mach) {
    double full = grossThrust(kMaxN1, densityRatio, mach);
    if (thrust <= 0.0 || full <= 0.0) return 0.0;
    // The inverse of grossThrust at the same density and Mach; a demand beyond full thrust returns
    // kMaxN1.
    return kMaxN1 * std::pow(std::min(1.0, thrust / full), 1.0 / kThrustExponent);
}

double Engine::fuelFlow(double thrust, double mach) {
    // 1000 lbf at Mach 0 burns 650 + 430 = 1080 lb per hour.
    return kIdleFuelFlow + kThrustSpecificFuel * (1.0 + kSpecificFuelMachRise * mach) * std::max(thrust, 0.0) / kNewtonsPerPound;
}

bool Engine::lightOff(bool fuelAvailable) {
    if (burning_ || n2_ < kLightOffN2 || !fuelAvailable) return false;
    burning_ = true;
    starting_ = true;
    starvedFor_ = 0.0;
    // Kept as the starting point of the climb to idle that step performs.
    lightOffN2_ = n2_;
    return true;
}

// Only the flame goes out here; the spools keep their speed and run down in later steps.
void Engine::cutOff() {
    burning_ = false;
    starting_ = false;
}

void Engine::setRunning(double altitudeFt, double ambientC, double n1) {
    burning_ = true;
    starting_ = false;
    starvedFor_ = 0.0;
    n1_ = std::clamp(n1, idleN1(altitudeFt), kMaxN1);
    n2_ = runningN2(n1_);
    // EGT and oil temperature take the values step would settle at for this N1, so the engine
    // begins without a thermal transient.
    egt_ = ambientC + 300.0 + 5.5 * n1_;
    oilTemp_ = ambientC + 40.0 + n2_;
    reverser_ = 0.0;
}

void Engine::setStopped(double ambientC) {
    *this = Engine{};
    egt_ = oilTemp_ = ambientC;
}

void Engine::step(double dt, const EngineConditions& c) {
    double idle = idleN1(c.altitudeFt);
    if (burning_) {
        // Any step with fuel restarts the count, so only an unbroken shortage puts the flame out.
        starvedFor_ = c.fuelAvailable ? 0.0 : starvedFor_ + dt;
        if (starvedFor_ >= kFlameOutDelay) cutOff();
    }
    if (burning_ && starting_) {
        double idleN2 = runningN2(idle);
        // A straight climb lasting 25 s: from 16 % to an idle of 66 % it gains 2 % per second.
        n2_ = std::min(idleN2, n2_ + (idleN2 - lightOffN2_) / kStartToIdleSeconds * dt);
        // The fallback of 1 avoids dividing by zero when light-off came at or above idle N2.
        double progress = idleN2 > lightOffN2_ ? (n2_ - lightOffN2_) / (idleN2 - lightOffN2_) : 1.0;
        n1_ = std::max(n1_, idle * progress);
        if (n2_ >= idleN2 - 1e-9) starting_ = false;
    } else if (burning_) {
        double forward = std::clamp(c.throttle, 0.0, 16384.0) / 16384.0;
        double reverse = std::clamp(-c.throttle, 0.0, 8192.0) / 8192.0;
        // Full reverse, -8192, asks for 70 % of the span between idle and maximum N1.
        double target = idle + (kMaxN1 - idle) * std::max(forward, 0.7 * reverse);
        n1_ = lag(n1_, target, kSpoolTau, dt);
        n2_ = runningN2(n1_);
    } else if (c.starterEngaged) {
        // Below starter speed N2 climbs at a fixed rate; above it, as after a flame-out, it decays
        // towards that speed.
        n2_ = n2_ < kStarterN2 ? std::min(kStarterN2, n2_ + kStarterRate * dt) : lag(n2_, kStarterN2, kSpoolDownTau, dt);
        n1_ = lag(n1_, 0.3 * n2_, kSpoolTau, dt);
    } else {
        // Unlit, the spools run down to what the ram air turns them at: nothing at rest.
        n1_ = lag(n1_, kWindmillN1PerMach * c.mach, kSpoolDownTau, dt);
        n2_ = lag(n2_, kWindmillN2PerMach * c.mach, kSpoolDownTau, dt);
        // An exponential decay never quite reaches zero, so the last remainder is cut off.
        if (n2_ < 0.01) n1_ = n2_ = 0.0;
    }

    // Without a flame the reverser stows, whatever the lever asks.
    double reverserTarget = burning_ && c.throttle < 0.0 ? kMaxReverser : 0.0;
    reverser_ = reverser_ < reverserTarget ? std::min(reverserTarget, reverser_ + kReverserRate * dt)
                                           : std::max(reverserTarget, reverser_ - kReverserRate * dt);

    double gross = burning_ ? grossThrust(n1_, c.densityRatio, c.mach) : 0.0;
    double deployed = reverser_ / kMaxReverser;
    // Half deployed leaves 30 % of the gross thrust forwards.
    thrust_ = gross * (1.0 - 1.4 * deployed);   // fully deployed: 40 % of it backwards
    // Taken from gross thrust, so deploying the reverser does not lower the fuel burnt.
    fuelFlow_ = burning_ ? fuelFlow(gross, c.mach) : 0.0;

    double egtTarget = burning_ ? c.ambientC + 300.0 + 5.5 * n1_ : c.ambientC + 2.0 * n2_;
    // The gas temperature follows quickly while lit and cools slowly after; the oil lags far
    // behind both.
    egt_ = lag(egt_, egtTarget, burning_ ? 3.0 : 20.0, dt);
    double oilTarget = c.ambientC + (burning_ ? 40.0 + n2_ : 0.2 * n2_);
    oilTemp_ = lag(oilTemp_, oilTarget, 60.0, dt);
}

}  // namespace host::flight
