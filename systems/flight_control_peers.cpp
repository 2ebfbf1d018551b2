/*
 * Answers by looking up the owning object at the moment of the call, through the shared block or
 * engineControlObject(), so no pointer is kept between calls. When that owner is absent, commands
 * do nothing and queries give a neutral value: false, idle thrust or -1 for the manoeuvring speed.
 * The other methods forward to free functions.
 */
#include "systems/flight_control_peers.h"

#include "systems/gated_key_events.h"

#include <algorithm>

#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "platform/gauge/panel_services.h"
#include "systems/autoflight_logic.h"
#include "systems/fbw_control_laws.h"
#include "systems/host_engines.h"
#include "systems/thrust_levers.h"

// Reverse on one engine outweighs the rest: modes 6 and 0 give 0, while 1 and 4 give 4. Without
// the levers object or with no engines the answer is 1, because 0 would read as reverse.
int FlightControlPeers::thrustLeverMode() {
    const ThrustLevers* thrust = engineControlObject();
    if (!thrust) return 1;
    const int engines = hostEngineCount();
    if (engines == 0) return 1;
    int highest = 0;
    for (int e = 0; e < engines; ++e) {
        int mode = thrust->getEngineFadecMode(e);
        if (mode == 0) return 0;
        highest = std::max(highest, mode);
    }
    return highest;
}

bool FlightControlPeers::isAlphaFloorOrTogaLock() {
    const ThrustLevers* thrust = engineControlObject();
    return thrust && (thrust->isAlphaFloor() || thrust->isTogaLock());
}

void FlightControlPeers::triggerAlphaFloor() {
    if (ThrustLevers* thrust = engineControlObject()) thrust->triggerAlphaFloor();
}

void FlightControlPeers::endAlphaFloor() {
    if (ThrustLevers* thrust = engineControlObject()) thrust->endAlphaFloor();
}

void FlightControlPeers::disengageAutopilot() {
    if (auto* autoflight = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic)) autoflight->disengageAutopilot();
}

bool FlightControlPeers::isAutolandWithAutopilot() {
    const auto* autoflight = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    return autoflight && autoflight->isAutolandWithAutopilot() != 0;
}

// The stall speed of the present configuration and weight; the manoeuvring
// speed needs the FMGC and is -1 ("no FAC speed") without it.
double FlightControlPeers::stallSpeed() { return getStallSpeed(-1, 0.0); }

double FlightControlPeers::maneuveringSpeed() {
    const auto* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    return fmgc ? fmgc->getManeuveringSpeed() : -1.0;
}

bool FlightControlPeers::isNextLegHold() {
    const auto* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    return fmgc && fmgc->isNextLegHold() != 0;
}

// Without the leading :: the name would find this member first and the call would recurse without
// end.
bool FlightControlPeers::isAnyFacEngaged() { return ::isAnyFacEngaged(); }

bool FlightControlPeers::areAllEnginesStopped() { return !anyEngineCombustion(); }

void FlightControlPeers::sendGatedKeyEvent(std::uint32_t event, std::int32_t value) {
    ::sendGatedKeyEvent(event, value);
}

// Built on the first call and kept for the life of the module; callers must not delete it.
FlightControlPeers& builtInFlightControlPeers() {
    static FlightControlPeers peers;
    return peers;
}
