#include "host/flight/host_autopilot.h"

#include <algorithm>
#include <cmath>

#include "host/flight/airframe.h"
#include "host/flight/angles.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host::flight {

namespace {
constexpr double kInterceptAngle = 30.0;        // deg
constexpr double kDeviationToHeading = 60.0;    // deg per full-scale deviation
constexpr double kRollGain = 0.8;               // 1/s
constexpr double kRollDamping = 0.2;
constexpr double kPathGain = 0.4;               // 1/s
constexpr double kPathIntegralGain = 0.04;      // 1/s^2
constexpr double kMaxPathIntegral = 0.5;        // rad s
constexpr double kIntegrateWithin = 0.3 * kDegree;
constexpr double kTrimThreshold = 0.5;          // elevator command beyond which the trim runs
constexpr double kTrimRate = 5.0;               // percent per second
constexpr double kFeetPerMinute = 0.00508;      // m/s
constexpr double kRollOutOffset = 10.0;         // deg off the course at most on the ground
constexpr double kRollOutGain = 0.02;           // rudder per degree of heading error

bool on(const TokenTable& t, int id) { return t.getDouble(id) != 0.0; }
}  // namespace

bool HostAutopilot::lateralLaw(const FlightState& s, TokenTable& t, double limitDeg, double* bankDeg) const {
    double heading = t.getDouble(token::kMagneticHeading);
    auto headingToward = [&](double target) { return std::clamp(kHeadingGain * wrap180(target - heading), -limitDeg, limitDeg); };
    if (on(t, token::kApproachHold) || on(t, token::kNavHold)) {
        if (!on(t, token::kCourseValid)) {
            *bankDeg = 0.0;
            return true;
        }
        // A beam to the right turns the aircraft right, at most the intercept angle off the course.
        // The course is flown over the ground, so a crosswind leaves no standing offset from the beam.
        double offset = std::clamp(kDeviationToHeading * t.getDouble(token::kCourseDeviation), -kInterceptAngle, kInterceptAngle);
        double drift = 0.0;
        if (std::hypot(s.northSpeed, s.eastSpeed) > 1.0) {
            drift = wrap180(std::atan2(s.eastSpeed, s.northSpeed) / kDegree - s.headingTrue / kDegree);
        }
        *bankDeg = std::clamp(kHeadingGain * wrap180(t.getDouble(token::kNav1Course) + offset - (heading + drift)), -limitDeg, limitDeg);
        return true;
    }
    if (on(t, token::kHeadingHold)) {
        *bankDeg = headingToward(t.getDouble(token::kAutopilotHeading));
        return true;
    }
    if (on(t, token::kWingLeveler)) {
        *bankDeg = 0.0;
        return true;
    }
    return false;
}

bool HostAutopilot::verticalLaw(const FlightState& s, TokenTable& t, double* pathAngle) const {
    double v = std::max(s.trueAirspeed, 30.0);
    if (on(t, token::kGlideslopeHold) && on(t, token::kGlideslopeValid)) {
        // Positive deviation: the glide path is below, so descend more steeply.
        double deviation = std::clamp(t.getDouble(token::kGlideslopeDeviation), -1.0, 1.0);
        // The glide path lies over the ground: a headwind asks for a shallower path through the air.
        double overGround = (kGlidePath - 1.5 * deviation) * kDegree;
        double groundSpeed = std::hypot(s.northSpeed, s.eastSpeed);
        *pathAngle = std::atan(std::tan(overGround) * std::clamp(groundSpeed / v, 0.3, 3.0));
        return true;
    }
    if (on(t, token::kAltitudeHold)) {
        double limit = std::fabs(t.getDouble(token::kAutopilotVerticalSpeed));
        double error = t.getDouble(token::kAutopilotAltitude) - t.getDouble(token::kBaroAltitude);
        double fpm = std::clamp(kAltitudeGain * error, -limit, limit);
        *pathAngle = std::asin(std::clamp(fpm * kFeetPerMinute / v, -0.5, 0.5));
        return true;
    }
    return false;
}

void HostAutopilot::step(FlightState& s, const AeroReadout& aero, const Atmosphere& atmosphere, TokenTable& t,
                         double bankLimitRad, double dt) {
    bool master = on(t, token::kAutopilotMaster);
    double limitDeg = std::clamp(bankLimitRad, 0.0, 60.0 * kDegree) / kDegree;
    if (!std::isfinite(limitDeg)) limitDeg = 25.0;

    // The glideslope captures from below or above once the beam is close; the
    // altitude hold then gives way to it.
    if (master && on(t, token::kApproachHold) && on(t, token::kGlideslopeValid) && !on(t, token::kGlideslopeHold) &&
        std::fabs(t.getDouble(token::kGlideslopeDeviation)) < kGlideslopeCapture) {
        t.setDouble(token::kGlideslopeHold, 1.0);
        t.setDouble(token::kAltitudeHold, 0.0);
    }

    double bankDeg = 0.0;
    lateralActive_ = lateralLaw(s, t, limitDeg, &bankDeg);
    bankCommand_ = lateralActive_ ? bankDeg * kDegree : 0.0;

    double path = s.pathAngle;
    verticalActive_ = verticalLaw(s, t, &path);
    double v = std::max(s.trueAirspeed, 30.0);
    double turn = std::cos(s.pathAngle) / std::max(std::cos(s.bank), 0.3);
    if (verticalActive_ && master && !s.onGround) {
        // Only near the path, so a capture does not wind it up.
        double error = path - s.pathAngle;
        if (std::fabs(error) < kIntegrateWithin) {
            pathIntegral_ = std::clamp(pathIntegral_ + error * dt, -kMaxPathIntegral, kMaxPathIntegral);
        }
    } else {
        pathIntegral_ = 0.0;
    }
    double nz = turn + v / kGravity * (kPathGain * (path - s.pathAngle) + kPathIntegralGain * pathIntegral_);
    nz = std::clamp(nz, turn - kLoadFactorMargin, turn + kLoadFactorMargin);
    AirData air = atmosphere.at(s.altitudeM);
    double q = 0.5 * air.density * v * v;
    double c = aero.configuration;
    double spoilers = 1.0 - Airframe::kSpoilerLiftLoss * Airframe::spoilerDeflection(s.spoilerLeft, s.spoilerRight);
    double cl = nz * s.weightLb * kPound * kGravity / (q * Airframe::kWingArea) / spoilers;
    double alpha = (cl - Airframe::interpolate(Airframe::kLiftAtZeroAlpha, c)) / Airframe::kLiftSlope;
    alpha = std::min(alpha, aero.stallAlpha - 1.0 * kDegree);
    pitchCommand_ = verticalActive_ ? path + alpha : s.pitch;

    if (!master) return;
    // On the wheels the localizer and approach holds steer the nose wheel: the roll-out.
    if (s.onGround && (on(t, token::kApproachHold) || on(t, token::kNavHold)) && on(t, token::kCourseValid)) {
        double offset = std::clamp(kDeviationToHeading * t.getDouble(token::kCourseDeviation), -kRollOutOffset, kRollOutOffset);
        double error = wrap180(t.getDouble(token::kNav1Course) + offset - t.getDouble(token::kMagneticHeading));
        s.rudderCommand = std::clamp(kRollOutGain * error, -1.0, 1.0);
    }
    if (lateralActive_) {
        double rate = kRollGain * (bankCommand_ - s.bank) - kRollDamping * s.rollRate;
        s.aileronCommand = std::clamp(-rate / (15.0 * kDegree), -1.0, 1.0);
    }
    if (verticalActive_ && !s.onGround) {
        double trimAlpha = Airframe::interpolate(Airframe::kTrimAlphaDeg, c) * kDegree + 0.06 * kDegree * s.elevatorTrim;
        double command = (trimAlpha - alpha) / (6.0 * kDegree);
        s.elevatorCommand = std::clamp(command, -1.0, 1.0);
        // Like any autopilot it trims the elevator load off, so it keeps authority as speed and flaps change.
        if (std::fabs(command) > kTrimThreshold) {
            double rate = command > 0.0 ? -kTrimRate : kTrimRate;
            s.elevatorTrim = std::clamp(s.elevatorTrim + rate * dt, -100.0, 100.0);
        }
    }
}

}  // namespace host::flight
