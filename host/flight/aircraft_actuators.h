#pragma once
// Flaps and slats, gear legs, spoilers, wheel brakes and the host's
// autobrake and ground spoilers: what moves toward the handles and switches
// the token table holds.
#include "host/flight/flight_state.h"
#include "host/token_table.h"

namespace host::flight {

struct ActuatorInputs {
    bool throttlesAtIdle = false;   // every lever at or below the idle stop region
    bool justTouchedDown = false;
    double indicatedKnots = 0.0;
};

class AircraftActuators {
public:
    static constexpr double kFlapRate = 1.0;             // deg/s
    static constexpr double kGearTravelSeconds = 10.0;
    static constexpr double kSpoilerRate = 16384.0;      // full travel in 1 s
    static constexpr double kBrakePulseSeconds = 0.5;

    // Moves everything one step; writes the brake tokens and returns the wheel-brake fraction.
    double step(FlightState& s, TokenTable& tokens, const ActuatorInputs& inputs, double dt);

    static int flapDetent(double handle);
    double brakeAxisLeft = 0.0, brakeAxisRight = 0.0;   // host scale 0..32767
};

}  // namespace host::flight
