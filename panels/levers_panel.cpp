// The lever and trim gauges over the flaps, gear, speed brake and trims.
#include "panels/levers_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "panels/cockpit_switches.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/panel_services.h"
#include "systems/autoflight_logic.h"
#include "systems/flaps_speedbrake.h"
#include "systems/host_engines.h"
#include "systems/thrust_levers.h"

namespace levers_panel {

namespace {
// About 0.011 degrees to either side of zero.
constexpr double kTrimDeadband = 0.0002;   // radians: centred
constexpr double kDegreesPerRadian = 57.29577951308232;

// centring stays set from one draw to the next, until stepRudderTrimCentring finds the trim
// centred or unreadable.
struct State {
    int rudderSwitch = 1;
    bool centring = false;
};
State state;
const bool registered = registerModuleLoadReset([] { state = State{}; });

// Can be null, so the callers test the pointer before using it.
FlapsSpeedbrake* flaps() { return sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake); }
void send(int event) { platform::gauge::sendHostKeyEvent(static_cast<std::uint32_t>(event), 0); }

// The gear lever's sets: day, the first lighting level, the second.
int gearLighting() {
    // The second level is tested first and wins when both slots are set. Offsets go up by 2
    // because each set holds two frames.
    if (sharedData().getInt(kSlotPanelLighting2) != 0) return 4;
    return sharedData().getInt(kSlotPanelLighting) != 0 ? 2 : 0;
}
}  // namespace

// Six handle positions share five frames: 0 to 5 become 0, 1, 1, 2, 3, 4. Handle 3 at lighting
// level 1 gives 2 + 5 = 7. Without the flaps object the lever shows position 0.
int flapLeverFrame() {
    const FlapsSpeedbrake* f = flaps();
    const int h = f ? std::clamp(f->getFlapHandleIndex(), 0, 5) : 0;
    return (h > 1 ? h - 1 : h) + 5 * panel::lightingLevel();
}

int gearLeverFrame() { return cockpit_switches::isGearLeverDown() + gearLighting(); }

// Each early return rules the light out; what passes them all is lit by low thrust or by extended
// flaps.
bool isGearRedLightLit() {
    (void)registered;
    if (SimVars::getGearHandlePosition() != 0.0) return false;
    const Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    // Without an Fmgc the phase counts as 0, which does not rule the light out.
    const int phase = fmgc ? fmgc->getFlightPhase() : 0;
    if (phase == 3 || phase == 4 || phase == 5) return false;
    // Written as a negated comparison so that a NaN altitude also leaves the light off.
    if (!(SimVars::getRadioAltitudeFeet() < 750.0)) return false;
    double highestN1 = 0.0;
    for (int e = 0; e < hostEngineCount(); ++e) highestN1 = std::max(highestN1, SimVars::getEngineN1(e));
    const EcamWarnings* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    // With all engines running the light needs N1 below 75, otherwise below 97. A highest N1 of 80
    // therefore lights it only when some engine is not running, or when the systems object is
    // absent. Flap configuration 4 or more lights it at any thrust.
    const double limit = systems && systems->areAllEnginesRunning() ? 75.0 : 97.0;
    FlapsSpeedbrake* f = flaps();
    return highestN1 < limit || (f && f->getFlapConfiguration() >= 4);
}
int gearRedLightFrame() { return (isGearRedLightLit() ? 1 : 0) + gearLighting(); }

// Frames 0 to 4 are the lever steps and 5 is armed, which takes precedence over the step. Step 3
// at lighting level 1 gives 3 + 6 = 9.
int speedBrakeFrame() {
    const FlapsSpeedbrake* f = flaps();
    const int position = !f ? 0 : (f->isGroundSpoilersArmed() ? 5 : std::clamp(f->getSpeedbrakeStep(), 0, 4));
    return position + 6 * panel::lightingLevel();
}

// While the ground spoilers are armed, a click only toggles the arming and leaves the step alone;
// the next click can then extend. Step 4 is the upper end.
void increaseSpeedBrakes() {
    FlapsSpeedbrake* f = flaps();
    if (!f) return;
    if (f->isGroundSpoilersArmed()) send(kSpoilerArmToggleEvent);
    else if (f->getSpeedbrakeStep() < 4) f->stepSpeedbrake(+1);
}

// The counterpart of increaseSpeedBrakes: clicks step down to 0, and one more click at 0 arms the
// ground spoilers. Once armed at 0, further clicks do nothing.
void decreaseSpeedBrakes() {
    FlapsSpeedbrake* f = flaps();
    if (!f) return;
    if (f->getSpeedbrakeStep() > 0) f->stepSpeedbrake(-1);
    else if (!f->isGroundSpoilersArmed()) send(kSpoilerArmOnEvent);
}

void formatRudderTrim(char* out, std::size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    if (!panel::isAircraftPowered()) return;
    const double radians = SimVars::getRudderTrim();
    const double degrees = std::isfinite(radians) ? std::clamp(radians * kDegreesPerRadian, -99.0, 99.0) : 0.0;
    // Truncates towards zero, so 12.9 degrees reads R12 and -5.7 reads L05. Zero and non-finite
    // trim both read L00.
    const int whole = static_cast<int>(std::trunc(degrees));
    if (degrees > 0.0) std::snprintf(out, size, "R%02d", whole);
    else std::snprintf(out, size, "L%02d", -whole);
}

int rudderTrimSwitch() { return state.rudderSwitch; }

void holdRudderTrim(int position) {
    if (position == 1) {
        panel::playClick(panel::Click::Rotary);
        state.rudderSwitch = 1;
        return;
    }
    const bool right = position == 2;
    // The click sounds only when the switch changes position, but the trim event is sent on every
    // call, so repeated calls keep trimming.
    if (state.rudderSwitch != (right ? 2 : 0)) panel::playClick(panel::Click::Rotary);
    state.rudderSwitch = right ? 2 : 0;
    send(right ? kRudderTrimRightEvent : kRudderTrimLeftEvent);
}

void startRudderTrimCentring() {
    panel::playClick(panel::Click::Button);
    const AutoflightLogic* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    // Starts only with autopilot state 0 or without an autoflight object; the button clicks either
    // way.
    if (!af || af->getAutopilotState() == 0) state.centring = true;
}
bool isRudderTrimCentring() { return state.centring; }

void stepRudderTrimCentring() {
    if (!state.centring) return;
    const double trim = SimVars::getRudderTrim();
    if (!std::isfinite(trim)) {
        state.centring = false;
        return;
    }
    // Sends at most one event per call, against the sign of the trim, so centring takes as many
    // draws as the host needs to reach the deadband.
    if (trim < -kTrimDeadband) send(kRudderTrimRightEvent);
    else if (trim > kTrimDeadband) send(kRudderTrimLeftEvent);
    else state.centring = false;
}

// Maps -100 to 100 percent onto frames 0 to 10: 0 gives 5, and 37 gives 6.85, cut to 6. Each
// lighting level has its own 11 frames.
int pitchTrimFrame() {
    double percent = SimVars::getElevatorTrimPercent();
    percent = std::isfinite(percent) ? std::clamp(percent, -100.0, 100.0) : 0.0;
    return static_cast<int>((percent + 100.0) * 0.5 * 0.1) + 11 * panel::lightingLevel();
}

double thrustLeverSlider(int engine) {
    const ThrustLevers* levers = engineControlObject();
    if (!levers) return 0.0;
    const double position = levers->getLeverPosition(engine);
    if (!std::isfinite(position)) return 0.0;
    // A reverse position of -0.2 becomes -0.5; forward positions pass unchanged.
    return position < 0.0 ? position * 2.5 : position;
}

}  // namespace levers_panel
