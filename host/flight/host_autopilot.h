#pragma once
// The host's own autopilot, as the flight simulator offers it: heading hold
// within the bank limit the module writes into the host internals, wing
// leveller, localizer and approach tracking with glideslope capture, and an
// altitude hold that flies the selected vertical speed toward the selected
// altitude. Its modes are the host tokens the events set; it flies the
// elevator and aileron commands only while the master is on, and on the
// ground its localizer tracking steers the nose wheel (rudder). The flight
// director shows the same laws' attitudes whether or not the master is on.
#include "host/flight/atmosphere.h"
#include "host/flight/flight_model.h"
#include "host/flight/flight_state.h"
#include "host/token_table.h"

namespace host::flight {

class HostAutopilot {
public:
    static constexpr double kHeadingGain = 2.5;          // deg of bank per deg of heading error
    static constexpr double kAltitudeGain = 5.0;         // ft/min of climb per ft of altitude error
    static constexpr double kLoadFactorMargin = 0.15;
    static constexpr double kGlideslopeCapture = 0.1;
    static constexpr double kGlidePath = -3.0;           // deg

    void step(FlightState& s, const AeroReadout& aero, const Atmosphere& atmosphere, TokenTable& tokens, double bankLimitRad,
              double dt);

    // The attitudes the laws command, radians, for the flight director.
    double pitchCommand() const { return pitchCommand_; }
    double bankCommand() const { return bankCommand_; }
    bool lateralActive() const { return lateralActive_; }
    bool verticalActive() const { return verticalActive_; }

private:
    bool lateralLaw(const FlightState& s, TokenTable& tokens, double bankLimit, double* bank) const;
    bool verticalLaw(const FlightState& s, TokenTable& tokens, double* pathAngle) const;

    double pathIntegral_ = 0.0;   // rad s: trims out what speed changes do to the path
    double pitchCommand_ = 0.0;
    double bankCommand_ = 0.0;
    bool lateralActive_ = false;
    bool verticalActive_ = false;
};

}  // namespace host::flight
