#pragma once
// The point-mass flight model: lift, drag with configuration, gear and
// spoilers, thrust and weight along the path; a short-period lag from the
// elevator to the angle of attack and a first-order roll; heading from bank;
// position on the sphere; ground roll with brakes, rotation, lift-off and
// touchdown.
#include "host/flight/atmosphere.h"
#include "host/flight/flight_state.h"

namespace host::flight {

struct Forces {
    double thrust = 0.0;                   // N, total, negative in reverse
    double brakeFraction = 0.0;            // wheel brakes 0..1 of the maximum
    bool parkingBrake = false;
};

struct AeroReadout {
    double configuration = 0.0;
    double lift = 0.0, drag = 0.0;         // coefficients
    double maxLift = 0.0;
    double stallAlpha = 0.0;               // rad
    double commandedAlpha = 0.0;
};

class FlightModel {
public:
    static constexpr double kEarthRadius = 6371008.8;

    void step(FlightState& s, const Atmosphere& atmosphere, const Forces& forces, double dt);
    const AeroReadout& readout() const { return readout_; }

    // The angle of attack the elevator command and trim ask for.
    static double commandedAlpha(const FlightState& s, double configuration);
    // Lift coefficient at an angle of attack, capped at the maximum.
    static double liftCoefficient(const FlightState& s, double configuration, double alpha);
    // The aircraft's own indicated airspeed, m/s.
    static double indicatedAirspeed(const FlightState& s, const Atmosphere& atmosphere);
    static double windAlongHeading(const FlightState& s);   // m/s, positive = tailwind

private:
    void stepAir(FlightState& s, const AirData& air, const Forces& forces, double dt);
    void stepGround(FlightState& s, const AirData& air, const Forces& forces, double dt);
    void move(FlightState& s, double dt);
    AeroReadout readout_;
};

}  // namespace host::flight
