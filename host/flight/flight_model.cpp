/*
 * Advances a point-mass aircraft by one time step, in SI units and radians. Each step first works
 * out the configuration, stall limit and commanded angle of attack, then the roll, then either the
 * flight path or the ground roll, and last the position. The onGround flag in the state picks the
 * branch; the air branch clears the way to the ground at touchdown and the ground branch hands
 * back at lift-off. The coefficients stay in readout_, where the autopilot finds them on the
 * following step.
 */
#include "host/flight/flight_model.h"

#include <algorithm>
#include <cmath>

#include "host/flight/airframe.h"

namespace host::flight {

namespace {
constexpr double kAlphaTau = 0.5;
constexpr double kRollTau = 0.3;
constexpr double kMaxRollRate = 15.0 * kDegree;     // at full aileron
constexpr double kMaxBank = 80.0 * kDegree;
constexpr double kGroundPitchRate = 3.0 * kDegree;  // rotation rate on the wheels
constexpr double kRotationAuthoritySpeed = 120.0 * kKnot;
constexpr double kWheelbase = 12.6;
constexpr double kMaxSteering = 70.0 * kDegree;
constexpr double kFullRudder = 0.44;                 // rad

// First-order approach to the target by the exact exponential, so a long step cannot overshoot.
// With dt equal to tau the value covers about 63 percent of the gap.
double lag(double value, double target, double tau, double dt) { return value + (target - value) * (1.0 - std::exp(-dt / tau)); }

double spoilerFraction(const FlightState& s) { return Airframe::spoilerDeflection(s.spoilerLeft, s.spoilerRight); }
// Averages the three legs, so one leg down out of three counts as a third of the gear drag.
double gearFraction(const FlightState& s) { return std::clamp((s.gear[0] + s.gear[1] + s.gear[2]) / (3.0 * 16383.0), 0.0, 1.0); }

// Lift and drag at the state's angle of attack and dynamic pressure q.
struct Aero {
    double cl, cd, mass, weight, lift, drag;
};
// Reads s.alpha, so both callers settle the angle of attack before calling. The weight in pounds
// becomes kilograms first, and the forces come out in newtons.
Aero aero(const FlightState& s, double configuration, double q, double mach) {
    Aero a{};
    a.cl = FlightModel::liftCoefficient(s, configuration, s.alpha);
    a.cd = Airframe::dragCoefficient(configuration, gearFraction(s), spoilerFraction(s), a.cl, mach);
    a.mass = s.weightLb * kPound;
    a.weight = a.mass * kGravity;
    a.lift = q * Airframe::kWingArea * a.cl;
    a.drag = q * Airframe::kWingArea * a.cd;
    return a;
}
}  // namespace

// Starts from the trim angle of the configuration. A full negative elevator command adds 6
// degrees, and so does a trim of 100; a command of -0.1 adds 0.6. FlightSimulation::place solves
// the elevator term backwards, so the two must change together.
double FlightModel::commandedAlpha(const FlightState& s, double configuration) {
    return Airframe::interpolate(Airframe::kTrimAlphaDeg, configuration) * kDegree - 6.0 * kDegree * s.elevatorCommand +
           0.06 * kDegree * s.elevatorTrim;
}

double FlightModel::liftCoefficient(const FlightState& s, double configuration, double alpha) {
    double cl = Airframe::interpolate(Airframe::kLiftAtZeroAlpha, configuration) + Airframe::kLiftSlope * alpha;
    // The cap comes before the spoiler loss, so spoilers also lower the greatest lift the wing can
    // reach.
    cl = std::min(cl, Airframe::maxLift(configuration, s.weightLb));
    return cl * (1.0 - Airframe::kSpoilerLiftLoss * spoilerFraction(s));
}

double FlightModel::indicatedAirspeed(const FlightState& s, const Atmosphere& atmosphere) {
    return Atmosphere::indicatedFromTrue(s.trueAirspeed, atmosphere.at(s.altitudeM));
}

double FlightModel::windAlongHeading(const FlightState& s) {
    // The wind blows from its direction; along the heading it is a tailwind when from behind.
    double toward = (s.windFromDeg + 180.0) * kDegree;
    // With heading 0, wind from 180 gives its full speed as a tailwind, and wind from 0 gives the
    // same speed negative.
    return s.windSpeedKt * kKnot * std::cos(toward - s.headingTrue);
}

void FlightModel::step(FlightState& s, const Atmosphere& atmosphere, const Forces& forces, double dt) {
    // A step without time leaves the state and the readout untouched.
    if (dt <= 0.0) return;
    AirData air = atmosphere.at(s.altitudeM);
    double c = Airframe::configuration(s.flapDeg, s.slatDeg);
    readout_.configuration = c;
    readout_.maxLift = Airframe::maxLift(c, s.weightLb);
    // Solves the straight lift line for the angle at which it meets the maximum lift.
    readout_.stallAlpha = (readout_.maxLift - Airframe::interpolate(Airframe::kLiftAtZeroAlpha, c)) / Airframe::kLiftSlope;
    readout_.commandedAlpha = commandedAlpha(s, c);

    // Roll answers the aileron in the air; on the wheels the wings stay level.
    double rollTarget = -kMaxRollRate * std::clamp(s.aileronCommand, -1.0, 1.0);
    if (s.onGround) {
        s.rollRate = 0.0;
        // Levels the wings over the roll time constant, so a banked touchdown does not snap
        // upright.
        s.bank = lag(s.bank, 0.0, kRollTau, dt);
    } else {
        // A positive aileron command rolls toward negative bank: a command of -0.1 settles at 1.5
        // degrees per second.
        s.rollRate = lag(s.rollRate, rollTarget, kRollTau, dt);
        s.bank = std::clamp(s.bank + s.rollRate * dt, -kMaxBank, kMaxBank);
    }
    if (s.onGround) stepGround(s, air, forces, dt);
    else stepAir(s, air, forces, dt);
    // Comes last and looks at onGround again, so a touchdown or lift-off in this step already
    // decides how the position moves.
    move(s, dt);
}

void FlightModel::stepAir(FlightState& s, const AirData& air, const Forces& forces, double dt) {
    double c = readout_.configuration;
    s.alpha = lag(s.alpha, readout_.commandedAlpha, kAlphaTau, dt);
    // The floor of 10 m/s keeps the divisions by v below finite when the aircraft is nearly
    // stopped in the air.
    double v = std::max(s.trueAirspeed, 10.0);
    double q = 0.5 * air.density * v * v;
    Aero a = aero(s, c, q, v / air.speedOfSound);
    readout_.lift = a.cl;
    readout_.drag = a.cd;
    const double mass = a.mass, weight = a.weight, lift = a.lift, drag = a.drag;
    s.loadFactor = lift / weight;

    double dv = (forces.thrust * std::cos(s.alpha) - drag) / mass - kGravity * std::sin(s.pathAngle);
    double normal = (lift + forces.thrust * std::sin(s.alpha)) / weight;
    // The path curves by whatever vertical lift exceeds the weight. At 60 degrees of bank, 2 g of
    // normal force gives 2 times 0.5, just enough for level flight.
    double dgamma = kGravity / v * (normal * std::cos(s.bank) - std::cos(s.pathAngle));
    double dpsi = kGravity / v * normal * std::sin(s.bank) / std::max(std::cos(s.pathAngle), 0.1);
    s.trueAirspeed = std::max(0.0, s.trueAirspeed + dv * dt);
    s.pathAngle = std::clamp(s.pathAngle + dgamma * dt, -kPi / 3.0, kPi / 3.0);
    // fmod keeps the sign of its argument, so two full turns are added to hold the heading in 0..2
    // pi.
    s.headingTrue = std::fmod(s.headingTrue + dpsi * dt + 4.0 * kPi, 2.0 * kPi);
    s.pitch = s.pathAngle + s.alpha;
    s.verticalSpeed = s.trueAirspeed * std::sin(s.pathAngle);
    s.altitudeM += s.verticalSpeed * dt;

    double height = s.altitudeM - s.groundElevationM;
    // Requires a path that is not climbing, so an aircraft just leaving the runway at gear height
    // is not put back on it.
    if (height <= Airframe::kGearHeight && s.verticalSpeed <= 0.0) {
        s.touchdownVerticalSpeed = s.verticalSpeed;
        s.onGround = true;
        s.altitudeM = s.groundElevationM + Airframe::kGearHeight;
        // The ground speed is the horizontal airspeed plus the tailwind, and needs the path angle
        // before it is zeroed below. At 70 m/s into a 5 m/s headwind the wheels roll at 65.
        s.groundRollSpeed = std::max(0.0, s.trueAirspeed * std::cos(s.pathAngle) + windAlongHeading(s));
        s.pathAngle = 0.0;
        s.verticalSpeed = 0.0;
        s.alpha = s.pitch = std::clamp(s.pitch, 0.0, Airframe::kMaxPitchOnGround);
        s.loadFactor = 1.0;
    }
}

void FlightModel::stepGround(FlightState& s, const AirData& air, const Forces& forces, double dt) {
    double c = readout_.configuration;
    double tail = windAlongHeading(s);
    // The reverse of the touchdown sum: rolling at 60 m/s into a 5 m/s headwind, the wing feels
    // 65.
    double v = std::max(0.0, s.groundRollSpeed - tail);
    s.trueAirspeed = v;
    double q = 0.5 * air.density * v * v;

    // The nose rises only as far as the elevator, with the authority the speed gives it, asks.
    double demand = readout_.commandedAlpha - Airframe::interpolate(Airframe::kTrimAlphaDeg, c) * kDegree;
    double authority = std::clamp(v / kRotationAuthoritySpeed, 0.0, 1.0);
    // Taking away the trim angle leaves what the elevator and trim add. A full pull is 6 degrees:
    // at 60 knots the authority is 0.5, so the target is 2 times 6 times 0.25, or 3 degrees.
    double pitchTarget = std::clamp(2.0 * demand * authority * authority, 0.0, Airframe::kMaxPitchOnGround);
    double change = std::clamp(pitchTarget - s.pitch, -kGroundPitchRate * dt, kGroundPitchRate * dt);
    s.pitch += change;
    // With a level path the angle of attack equals the pitch; it must be set before aero reads it.
    s.alpha = s.pitch;

    Aero a = aero(s, c, q, v / air.speedOfSound);
    readout_.lift = a.cl;
    readout_.drag = a.cd;
    const double mass = a.mass, weight = a.weight, lift = a.lift, drag = a.drag;
    double onWheels = std::max(0.0, weight - lift);
    s.loadFactor = 1.0;

    // Braking fades as lift unloads the wheels: with lift at half the weight, full brakes give
    // half their greatest deceleration.
    double retarding = drag + Airframe::kRollingFriction * onWheels +
                       Airframe::kMaxBrakeDeceleration * std::clamp(forces.brakeFraction, 0.0, 1.0) * mass * (onWheels / weight);
    double push = forces.thrust;
    // The parking brake holds only near standstill and while thrust stays under 45 percent of the
    // load on the wheels; beyond that the aircraft rolls.
    if (forces.parkingBrake && s.groundRollSpeed < 0.5 && std::fabs(push) < 0.45 * onWheels) {
        s.groundRollSpeed = 0.0;
    } else {
        double speed = s.groundRollSpeed;
        // At standstill without forward thrust the resistance is left out, as friction cannot
        // start a motion. The floor below also keeps reverse thrust from rolling the aircraft
        // backward.
        double dv = (push - (speed > 0.0 || push > 0.0 ? retarding : 0.0)) / mass;
        s.groundRollSpeed = std::max(0.0, speed + dv * dt);
    }

    // Nose-wheel steering from the rudder, weaker as speed grows.
    double steer = std::clamp(s.rudderCommand + s.rudderTrim / kFullRudder, -1.0, 1.0) * kMaxSteering *
                   std::max(0.05, 1.0 - s.groundRollSpeed / 40.0);
    // Turns like a vehicle with one steered axle: a shorter wheelbase or larger angle turns
    // faster. The steering angle is halved at 20 m/s and bottoms out at 5 percent from 38 m/s.
    s.headingTrue = std::fmod(s.headingTrue + s.groundRollSpeed * std::tan(steer) / kWheelbase * dt + 4.0 * kPi, 2.0 * kPi);

    // Repeats the airspeed with the new roll speed, so later readers do not see the value from the
    // start of the step.
    s.trueAirspeed = std::max(0.0, s.groundRollSpeed - tail);
    s.altitudeM = s.groundElevationM + Airframe::kGearHeight;
    s.verticalSpeed = 0.0;
    s.pathAngle = 0.0;
    if (lift + push * std::sin(s.alpha) > weight && s.pitch > 0.0) {
        s.onGround = false;
        // A slight climb lets the next air step start off the ground instead of at the touchdown
        // condition.
        s.pathAngle = 0.001;
    }
}

void FlightModel::move(FlightState& s, double dt) {
    double along;
    if (s.onGround) {
        // The wheels track along the heading, so wind enters only in the air branch.
        s.northSpeed = s.groundRollSpeed * std::cos(s.headingTrue);
        s.eastSpeed = s.groundRollSpeed * std::sin(s.headingTrue);
    } else {
        along = s.trueAirspeed * std::cos(s.pathAngle);
        double toward = (s.windFromDeg + 180.0) * kDegree;
        double wind = s.windSpeedKt * kKnot;
        s.northSpeed = along * std::cos(s.headingTrue) + wind * std::cos(toward);
        s.eastSpeed = along * std::sin(s.headingTrue) + wind * std::sin(toward);
    }
    double radius = kEarthRadius + s.altitudeM;
    // Taken before the latitude moves, so the longitude step uses the latitude at the start.
    double lat = s.latitudeDeg * kDegree;
    s.latitudeDeg += s.northSpeed * dt / radius / kDegree;
    s.latitudeDeg = std::clamp(s.latitudeDeg, -89.999, 89.999);
    // A degree of longitude shrinks with the cosine of latitude; the tiny floor prevents a
    // division by zero.
    s.longitudeDeg += s.eastSpeed * dt / (radius * std::max(std::cos(lat), 1e-6)) / kDegree;
    if (s.longitudeDeg > 180.0) s.longitudeDeg -= 360.0;
    if (s.longitudeDeg < -180.0) s.longitudeDeg += 360.0;
}

}  // namespace host::flight
