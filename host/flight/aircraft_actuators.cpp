#include "host/flight/aircraft_actuators.h"

#include <algorithm>
#include <cmath>

#include "host/flight/airframe.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host::flight {

namespace {
constexpr double kFullBrake = 32767.0;
constexpr int kAutobrakeOff = 1;
constexpr int kAutobrakeRejectedTakeOff = 0;

double approach(double value, double target, double maxStep) {
    if (value < target) return std::min(target, value + maxStep);
    return std::max(target, value - maxStep);
}

// Deceleration an autobrake setting asks for, as a fraction of full braking.
double autobrakeFraction(int setting) {
    switch (setting) {
        case 2: return 0.17 / 0.45;
        case 3: return 0.24 / 0.45;
        case 4: return 0.30 / 0.45;
        case 5:
        case kAutobrakeRejectedTakeOff: return 1.0;
        default: return 0.0;
    }
}
}  // namespace

int AircraftActuators::flapDetent(double handle) {
    return std::clamp(static_cast<int>(std::lround(handle / 3276.8)), 0, Airframe::kDetents - 1);
}

double AircraftActuators::step(FlightState& s, TokenTable& tokens, const ActuatorInputs& in, double dt) {
    int detent = flapDetent(tokens.getDouble(token::kFlapHandle));
    s.flapDeg = approach(s.flapDeg, Airframe::kFlapAngles[detent], kFlapRate * dt);
    s.slatDeg = approach(s.slatDeg, Airframe::kSlatAngles[detent], kFlapRate * dt);

    // The legs stay locked down while the weight is on the wheels.
    double legTarget = tokens.getDouble(token::kGearHandle) > 0.0 || s.onGround ? 16383.0 : 0.0;
    for (double& leg : s.gear) leg = approach(leg, legTarget, 16383.0 / kGearTravelSeconds * dt);

    // Armed spoilers deploy at touchdown with the throttles back.
    if (in.justTouchedDown && tokens.getDouble(token::kSpoilersArmed) != 0.0 && in.throttlesAtIdle) {
        s.spoilerTarget = 16384.0;
        s.groundSpoilersDeployed = true;
    }
    if (!s.onGround) s.groundSpoilersDeployed = false;
    s.spoilerLeft = approach(s.spoilerLeft, s.spoilerTarget, kSpoilerRate * dt);
    s.spoilerRight = approach(s.spoilerRight, s.spoilerTarget, kSpoilerRate * dt);

    // Wheel brakes: a key press holds full brake for half a second, the axes set
    // their value, the parking brake holds both. Autobraking never shows here.
    s.brakePulseLeft = std::max(0.0, s.brakePulseLeft - dt);
    s.brakePulseRight = std::max(0.0, s.brakePulseRight - dt);
    bool parking = tokens.getDouble(token::kParkingBrake) != 0.0;
    double left = std::max(brakeAxisLeft, kFullBrake * s.brakePulseLeft / kBrakePulseSeconds);
    double right = std::max(brakeAxisRight, kFullBrake * s.brakePulseRight / kBrakePulseSeconds);
    if (parking) left = right = kFullBrake;
    tokens.setDouble(token::kLeftBrake, left);
    tokens.setDouble(token::kRightBrake, right);

    int setting = tokens.getInt32(token::kAutobrake);
    if (!s.onGround || setting == kAutobrakeOff) s.autobrakeActive = false;
    if (in.justTouchedDown && setting >= 2 && setting <= 5) s.autobrakeActive = true;
    if (setting == kAutobrakeRejectedTakeOff && s.onGround && in.throttlesAtIdle && in.indicatedKnots > 40.0) {
        s.autobrakeActive = true;
    }
    double wheel = std::max(left, right) / kFullBrake;
    if (s.autobrakeActive) wheel = std::max(wheel, autobrakeFraction(setting));
    return std::clamp(wheel, 0.0, 1.0);
}

}  // namespace host::flight
