#include "systems/flight_control_peers.h"

#include "systems/gated_key_events.h"

#include <algorithm>

#include "frame/shared_data.h"
#include "frame/sim_vars.h"
#include "platform/gauge/panel_services.h"
#include "systems/autoflight_logic.h"
#include "systems/fbw_control_laws.h"
#include "systems/thrust_levers.h"

int FlightControlPeers::thrustLeverMode() {
    const ThrustLevers* thrust = engineControlObject();
    if (!thrust) return 1;
    int engines = std::clamp(SimVars::getEngineCount(), 0, ThrustLevers::kEngines);
    if (engines == 0) return 1;
    int highest = 0;
    for (int e = 0; e < engines; ++e) {
        int mode = thrust->getEngineFadecMode(e);
        if (mode == 0) return 0;
        highest = std::max(highest, mode);
    }
    return highest;
}

// The thrust levers do not offer their alpha-floor and TOGA-lock state yet;
// until they do, neither is reported and the alpha floor calls do nothing.
bool FlightControlPeers::isAlphaFloorOrTogaLock() { return false; }
void FlightControlPeers::triggerAlphaFloor() {}
void FlightControlPeers::endAlphaFloor() {}
void FlightControlPeers::disengageAutopilot() {}

bool FlightControlPeers::isAutolandWithAutopilot() {
    const auto* autoflight = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    return autoflight && autoflight->isAutolandWithAutopilot() != 0;
}

// No stall or manoeuvring speed is known without the FMGC's speed tables: 0
// leaves the whole airspeed as the margin, -1 is the FMGC's "no FAC speed".
double FlightControlPeers::stallSpeed() { return 0.0; }
double FlightControlPeers::maneuveringSpeed() { return -1.0; }
bool FlightControlPeers::isNextLegHold() { return false; }

bool FlightControlPeers::isAnyFacEngaged() { return ::isAnyFacEngaged(); }

bool FlightControlPeers::areAllEnginesStopped() {
    int engines = std::clamp(SimVars::getEngineCount(), 0, 4);
    for (int e = 0; e < engines; ++e) {
        if (SimVars::hasEngineCombustion(e)) return false;
    }
    return true;
}

void FlightControlPeers::sendGatedKeyEvent(std::uint32_t event, std::int32_t value) {
    ::sendGatedKeyEvent(event, value);
}

FlightControlPeers& builtInFlightControlPeers() {
    static FlightControlPeers peers;
    return peers;
}
