// The switch positions the overhead and pedestal keep for the aircraft systems.
#include "panels/cockpit_switches.h"

#include <algorithm>

#include "frame/base/module_load.h"
#include "frame/base/named_variable.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "ecam/ecam_warnings.h"
#include "systems/aircraft_state.h"

namespace cockpit_switches {

namespace {
struct State {
    int elac[kElacs] = {1, 1};
    int sec[kSecs] = {1, 1, 1};
    int probeHeat = 0;
    int adirsDisplay = 2;
    int adirsSystem = 1;
    int packFlow = 1;
    int temperature[3] = {3, 3, 3};
    int pack[kPacks] = {1, 1};
    int floodLight = 0;
    // The lever needs a third value beside 0 and 1 to tell "never moved" from "up".
    int gearLever = -1;   // not moved yet: the host's gear handle
};
State state;
// Registered during static initialisation; the reset puts the initial positions back, including
// the unmoved gear lever.
const bool registered = registerModuleLoadReset([] { state = State{}; });

// Callers may pass any non-zero value for on; what is stored or handed to the owner is exactly 0
// or 1.
int onOff(int on) { return on != 0 ? 1 : 0; }

// The aircraft-systems object keeps the switches once it exists (the warning
// engine reads and syncs them); the positions here stand in until then.
AircraftSystems* systems() { return sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }
}  // namespace

int isElacOn(int index) {
    if (AircraftSystems* s = systems()) return s->isElacOn(index);
    // The index is checked here for the local array; the owner receives it as the caller gave it.
    return index >= 0 && index < kElacs ? state.elac[index] : 0;
}
void setElac(int index, int on) {
    (void)registered;
    // Returning here leaves the local copy untouched, so with an owner present there is a single
    // position to read and write, not two that could drift apart.
    if (AircraftSystems* s = systems()) return s->setElac(index, onOff(on));
    if (index >= 0 && index < kElacs) state.elac[index] = onOff(on);
}
int isSecOn(int index) {
    if (AircraftSystems* s = systems()) return s->isSecOn(index);
    return index >= 0 && index < kSecs ? state.sec[index] : 0;
}
void setSec(int index, int on) {
    if (AircraftSystems* s = systems()) return s->setSec(index, onOff(on));
    if (index >= 0 && index < kSecs) state.sec[index] = onOff(on);
}

int getProbeHeatSwitch() {
    if (AircraftSystems* s = systems()) return s->getProbeHeatSwitch();
    return state.probeHeat;
}
void toggleProbeHeatSwitch() {
    if (AircraftSystems* s = systems()) return s->toggleProbeHeatSwitch();
    state.probeHeat = !state.probeHeat;
}

int getAdirsDisplaySelector() {
    if (AircraftSystems* s = systems()) return s->getAdirsDisplaySelector();
    return state.adirsDisplay;
}
void setAdirsDisplaySelector(int position) {
    // Clamping comes before the owner test, so both paths get a position from 0 to 5; a request
    // for 9 becomes 5.
    position = std::clamp(position, 0, kAdirsDisplayPositions - 1);
    if (AircraftSystems* s = systems()) return s->setAdirsDisplaySelector(position);
    state.adirsDisplay = position;
}
int getAdirsSystemSelector() {
    if (AircraftSystems* s = systems()) return s->getAdirsSystemSelector();
    return state.adirsSystem;
}
void setAdirsSystemSelector(int position) {
    position = std::clamp(position, 0, kAdirsSystemPositions - 1);
    if (AircraftSystems* s = systems()) return s->setAdirsSystemSelector(position);
    state.adirsSystem = position;
}

int getPackFlowSelector() {
    if (AircraftSystems* s = systems()) return s->getPackFlowSelector();
    return state.packFlow;
}
void setPackFlowSelector(int position) {
    position = std::clamp(position, 0, kPackFlowPositions - 1);
    if (AircraftSystems* s = systems()) return s->setPackFlowSelector(position);
    state.packFlow = position;
}

int getTemperatureSelector(int zone) {
    // The owner has one getter per zone, so the zone number is translated here; an unknown zone
    // reads 0, as it does on the local path.
    if (AircraftSystems* s = systems()) {
        if (zone == kCockpit) return s->getCockpitTempSelector();
        if (zone == kFwdCabin) return s->getFwdCabinTempSelector();
        if (zone == kAftCabin) return s->getAftCabinTempSelector();
        return 0;
    }
    return zone >= 0 && zone < 3 ? state.temperature[zone] : 0;
}
void setTemperatureSelector(int zone, int position) {
    // A bad zone is dropped, whereas a bad position is clamped. Rejecting it here also lets the
    // final else of both chains below stand for the aft cabin.
    if (zone < 0 || zone >= 3) return;
    position = std::clamp(position, 0, kTemperaturePositions - 1);
    if (AircraftSystems* s = systems()) {
        // The owner also gives the zone its target.
        if (zone == kCockpit) s->setCockpitTempSelector(position);
        else if (zone == kFwdCabin) s->setFwdCabinTempSelector(position);
        else s->setAftCabinTempSelector(position);
        return;
    }
    // The position is stored even when there is no aircraft state to receive the target; in that
    // case the target is simply not sent.
    state.temperature[zone] = position;
    AircraftState* aircraft = sharedData().getPointer<AircraftState>(kSlotAircraftState);
    if (!aircraft) return;
    // Positions 0 to 6 give 18 to 30 degrees in steps of two; the initial position 3 corresponds
    // to 24.
    const int target = 18 + 2 * position;
    if (zone == kCockpit) aircraft->setCockpitTargetTemperature(target);
    else if (zone == kFwdCabin) aircraft->setFwdCabinTargetTemperature(target);
    else aircraft->setAftCabinTargetTemperature(target);
}
int getPackSwitch(int pack) {
    // The pack number is checked before the owner is asked, so an index out of range never reaches
    // it.
    if (pack < 0 || pack >= kPacks) return 0;
    if (AircraftSystems* s = systems()) return s->getPackSwitch(pack);
    return state.pack[pack];
}
void setPackSwitch(int pack, int on) {
    if (pack < 0 || pack >= kPacks) return;
    if (AircraftSystems* s = systems()) return s->setPackSwitch(pack, onOff(on));
    state.pack[pack] = onOff(on);
}

int getFloodLight() {
    if (AircraftSystems* s = systems()) return s->getFloodLight();
    return state.floodLight;
}
void setFloodLight(int level) {
    if (AircraftSystems* s = systems()) return s->setFloodLight(onOff(level));
    state.floodLight = onOff(level);
    // Reached on the local path alone, and written even when the level has not changed.
    setNamedVariable("LV_FloodLight", state.floodLight);
}
// Reading through the getter flips the position of whichever holder is in charge, the owner or the
// local state.
void toggleFloodLight() { setFloodLight(!getFloodLight()); }

int isGearLeverDown() {
    if (AircraftSystems* s = systems()) return s->isGearLeverDown();
    // Until the first move the lever follows the host handle, and any handle position above zero
    // counts as down.
    if (state.gearLever < 0) return SimVars::getGearHandlePosition() > 0.0 ? 1 : 0;
    return state.gearLever;
}
// The owner applies the lever's lock and the gear speed limit.
void setGearLever(int down) {
    if (AircraftSystems* s = systems()) return s->setGearLever(onOff(down));
    // Once a value is stored, the host handle is no longer consulted until the next module load
    // reset.
    state.gearLever = onOff(down);
}
void toggleGearLever() {
    if (AircraftSystems* s = systems()) return s->toggleGearLever();
    // The first toggle starts from the host handle: with the handle at 0 the lever reads 0 and
    // becomes 1.
    setGearLever(!isGearLeverDown());
}

}  // namespace cockpit_switches
