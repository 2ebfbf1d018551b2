#pragma once
// The physical state of the stand-in aircraft, in SI units and radians. The
// switches and selectors live in the host's token table; this is what the
// simulation integrates.
#include <array>

namespace host::flight {

struct FlightState {
    // Position and motion.
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double altitudeM = 3.0;          // reference point above mean sea level
    double groundElevationM = 0.0;
    double trueAirspeed = 0.0;       // m/s, in the air
    double groundRollSpeed = 0.0;    // m/s along the heading, on the wheels
    double pathAngle = 0.0;          // air-relative flight path angle
    double headingTrue = 0.0;
    double pitch = 0.0;              // positive nose up
    double bank = 0.0;               // positive right wing down
    double rollRate = 0.0;
    double alpha = 0.0;
    double loadFactor = 1.0;
    double verticalSpeed = 0.0;      // m/s
    double northSpeed = 0.0, eastSpeed = 0.0;   // over the ground, m/s
    bool onGround = true;
    double touchdownVerticalSpeed = 0.0;

    // Flight controls: commands as the events give them.
    double elevatorCommand = 0.0;    // -1..1, negative nose up
    double aileronCommand = 0.0;     // -1..1, positive rolls left
    double rudderCommand = 0.0;      // -1..1, positive right
    double pitchInput = 0.0;         // pilot's stick, percent, + pull
    double rollInput = 0.0;          // percent, + right
    double rudderInput = 0.0;        // percent, + right
    double elevatorTrim = 0.0;       // percent, + nose up
    double rudderTrim = 0.0;         // rad, + right
    double nudgeTime = 0.0;          // a keyboard nudge holds its input this long

    // Surfaces and gear.
    double flapDeg = 0.0;
    double slatDeg = 0.0;
    std::array<double, 3> gear{16383.0, 16383.0, 16383.0};   // nose, left, right: 0 up .. 16383 down
    double spoilerLeft = 0.0, spoilerRight = 0.0;            // 0..16384
    double spoilerTarget = 0.0;
    double brakePulseLeft = 0.0, brakePulseRight = 0.0;      // seconds of a brake key press left
    bool autobrakeActive = false;
    bool groundSpoilersDeployed = false;

    // Mass and environment.
    double weightLb = 0.0;
    double windSpeedKt = 0.0;
    double windFromDeg = 0.0;
    double magneticVariationDeg = 0.0;   // east positive
};

}  // namespace host::flight
