#pragma once
// The stand-in twin-jet narrow-body: masses, wing, flap and slat detents and
// the aerodynamic coefficients per configuration. The maximum lift per
// configuration comes from the aircraft's own 1-g stall speeds, so a stall in
// the host happens at the speed the cockpit computes for it.
#include <array>

namespace host::flight {

constexpr double kKnot = 0.514444;            // m/s
constexpr double kFoot = 0.3048;              // m
constexpr double kPound = 0.45359237;         // kg
constexpr double kGravity = 9.80665;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

struct Airframe {
    static constexpr double kWingArea = 122.6;            // m^2
    static constexpr double kEmptyWeightLb = 93000.0;
    static constexpr double kDefaultPayloadLb = 30000.0;
    static constexpr double kGearHeight = 3.0;             // reference point above the ground on the wheels, m
    static constexpr double kLiftSlope = 5.5;              // per radian
    // The drag polar, calibrated against the performance tables (host/README.md).
    static constexpr double kZeroLiftDrag = 0.0195;
    static constexpr double kInducedDragFactor = 0.035;
    static constexpr double kDragRiseMach = 0.6;           // compressibility drag from here
    static constexpr double kDragRiseFactor = 0.6;        // x (M - kDragRiseMach)^2
    static constexpr double kGearDrag = 0.018;
    static constexpr double kSpoilerDrag = 0.08;           // at full deflection
    static constexpr double kSpoilerLiftLoss = 0.3;        // fraction of lift at full deflection
    // The spoiler value (0..16384) is the handle's position, as a simulator takes it: the
    // panels stand still over the handle's first stretch (retracted and armed), open in
    // proportion over the flight range up to half deflection at the half position, and on to
    // full deflection, the ground spoilers', at 16384. A speed-brake lever's steps, sent as
    // values over the flight range, open the panels about a quarter, a half, ... of the way
    // the top step does, not most of it at the first.
    static constexpr double kSpoilerHandleDeployStart = 4800.0;
    static constexpr double kSpoilerHandleHalf = 8192.0;
    static constexpr double kRollingFriction = 0.02;
    static constexpr double kMaxBrakeDeceleration = 0.45 * kGravity;
    static constexpr double kMaxPitchOnGround = 12.0 * kDegree;
    static constexpr double kVmoKnots = 350.0;
    static constexpr int kDetents = 6;

    // Flap and slat angle per handle detent, degrees.
    static constexpr std::array<double, kDetents> kFlapAngles{0, 0, 10, 15, 20, 35};
    static constexpr std::array<double, kDetents> kSlatAngles{0, 18, 18, 22, 22, 27};
    static constexpr std::array<double, kDetents> kLiftAtZeroAlpha{0.20, 0.42, 0.62, 0.80, 0.90, 1.15};
    static constexpr std::array<double, kDetents> kTrimAlphaDeg{2.5, 3.0, 3.0, 3.5, 3.5, 4.0};
    static constexpr std::array<double, kDetents> kFlapDrag{0.0, 0.004, 0.012, 0.022, 0.034, 0.090};

    // 1-g stall speed (knots, equivalent airspeed) for a weight and a
    // configuration, which may lie between two detents.
    static double stallSpeedKnots(double configuration, double weightLb);
    // Maximum lift coefficient for the same.
    static double maxLift(double configuration, double weightLb);
    // The configuration (0..5) that the flap and slat angles reach.
    static double configuration(double flapDeg, double slatDeg);
    static double interpolate(const std::array<double, kDetents>& table, double configuration);
    // Drag coefficient for a configuration, the gear and spoilers out by a
    // fraction (0..1), a lift coefficient and a Mach number.
    static double dragCoefficient(double configuration, double gear, double spoilers, double lift, double mach);
    // The spoiler panels' mean deflection (0..1) for the two spoiler values.
    static double spoilerDeflection(double left, double right);
};

}  // namespace host::flight
