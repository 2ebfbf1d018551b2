/*
 * Turns numbered host key events into cockpit commands, callbacks and calls on the shared main
 * objects. An event passes through the knob and pushback steps, then through a specific handler
 * whose true result skips the common one, and last through the switch followers, which see every
 * event. A second entry point serves the per-engine throttle events and the click sounds, whatever
 * the first one did. Main objects are looked up at each use, and a missing one drops its part of
 * the work. The knob selection and the GPS echo guard last from one event to the next until a
 * module-load reset clears them.
 */
#include "frame/wiring/key_event_router.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "ecam/ecam_warnings.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/wiring/command_targets.h"
#include "frame/wiring/key_commands.h"
#include "hardware/fcu_hardware_link.h"
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/panel_services.h"
#include "systems/aircraft_state.h"
#include "systems/autoflight_logic.h"
#include "systems/fbw_control_laws.h"
#include "systems/flaps_speedbrake.h"
#include "systems/gated_key_events.h"
#include "systems/sound_manager.h"
#include "systems/thrust_levers.h"

namespace {

// Host key events by number.
enum : std::uint32_t {
    kEvDecrease = 65548,
    kEvIncrease = 65549,
    kEvClearKnobSelection = 65550,
    kEvAutopilotKey = 65554,
    kEvStrobeToggle = 65560,
    kEvGearToggle = 65570,
    kEvLandingLights = 65574,
    kEvAutopilotMaster = 65580,
    kEvLeftRmpTransfer = 65581,
    kEvBaroSet = 65584,
    kEvBrakes = 65588,
    kEvSpoilers = 65589,
    kEvPitchDown = 65607,
    kEvPitchUp = 65615,
    kEvLandingLights2 = 65751,
    kEvDecreaseFast = 65756,
    kEvIncreaseFast = 65757,
    kEvElevatorAxis = 65762,
    kEvAileronAxis = 65763,
    kEvRudderAxis = 65764,
    kEvThrottleAxis = 65765,
    kEvAutothrustArm = 65860,
    kEvStrobesOn = 66052,
    kEvStrobesOff = 66053,
    kEvGearUp = 66079,
    kEvGearDown = 66080,
    kEvBeaconToggle = 66239,
    kEvBatteryMaster = 66241,
    kEvFlightDirector = 66288,
    kEvBatteryMaster2 = 66374,
    kEvGpsDrivesNav = 66375,
    kEvNavLightToggle = 66379,
    kEvAutopilotKey2 = 66389,
    kEvNoPushbackSteering = 66498,
    kEvSelectHeadingKnob = 66509,
    kEvSelectAltitudeKnob = 66510,
    kEvSelectVsKnob = 66511,
    kEvSelectSpeedKnob = 66532,
};

// The elevator and aileron axes (65762, 65763) also have a case in handleSpecificEvent; they get
// as far as this table because that case returns false.
constexpr std::uint32_t kFlightControlEvents[] = {65762, 65763, 65764, 65607, 65615, 65611, 65612, 65613, 65608, 65616};
// These act through the common handling. The per-engine keys below are kept apart because
// routeThrottleAndClickEvents handles them, with a different lever method.
constexpr std::uint32_t kThrottleKeyEvents[] = {65598, 65600, 65602, 66634, 65604, 65596, 65609, 65617, 66225,
                                                66226, 66227, 66228, 66229, 66230, 66231, 66232, 66233};
constexpr std::uint32_t kEngineThrottleKeyEvents[] = {65963, 65964, 65965, 65966, 66635, 65967,
                                                      65968, 65969, 65970, 65971, 66636, 65972};
// A click depends on the event number alone, not on whether a switch moved. 65560 clicks, while
// the separate strobe on and off events (66052, 66053) are not listed and stay silent.
constexpr std::uint32_t kSwitchClickEvents[] = {65560, 66378, 65574, 66377, 65751, 65750};
constexpr std::uint32_t kButtonClickEvents[] = {66241, 66363, 66364, 66337, 66484, 66485,
                                                65858, 66596, 65842, 65843, 65846, 66477};

// Ties one axis event to a zero-based engine index.
struct EngineAxis {
    std::uint32_t event;
    int engine;
};
constexpr EngineAxis kEngineThrottleAxes[] = {{66420, 0}, {66423, 1}};

// Host events that stand for cockpit commands.
struct EventCommand {
    std::uint32_t event;
    int command;
};
// A match here ends the specific handling and skips the common one; 66321, for instance, runs
// command 21. Commands go out without an argument, so the value commands 94 to 99 do not fit in
// this table.
constexpr EventCommand kEventCommands[] = {
    {66321, 21}, {66322, 22}, {66380, 17}, {66381, 18}, {66583, 15},
    {66584, 16}, {66587, 23}, {66588, 20}, {66590, 19},
};

// FCU commands of the increase, decrease, fast increase and fast decrease keys, per selected knob.
constexpr int kKnobCommands[4][4] = {{24, 25, 26, 27}, {28, 29, 30, 31}, {32, 33, 34, 35}, {36, 37, 38, 39}};

// Where the pushback steering goes in the host's simulation internals.
using platform::gauge::host_block::kExperienceWord;
using platform::gauge::host_block::kPushbackHeading;
using platform::gauge::host_block::kPushbackSteeringFlag;
// The host's heading readings are added up in degrees, but the pushback heading is written in
// radians.
constexpr double kDegreesToRadians = 0.017453292519943295;
// Percent of rudder input, shared by pushback steering and the airborne rudder flag. Both compare
// strictly, so exactly 10 counts as no input.
constexpr double kRudderThreshold = 10.0;

// A module-load reset assigns a fresh value, so a new field needs a default initialiser to be
// cleared along with the rest.
struct RouterState {
    int knobSelection = 0;   // 0 none, 1 speed, 2 heading, 3 altitude, 4 vertical speed
    int echoGuard = 0;       // set while the module's own 66375 is on its way
};
RouterState state;
// The constant exists to make the registration run during static initialisation.
const bool registered = registerModuleLoadReset([] { state = RouterState{}; });

// Takes the array by reference so that its length comes from the type and cannot drift from the
// table.
template <std::size_t N>
bool inTable(const std::uint32_t (&table)[N], std::uint32_t event) {
    return std::find(std::begin(table), std::end(table), event) != std::end(table);
}

// T has to be the type kept under that slot number. The result may be null, so callers test it at
// each use.
template <typename T>
T* slot(int index) {
    return sharedData().getPointer<T>(index);
}

SoundManager* sound() { return slot<SoundManager>(kSlotSoundManager); }

void writeInternal(std::size_t offset, const void* value, std::size_t size) {
    SimVars::writeSimInternal(offset, value, size);
}

// With a knob selected the host's increase and decrease keys turn it.
bool turnSelectedKnob(std::uint32_t event) {
    // Keeps the row index below within the four rows of the table; with no knob selected the event
    // goes on to selectKnob.
    if (state.knobSelection < 1 || state.knobSelection > 4) return false;
    int column = -1;
    switch (event) {
    case kEvIncrease: column = 0; break;
    case kEvDecrease: column = 1; break;
    case kEvIncreaseFast: column = 2; break;
    case kEvDecreaseFast: column = 3; break;
    default: return false;
    }
    // Rows follow the selection and columns the key: with heading selected (2), the fast increase
    // key takes row 1, column 2 and runs command 30.
    dispatchCommand(kKnobCommands[state.knobSelection - 1][column]);
    return true;
}

// Reached only when the event did not turn a knob. Events other than the five listed leave the
// selection as it is.
void selectKnob(std::uint32_t event) {
    switch (event) {
    case kEvSelectSpeedKnob: state.knobSelection = 1; break;
    case kEvSelectHeadingKnob: state.knobSelection = 2; break;
    case kEvSelectAltitudeKnob: state.knobSelection = 3; break;
    case kEvSelectVsKnob: state.knobSelection = 4; break;
    case kEvClearKnobSelection: state.knobSelection = 0; break;
    default: break;
    }
}

// While a pushback runs, the rudder steers the tug.
void steerPushback(std::uint32_t event) {
    auto* aircraft = slot<AircraftState>(kSlotAircraftState);
    if (!aircraft || aircraft->getPushbackType() == 0) return;
    // The rudder comes from the simulator and not from the event, so nearly any event that arrives
    // during a pushback refreshes the steering.
    double rudder = SimVars::getRudderInputPercent();
    // The negated comparison also returns when the reading is not a number, which a plain "<="
    // would let through.
    if (!(std::fabs(rudder) > kRudderThreshold) || event == kEvNoPushbackSteering) return;
    if (!SimVars::getSimInternalData()) return;
    double flag = -1.0;
    // Magnetic heading plus variation gives the true heading, and the target lies 5 degrees to one
    // side. At heading 90 with variation 2, left rudder (negative) gives 97 degrees, about 1.693
    // radians; right rudder gives 87.
    double heading = SimVars::getMagneticHeadingDegrees() + SimVars::getMagneticVariationDegrees() +
                     (rudder < 0.0 ? 5.0 : -5.0);
    double radians = heading * kDegreesToRadians;
    writeInternal(kPushbackSteeringFlag, &flag, sizeof flag);
    writeInternal(kPushbackHeading, &radians, sizeof radians);
}

// Events with a handling of their own; true when that replaces the common handling.
bool handleSpecificEvent(std::uint32_t event, std::int32_t value) {
    CommandTargets& t = commandTargets();
    // Looked up before the switch, so an event in the table never reaches a case below.
    for (const EventCommand& c : kEventCommands) {
        if (c.event == event) {
            dispatchCommand(c.command);
            return true;
        }
    }
    switch (event) {
    case kEvGearToggle:
        // The event counts as handled even when the aircraft systems are missing, so the common
        // handling is skipped either way.
        if (slot<AircraftSystems>(kSlotAircraftSystems)) callTarget(t.toggleGearLever);
        return true;
    case kEvGearUp: callTarget(t.setGearLever, 0); return true;
    case kEvGearDown: callTarget(t.setGearLever, 1); return true;
    case kEvLeftRmpTransfer: callTarget(t.pressLeftRmpTransfer); return true;
    case kEvBrakes:
    case 65720:
    case 65721:
    case 66387:
    case 66388:
        if (slot<AircraftSystems>(kSlotAircraftSystems)) callTarget(t.disarmAutobrakeOnBraking);
        return true;
    case kEvSpoilers:
        if (auto* flaps = slot<FlapsSpeedbrake>(kSlotFlapsSpeedbrake)) flaps->onSpoilerKey();
        return true;
    case kEvBeaconToggle: callTarget(t.onSimToggle66239); return true;
    case kEvNavLightToggle: callTarget(t.onSimToggle66379); return true;
    case kEvFlightDirector:
        if (auto* autoflight = slot<AutoflightLogic>(kSlotAutoflightLogic)) {
            // A director event that comes while a reset is in progress makes no click, but the
            // take-off modes can still be armed.
            if (!autoflight->isFdResetInProgress()) {
                if (auto* s = sound()) s->playButtonClick();
            }
            // The host director is still off while it is being switched on.
            if (!SimVars::isFlightDirectorOn()) autoflight->armTakeoffModes();
        }
        return true;
    case kEvElevatorAxis:
        // The false result matters: the axis must still reach the common handling, which notes it
        // as flight-control input.
        if (auto* fbw = slot<FbwControlLaws>(kSlotFbwControlLaws)) fbw->onElevatorInput(value);
        return false;
    case kEvAileronAxis:
        if (auto* fbw = slot<FbwControlLaws>(kSlotFbwControlLaws)) fbw->onAileronInput(value);
        return false;
    default:
        return false;
    }
}

// Flight-control activity, autoflight and engine control for the remaining events.
void handleCommonEvent(std::uint32_t event, std::int32_t value) {
    // Only the slot's being filled matters here, hence the void type.
    if (inTable(kFlightControlEvents, event) && slot<void>(kSlotSdPageSelector)) {
        callTarget(commandTargets().noteFlightControlInput);
    }
    if (auto* autoflight = slot<AutoflightLogic>(kSlotAutoflightLogic)) {
        if (event == kEvAutopilotMaster) autoflight->onHostAutopilotMasterEvent();
        // With the autopilot engaged, only the two pitch keys disconnect it here; the elevator
        // axis event does not.
        if (autoflight->getAutopilotState() != 0 && (event == kEvPitchUp || event == kEvPitchDown)) {
            autoflight->disengageWithWarning();
        }
    }
    if (ThrustLevers* levers = engineControlObject()) {
        if (event == kEvAutothrustArm) levers->onAutothrustArmEvent();
        if (event == kEvThrottleAxis) levers->onThrottleAxis(value);
        if (inTable(kThrottleKeyEvents, event)) levers->onThrottleKey(event);
    }
}

// The switches that follow the host, the GPS toggle guard and the experience word, for every event.
void followSwitches(std::uint32_t event) {
    CommandTargets& t = commandTargets();
    auto* systems = slot<AircraftSystems>(kSlotAircraftSystems);

    // When the strobe event comes from the module's own synchronisation, the switch must not
    // follow it.
    if (systems && !askTarget(t.isStrobeEventFromSync)) {
        // The light still shows its state before the toggle, so a lit strobe means it is going
        // off: position 0, otherwise 2.
        if (event == kEvStrobeToggle) systems->setStrobeSwitch(SimVars::isStrobeLightOn() ? 0 : 2);
        if (event == kEvStrobesOff) systems->setStrobeSwitch(0);
        if (event == kEvStrobesOn) systems->setStrobeSwitch(2);
    }

    if (systems && !askTarget(t.isBatteryEventFromSync) && (event == kEvBatteryMaster || event == kEvBatteryMaster2)) {
        // The host master is still off while it is being switched on.
        bool switchingOn = !SimVars::isBatteryMasterOn();
        for (int battery = 0; battery < 2; ++battery) {
            // Only a battery that differs from the new master state is toggled. With the master
            // going on, battery 0 on and battery 1 off, just battery 1 changes; toggling both
            // would leave them split.
            if ((systems->isBatteryOn(battery) != 0) != switchingOn) systems->toggleBattery(battery);
        }
    }

    bool cancelled = false;
    if (event == kEvGpsDrivesNav && state.echoGuard == 0) {
        // Cancel the host's toggle with a second one; the guard lets its echo pass.
        state.echoGuard = 1;
        platform::gauge::sendHostKeyEvent(kEvGpsDrivesNav, 0);
        cancelled = true;
    } else {
        state.echoGuard = 0;
    }

    if (!cancelled && (event == kEvLandingLights || event == kEvLandingLights2)) {
        // Both landing light events act as a toggle of the cockpit switch: on gives 0, off gives
        // 1.
        callTarget(t.setLandingLightSwitch, askTarget(t.isLandingLightSwitchOn) ? 0 : 1);
    }

    if (SimVars::getSimInternalData() && SimVars::getUserExperience() != 0) {
        std::int32_t word = 0;
        // Only a word that was read successfully and equals 1 is set to 0; other values stay
        // untouched.
        if (SimVars::readSimInternal(kExperienceWord, &word, sizeof word) && word == 1) {
            word = 0;
            writeInternal(kExperienceWord, &word, sizeof word);
        }
    }
}

}  // namespace

void routeSimKeyEvent(std::uint32_t event, std::int32_t value) {
    // Started first, before any handler below acts on the autopilot key.
    if (event == kEvAutopilotKey || event == kEvAutopilotKey2) startKeyEventSuppression();

    if (event == kEvRudderAxis && !SimVars::isOnGround()) {
        if (auto* fbw = slot<FbwControlLaws>(kSlotFbwControlLaws)) {
            // Uses the measured rudder position, not the event's value. On the ground the flag is
            // left as it was.
            fbw->setRudderInputActive(std::fabs(SimVars::getRudderInputPercent()) > kRudderThreshold ? 1 : 0);
        }
    }

    if (event == kEvBaroSet && getFcuComPort() != 0) callTarget(commandTargets().syncBaroToFcuHardware);

    if (!turnSelectedKnob(event)) selectKnob(event);

    steerPushback(event);

    if (!handleSpecificEvent(event, value)) handleCommonEvent(event, value);

    // Runs even for events the specific handler has taken, since the switches have to follow the
    // host in either case.
    followSwitches(event);
}

// Receives every event, including those routeSimKeyEvent has already handled; the strobe toggle,
// for example, moves its switch there and clicks here.
void routeThrottleAndClickEvents(std::uint32_t event, std::int32_t value) {
    if (ThrustLevers* levers = engineControlObject()) {
        for (const EngineAxis& axis : kEngineThrottleAxes) {
            if (axis.event == event) levers->onEngineThrottleAxis(axis.engine, value);
        }
        if (inTable(kEngineThrottleKeyEvents, event)) levers->onEngineThrottleKey(event);
    }
    if (SoundManager* s = sound()) {
        if (inTable(kSwitchClickEvents, event)) s->playSwitchClick();
        // The warning engine's own battery toggle keeps the host in step with the pushbuttons: no click.
        const bool fromSync = event == kEvBatteryMaster && askTarget(commandTargets().isBatteryEventFromSync);
        if (inTable(kButtonClickEvents, event) && !fromSync) s->playButtonClick();
    }
}

int getFcuKnobSelection() { return state.knobSelection; }
