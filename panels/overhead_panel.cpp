// The overhead panel's controls and lamps over the objects that own them.
#include "panels/overhead_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/named_variable.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/sim_vars_getters.h"
#include "panels/cockpit_switches.h"
#include "panels/overhead_light_switches.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/panel_services.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/fuel_system.h"
#include "systems/gpws_callouts.h"
#include "systems/switch_toggle_sync.h"

namespace token = platform::gauge::token;

namespace overhead_panel {

namespace {

// How long, in simulation seconds, the hide button stays drawn as pressed before onDraw releases
// it.
constexpr double kHidePressSeconds = 3.0;
// hydraulicPumpLamp adds its upper legend strictly below this value, so a pressure of exactly 1450
// leaves that legend dark.
constexpr double kLowHydraulicPressure = 1450.0;
constexpr int kIrs = 3;

// What the panel remembers for itself between calls. The module-load reset assigns a fresh State,
// so a field added here with an initialiser is reset along with the others.
struct State {
    int manualVs = 0;
    // Takes the values 0 and 2, where 2 means pressed. isHidePressed turns that into 0 or 1 for
    // the drawing side.
    int hidePressed = 0;
    double hidePressTime = 0.0;
    bool connected = false;
    bool noseSeeded = false;
    // Set by the first connect and cleared once onService has found the aircraft systems, which
    // lets the restore wait over several gauge calls.
    bool restorePending = false;
};
State state;
const bool registered = registerModuleLoadReset([] { state = State{}; });

// These helpers look the owner up in the shared data at every call instead of keeping a pointer.
// The slot can still be empty while the panel is already running, so callers test the result for
// null.
AircraftSystems* systems() { return sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }
Apu* apu() { return sharedData().getPointer<Apu>(kSlotApu); }
FuelSystem* fuel() { return sharedData().getPointer<FuelSystem>(kSlotFuelSystem); }
Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
GpwsCallouts* gpws() { return sharedData().getPointer<GpwsCallouts>(kSlotGpwsCallouts); }
bool powered() { return panel::isAircraftPowered(); }
// Forces a lamp dark on an unpowered aircraft. The lamp value is worked out before the call, so
// its expression must itself cope with a missing owner.
int whenPowered(int lamp) { return powered() ? lamp : 0; }

// One step of a selector kept by its owner: nothing and no click at an end stop.
template <typename Get, typename Set>
bool stepOwned(Get get, Set set, int first, int last, int direction, panel::Click click) {
    // Any direction above 0 steps up, and 0 or less steps down. With a range of 0..2 and the
    // selector at 2, a step up gives target 3, which is refused without a click or a write.
    const int target = get() + (direction > 0 ? 1 : -1);
    if (target < first || target > last) return false;
    panel::playClick(click);
    set(target);
    // The result tells the caller that the position moved, which most step functions use to decide
    // whether to publish the variables.
    return true;
}
// A bridge setter: the position brought within the selector, a click only on a change.
template <typename Get, typename Set>
void setOwned(Get get, Set set, int first, int last, int position) {
    // The clamp must come before the comparison. With a range of 0..2 and the selector at 2, a
    // request for 7 becomes 2, counts as no change and stays silent.
    position = std::clamp(position, first, last);
    if (position == get()) return;
    panel::playClick(panel::Click::Rotary);
    set(position);
}

// Returns 0 for a pump that is off, for an unknown pump and for a missing fuel system alike. A
// caller that must tell these apart has to test fuel() itself, as fuelPumpLamp does.
int fuelPumpOn(int pump) {
    const FuelSystem* f = fuel();
    if (!f) return 0;
    switch (pump) {
        case kLeft1: return f->isLeftPump1On();
        case kLeft2: return f->isLeftPump2On();
        case kCenter1: return f->isCenterPump1On();
        case kCenter2: return f->isCenterPump2On();
        case kRight1: return f->isRightPump1On();
        case kRight2: return f->isRightPump2On();
        default: return 0;
    }
}

// The ELAC and SEC states come from the cockpit switches, while the FAC states belong to the
// aircraft systems. Without those systems a FAC reads as off.
int computerOn(int computer) {
    AircraftSystems* s = systems();
    switch (computer) {
        case kElac1: return cockpit_switches::isElacOn(0);
        case kElac2: return cockpit_switches::isElacOn(1);
        case kSec1: return cockpit_switches::isSecOn(0);
        case kSec2: return cockpit_switches::isSecOn(1);
        case kSec3: return cockpit_switches::isSecOn(2);
        case kFac1: return s ? s->isFacOn(0) : 0;
        case kFac2: return s ? s->isFacOn(1) : 0;
        default: return 0;
    }
}

// A missing GPWS and an unknown switch both read as 0, the same as a switch that is off, so
// gpwsLamp and toggleGpws check for the object separately.
int gpwsFlag(int which) {
    const GpwsCallouts* g = gpws();
    if (!g) return 0;
    switch (which) {
        case kGpwsTerrain: return g->getTerrainSwitch();
        case kGpwsSystem: return g->isSystemOn();
        case kGpwsGlideSlope: return g->isGlideSlopeModeOn();
        case kGpwsFlapAlert: return g->getFlapAlertSwitch();
        case kGpwsFlapMode: return g->getFlapModeSwitch();
        default: return 0;
    }
}

int temperatureOf(int zone) { return cockpit_switches::getTemperatureSelector(zone); }


}  // namespace

// Writes the whole set from the owners' current values, whichever selector changed, so it can be
// called after any step. A selector whose owner is missing is published as 0.
void publishOverheadVariables() {
    (void)registered;
    Fmgc* f = fmgc();
    AircraftSystems* s = systems();
    setNamedVariable("LV_LeftAdirsMode", f ? f->getIrsSwitch(0) : 0);
    setNamedVariable("LV_CenterAdirsMode", f ? f->getIrsSwitch(1) : 0);
    setNamedVariable("LV_RightAdirsMode", f ? f->getIrsSwitch(2) : 0);
    setNamedVariable("LV_AdirsDisplay", cockpit_switches::getAdirsDisplaySelector());
    setNamedVariable("LV_AdirsSystem", cockpit_switches::getAdirsSystemSelector());
    setNamedVariable("LV_PackFlow", cockpit_switches::getPackFlowSelector());
    setNamedVariable("LV_CockpitAC", temperatureOf(cockpit_switches::kCockpit));
    setNamedVariable("LV_FwdCabinAC", temperatureOf(cockpit_switches::kFwdCabin));
    setNamedVariable("LV_AftCabinAC", temperatureOf(cockpit_switches::kAftCabin));
    setNamedVariable("LV_XBleed", s ? s->getCrossBleedSelector() : 0);
    setNamedVariable("LV_SeatBelts", s ? s->getSeatBeltsSwitch() : 0);
    setNamedVariable("LV_NoSmoking", s ? s->getNoSmokingSwitch() : 0);
    setNamedVariable("LV_LandingLight", overhead_lights::getLandingLightSwitch());
}

// ---- Frame, lights and signs.

void onFirstConnect() {
    // Later connects do nothing until a module-load reset clears the flag, so reopening the panel
    // does not restore over positions changed since.
    if (state.connected) return;
    state.connected = true;
    state.hidePressed = 0;
    state.restorePending = true;
    // Tries the restore at once. If the aircraft systems are missing, the pending flag stays set
    // and a later gauge call completes it.
    onService();
}

void onService() {
    // The snapshot and the variables need the aircraft systems, which a panel
    // whose overhead connects before the module's start does not have yet.
    if (!state.restorePending || !systems()) return;
    state.restorePending = false;
    // The stored state is read before publishing, so the variables go out with the positions in
    // force after the read.
    SettingsStore::readOverheadState();
    publishOverheadVariables();
}

void onDraw(double now) {
    // The first draw takes the nose switch from the host's taxi light, giving 2 when lit and 0
    // otherwise. Later draws leave the switch alone, so a position chosen by the pilot is kept.
    if (!state.noseSeeded) {
        state.noseSeeded = true;
        overhead_lights::setNoseLightPosition(SimVars::isTaxiLightOn() ? 2 : 0);
    }
    // With a press at time 100.0 the button is still pressed at 103.0 and is released by the first
    // draw after that.
    if (state.hidePressed == 2 && now - state.hidePressTime > kHidePressSeconds) state.hidePressed = 0;
}

void pressHide(bool leftClick, double now) {
    // Either kind of click shows the button pressed and restarts the three seconds, but the window
    // is toggled for a left click alone.
    state.hidePressed = 2;
    state.hidePressTime = now;
    if (leftClick) platform::gauge::togglePanelWindow(kOverheadWindow);
}
int isHidePressed() { return state.hidePressed == 2 ? 1 : 0; }

void stepStrobe(int direction) {
    AircraftSystems* s = systems();
    if (!s) return;
    // The strobe is not among the variables publishOverheadVariables writes, so the result of the
    // step is ignored here. The nose light below is handled the same way.
    stepOwned([s] { return s->getStrobeSwitch(); }, [s](int p) { s->setStrobeSwitch(p); }, 0, 2, direction,
              panel::Click::Switch);
}
void stepNoseLight(int direction) {
    stepOwned(overhead_lights::getNoseLightSwitch, overhead_lights::setNoseLightPosition, 0, 2, direction,
              panel::Click::Switch);
}
void stepLandingLight(int direction) {
    // The variables are published after a real move. At an end stop nothing has changed and the
    // call is skipped.
    if (stepOwned(overhead_lights::getLandingLightSwitch, overhead_lights::setLandingLightPosition, 0, 2, direction,
                  panel::Click::Switch)) {
        publishOverheadVariables();
    }
}
void stepSeatBelts(int direction) {
    AircraftSystems* s = systems();
    // The null test comes first and short-circuits, so the lambdas run with a valid pointer and
    // nothing is published without the aircraft systems.
    if (s && stepOwned([s] { return s->getSeatBeltsSwitch(); }, [s](int p) { s->setSeatBeltsSwitch(p); }, 0, 2,
                       direction, panel::Click::Switch)) {
        publishOverheadVariables();
    }
}
void stepNoSmoking(int direction) {
    AircraftSystems* s = systems();
    if (s && stepOwned([s] { return s->getNoSmokingSwitch(); }, [s](int p) { s->setNoSmokingSwitch(p); }, 0, 2,
                       direction, panel::Click::Switch)) {
        publishOverheadVariables();
    }
}
int getManualVsSwitch() { return state.manualVs; }
void holdManualVs(int position) {
    // The position is taken as given within 0..2 and is not stepped. Returning to 0 is silent,
    // while any other position clicks, even if it was already held.
    const int held = std::clamp(position, 0, 2);
    if (held != 0) panel::playClick(panel::Click::Switch);
    state.manualVs = held;
}

// ---- Electrics, APU and fuel.

void toggleBattery(int battery) {
    // Hands the change to the aircraft systems and plays no click here. Without them the press has
    // no effect.
    if (AircraftSystems* s = systems()) s->toggleBattery(battery);
}
void pressExternalPower() {
    panel::playClick(panel::Click::Button);
    AircraftSystems* s = systems();
    if (!s) return;
    // Switching off is handled before the ground unit is looked at, so external power can be
    // switched off even after the unit has gone. Switching on needs a connected unit.
    if (s->getExternalPowerSwitch()) {
        s->setExternalPowerSwitch(0);
        return;
    }
    const AircraftState* aircraft = sharedData().getPointer<AircraftState>(kSlotAircraftState);
    if (aircraft && aircraft->isGpuConnected()) s->setExternalPowerSwitch(1);
}
void toggleProbeHeat() { cockpit_switches::toggleProbeHeatSwitch(); }
void pressApuMaster() {
    panel::playClick(panel::Click::Button);
    // The click has already sounded, so a press without an APU object is heard but changes
    // nothing. The other APU buttons behave alike.
    if (Apu* a = apu()) a->setMasterSwitch(!a->isMasterSwitchOn());
}
void pressApuStart() {
    panel::playClick(panel::Click::Button);
    if (Apu* a = apu()) a->requestStart();
}
void toggleApuGenerator() {
    panel::playClick(panel::Click::Button);
    if (Apu* a = apu()) a->setGeneratorSwitch(!a->isGeneratorOn());
}
void toggleApuBleed() {
    panel::playClick(panel::Click::Button);
    if (Apu* a = apu()) a->setBleedSwitch(!a->isBleedOn());
}
void toggleFuelPump(int pump) {
    FuelSystem* f = fuel();
    // The checks come before the click, so a bad index or a missing fuel system makes no sound.
    // kFuelPumps is the count that closes the enum, and valid pumps lie below it.
    if (!f || pump < 0 || pump >= kFuelPumps) return;
    panel::playClick(panel::Click::Button);
    // The new state is the opposite of the current one: a pump that reads 1 is set to 0, and one
    // that reads 0 is set to 1.
    const int on = !fuelPumpOn(pump);
    switch (pump) {
        case kLeft1: f->setLeftPump1(on); break;
        case kLeft2: f->setLeftPump2(on); break;
        case kCenter1: f->setCenterPump1(on); break;
        case kCenter2: f->setCenterPump2(on); break;
        case kRight1: f->setRightPump1(on); break;
        case kRight2: f->setRightPump2(on); break;
        default: break;
    }
}

// ---- Hydraulics, computers, ADIRS, air and GPWS.

void toggleHydraulicPump(int pump) {
    panel::playClick(panel::Click::Button);
    AircraftSystems* s = systems();
    // Without power the button clicks but the switch keeps its position. The index is tested
    // before the switch is read, because the && chain runs from left to right. The yellow electric
    // pump and PTU also need power.
    if (s && powered() && pump >= 0 && pump < 3) s->setHydPumpSwitch(pump, !s->getHydPumpSwitch(pump));
}
void toggleYellowElectricPump() {
    panel::playClick(panel::Click::Button);
    AircraftSystems* s = systems();
    if (s && powered()) s->setYellowElecPumpSwitch(!s->getYellowElecPumpSwitch());
}
void togglePtu() {
    panel::playClick(panel::Click::Button);
    AircraftSystems* s = systems();
    if (s && powered()) s->setPtuSwitch(!s->getPtuSwitch());
}
void toggleComputer(int computer) {
    // Despite its name this is the state to set: it is 1 when the computer is off now, so the
    // setters below switch it on, and 0 when it is on.
    const int off = !computerOn(computer);
    switch (computer) {
        case kElac1: cockpit_switches::setElac(0, off); break;
        case kElac2: cockpit_switches::setElac(1, off); break;
        case kSec1: cockpit_switches::setSec(0, off); break;
        case kSec2: cockpit_switches::setSec(1, off); break;
        case kSec3: cockpit_switches::setSec(2, off); break;
        case kFac1:
        case kFac2:
            // The enum places the two FACs side by side, so the subtraction gives index 0 for
            // kFac1 and 1 for kFac2. Reordering the enum would break this.
            if (AircraftSystems* s = systems()) s->setFac(computer - kFac1, off);
            break;
        default: break;
    }
}
void stepAdirsDisplay(int direction) {
    // The last position is one less than the count, because positions start at 0. The other
    // selectors with a named count follow the same rule.
    if (stepOwned(cockpit_switches::getAdirsDisplaySelector, cockpit_switches::setAdirsDisplaySelector, 0,
                  cockpit_switches::kAdirsDisplayPositions - 1, direction, panel::Click::Rotary)) {
        publishOverheadVariables();
    }
}
void stepAdirsSystem(int direction) {
    if (stepOwned(cockpit_switches::getAdirsSystemSelector, cockpit_switches::setAdirsSystemSelector, 0,
                  cockpit_switches::kAdirsSystemPositions - 1, direction, panel::Click::Rotary)) {
        publishOverheadVariables();
    }
}
void stepIrMode(int ir, int direction) {
    Fmgc* f = fmgc();
    // The index is checked before the lambdas capture it, so the FMGC is asked for inertial
    // references 0 to 2 and no others.
    if (!f || ir < 0 || ir >= kIrs) return;
    if (stepOwned([f, ir] { return f->getIrsSwitch(ir); }, [f, ir](int p) { f->setIrsSwitch(ir, p); }, 0, 2,
                  direction, panel::Click::Rotary)) {
        publishOverheadVariables();
    }
}
void stepPackFlow(int direction) {
    // The variables are published even at an end stop.
    stepOwned(cockpit_switches::getPackFlowSelector, cockpit_switches::setPackFlowSelector, 0,
              cockpit_switches::kPackFlowPositions - 1, direction, panel::Click::Rotary);
    publishOverheadVariables();
}
void stepCrossBleed(int direction) {
    AircraftSystems* s = systems();
    if (s && stepOwned([s] { return s->getCrossBleedSelector(); }, [s](int p) { s->setCrossBleedSelector(p); }, 0,
                       2, direction, panel::Click::Rotary)) {
        publishOverheadVariables();
    }
}
void stepTemperature(int zone, int direction) {
    if (zone < 0 || zone > 2) return;
    // The zone is captured by both lambdas, which lets the shared step helper work on a getter and
    // setter that take an extra argument.
    if (stepOwned([zone] { return temperatureOf(zone); },
                  [zone](int p) { cockpit_switches::setTemperatureSelector(zone, p); }, 0,
                  cockpit_switches::kTemperaturePositions - 1, direction, panel::Click::Rotary)) {
        publishOverheadVariables();
    }
}
void toggleHotAir() {
    panel::playClick(panel::Click::Button);
    if (AircraftSystems* s = systems()) s->setHotAirSwitch(!s->getHotAirSwitch());
}
void togglePack(int pack) {
    panel::playClick(panel::Click::Button);
    // The pack switches live with the cockpit switches and not in the aircraft systems, so no
    // object has to be looked up and power is not required.
    cockpit_switches::setPackSwitch(pack, !cockpit_switches::getPackSwitch(pack));
}
void toggleEngineBleed(int engine) {
    panel::playClick(panel::Click::Button);
    if (AircraftSystems* s = systems()) s->setEngineBleedSwitch(engine, !s->getEngineBleedSwitch(engine));
}
void toggleGpws(int which) {
    panel::playClick(panel::Click::Button);
    GpwsCallouts* g = gpws();
    if (!g) return;
    // gpwsFlag reads the same switch that the cases below write, so both switch statements must
    // cover the same entries. One missing from gpwsFlag would read 0 and could be switched on but
    // not off.
    const int on = !gpwsFlag(which);
    switch (which) {
        case kGpwsTerrain: g->setTerrainSwitch(on); break;
        case kGpwsSystem: g->setSystemOn(on); break;
        case kGpwsGlideSlope: g->setGlideSlopeMode(on); break;
        case kGpwsFlapAlert: g->setFlapAlertSwitch(on); break;
        case kGpwsFlapMode: g->setFlapModeSwitch(on); break;
        default: break;
    }
}

// ---- Lamps.

int batteryLamp(int battery) {
    AircraftSystems* s = systems();
    if (!s || !powered()) return 0;
    const bool on = s->isBatteryOn(battery) != 0;
    // A battery that is on with its bus below 10 V shows FAULT.
    const bool fault = on && SimVars::getBatteryVoltage() < 10.0;
    // The lower legend stands for off and adds 1, and the fault adds 2. A battery that is on at
    // 9.5 V gives 2, and one that is off gives 1. The sum cannot reach 3, because a fault requires
    // the battery to be on.
    return (on ? 0 : 1) + (fault ? 2 : 0);
}
int externalPowerLamp() {
    AircraftSystems* s = systems();
    // The switch is tested first, so 1 wins over the 2 that shows a connected unit. There is no
    // power test, which lets the lamp show an available unit on a dark aircraft.
    if (s && s->getExternalPowerSwitch()) return 1;
    const AircraftState* aircraft = sharedData().getPointer<AircraftState>(kSlotAircraftState);
    return aircraft && aircraft->isGpuConnected() ? 2 : 0;
}
int generatorLamp(int engine) {
    if (!powered()) return 0;
    const bool generatorOn = panel::readHostToken(token::engine(token::kEngineGeneratorSwitch, engine)) != 0.0;
    // A stopped engine adds 2 and a generator switched off adds 1. A stopped engine with its
    // generator on gives 2, and with it off gives 3.
    return 2 * (SimVars::isEngineTurning(engine) ? 0 : 1) + (generatorOn ? 0 : 1);
}
int antiIceLamp(int hostToken) { return whenPowered(panel::readHostToken(hostToken) != 0.0 ? 1 : 0); }
int probeHeatLamp() { return whenPowered(cockpit_switches::getProbeHeatSwitch() ? 1 : 0); }
int apuMasterLamp() {
    const Apu* a = apu();
    return whenPowered(a && a->isMasterSwitchOn() ? 1 : 0);
}
int apuStartLamp() {
    const Apu* a = apu();
    if (!a) return 0;
    // Available takes precedence over starting, so the lamp goes from 1 to 2 even if both
    // conditions hold for a while.
    return whenPowered(a->isAvailable() ? 2 : (a->isStarting() ? 1 : 0));
}
int apuGeneratorLamp() {
    const Apu* a = apu();
    // Lit when the generator is switched off, the reverse of the bleed lamp below, which is lit
    // when its switch is on. A missing APU leaves both dark.
    return whenPowered(a && !a->isGeneratorOn() ? 1 : 0);
}
int apuBleedLamp() {
    const Apu* a = apu();
    return whenPowered(a && a->isBleedOn() ? 1 : 0);
}
// The fuel system is tested separately because fuelPumpOn also returns 0 when it is missing, which
// would otherwise light every pump as off.
int fuelPumpLamp(int pump) { return whenPowered(fuel() && !fuelPumpOn(pump) ? 1 : 0); }
int crossFeedLamp() { return whenPowered(panel::readHostToken(token::kCrossfeed) != 0.0 ? 1 : 0); }
int hydraulicPumpLamp(int pump) {
    AircraftSystems* s = systems();
    if (!s || !powered() || pump < 0 || pump > 2) return 0;
    AircraftState* aircraft = sharedData().getPointer<AircraftState>(kSlotAircraftState);
    const double pressure = aircraft ? aircraft->getHydraulicPressure(pump) : 0.0;
    // Off adds 1 and low pressure adds 2. A pump on at 1200 gives 2, off at 1200 gives 3, and off
    // at 3000 gives 1. Without the aircraft state the pressure counts as 0, so the upper legend
    // lights.
    return (s->getHydPumpSwitch(pump) ? 0 : 1) + (pressure < kLowHydraulicPressure ? 2 : 0);
}
int yellowElectricPumpLamp() {
    AircraftSystems* s = systems();
    // This lamp lights when the pump is on, whereas the PTU lamp below lights when the PTU is off.
    // The two conditions are not interchangeable.
    return whenPowered(s && s->getYellowElecPumpSwitch() ? 1 : 0);
}
int ptuLamp() {
    AircraftSystems* s = systems();
    return whenPowered(s && !s->getPtuSwitch() ? 1 : 0);
}
// Lit when the computer is off and not dimmed by a loss of power. Without the aircraft systems
// both FAC lamps read 1.
int computerLamp(int computer) { return computerOn(computer) ? 0 : 1; }
int alignLamp() {
    const Fmgc* f = fmgc();
    // Alignment state 1 is the single value that lights the lamp. Aircraft power is not
    // considered.
    return f && f->getIrsAlignmentState() == 1 ? 1 : 0;
}
int hotAirLamp() {
    AircraftSystems* s = systems();
    return whenPowered(s && !s->getHotAirSwitch() ? 1 : 0);
}
int packLamp(int pack) { return whenPowered(cockpit_switches::getPackSwitch(pack) ? 0 : 1); }
int engineBleedLamp(int engine) {
    AircraftSystems* s = systems();
    return whenPowered(s && !s->getEngineBleedSwitch(engine) ? 1 : 0);
}
int beaconLamp() {
    const SwitchToggleSync* sync = sharedData().getPointer<SwitchToggleSync>(kSlotSwitchToggleSync);
    // The state comes from the synchroniser's switch and not from the host's light. Without a
    // synchroniser the lamp is dark, as is the navigation light's.
    return sync && sync->isBeaconSwitchOn() ? 1 : 0;
}
int navLightLamp() {
    const SwitchToggleSync* sync = sharedData().getPointer<SwitchToggleSync>(kSlotSwitchToggleSync);
    return sync && sync->isNavLightSwitchOn() ? 1 : 0;
}
// The object is tested first, since gpwsFlag returns 0 both for a switch that is off and for a
// missing GPWS.
int gpwsLamp(int which) { return gpws() && powered() && gpwsFlag(which) == 0 ? 1 : 0; }

int strobeSwitch() {
    AircraftSystems* s = systems();
    // The clamp limits what is shown and leaves the owner's value untouched, so the drawing side
    // gets a position within 0..2.
    return s ? std::clamp(s->getStrobeSwitch(), 0, 2) : 0;
}
int seatBeltsSwitch() {
    AircraftSystems* s = systems();
    return s ? std::clamp(s->getSeatBeltsSwitch(), 0, 2) : 0;
}
int noSmokingSwitch() {
    AircraftSystems* s = systems();
    return s ? std::clamp(s->getNoSmokingSwitch(), 0, 2) : 0;
}
int crossBleedSelector() {
    AircraftSystems* s = systems();
    return s ? s->getCrossBleedSelector() : 0;
}
int irModeSelector(int ir) {
    const Fmgc* f = fmgc();
    return f ? std::clamp(f->getIrsSwitch(ir), 0, 2) : 0;
}

void formatBatteryVoltage(int battery, char* out, std::size_t size) {
    if (size == 0) return;
    // The text is made empty before the checks, so an early return leaves a valid string. The size
    // test above must come first, as a zero-sized buffer has no room for even the terminator.
    out[0] = '\0';
    AircraftSystems* s = systems();
    if (!s || !powered()) return;
    // With power available, a battery that is off shows 00.0 and not an empty window.
    const double volts = s->isBatteryOn(battery) ? SimVars::getBatteryVoltage() : 0.0;
    // The format pads to four characters, so 5 V becomes 05.0 and 24.3 V stays 24.3. The clamp to
    // 99.9 keeps that width, and the finite test is needed because a clamp does not remove a NaN.
    std::snprintf(out, size, "%04.1f", std::isfinite(volts) ? std::clamp(volts, 0.0, 99.9) : 0.0);
}

// ---- Bridge setters.

void setSeatBelts(int position) {
    AircraftSystems* s = systems();
    if (!s) return;
    // Written out instead of using setOwned, which plays the rotary click, because this is a
    // switch. Clamping first keeps an out-of-range request at an end stop silent. setNoSmoking
    // works the same way.
    position = std::clamp(position, 0, 2);
    if (position == s->getSeatBeltsSwitch()) return;
    panel::playClick(panel::Click::Switch);
    s->setSeatBeltsSwitch(position);
}
void setNoSmoking(int position) {
    AircraftSystems* s = systems();
    if (!s) return;
    position = std::clamp(position, 0, 2);
    if (position == s->getNoSmokingSwitch()) return;
    panel::playClick(panel::Click::Switch);
    s->setNoSmokingSwitch(position);
}
void setPackFlow(int position) {
    // Unlike stepPackFlow, this does not publish the variables afterwards, and neither do the
    // other setters in this group.
    setOwned(cockpit_switches::getPackFlowSelector, cockpit_switches::setPackFlowSelector, 0,
             cockpit_switches::kPackFlowPositions - 1, position);
}
void setCrossBleed(int position) {
    AircraftSystems* s = systems();
    if (!s) return;
    setOwned([s] { return s->getCrossBleedSelector(); }, [s](int p) { s->setCrossBleedSelector(p); }, 0, 2, position);
}
void setTemperature(int zone, int position) {
    // An unknown zone is dropped and not clamped, since moving it to the nearest zone would turn
    // the wrong selector. The position, in contrast, is clamped by setOwned.
    if (zone < 0 || zone > 2) return;
    setOwned([zone] { return temperatureOf(zone); },
             [zone](int p) { cockpit_switches::setTemperatureSelector(zone, p); }, 0,
             cockpit_switches::kTemperaturePositions - 1, position);
}
void setIrMode(int ir, int position) {
    Fmgc* f = fmgc();
    // Accepts the same three references as stepIrMode. A call made before the FMGC exists is
    // dropped and not remembered for later.
    if (!f || ir < 0 || ir >= kIrs) return;
    setOwned([f, ir] { return f->getIrsSwitch(ir); }, [f, ir](int p) { f->setIrsSwitch(ir, p); }, 0, 2, position);
}
void setAdirsSystem(int position) {
    setOwned(cockpit_switches::getAdirsSystemSelector, cockpit_switches::setAdirsSystemSelector, 0,
             cockpit_switches::kAdirsSystemPositions - 1, position);
}

}  // namespace overhead_panel
