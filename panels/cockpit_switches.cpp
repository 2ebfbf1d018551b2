// The switch positions the overhead and pedestal keep for the aircraft systems.
#include "panels/cockpit_switches.h"

#include <algorithm>

#include "frame/base/module_load.h"
#include "frame/base/named_variable.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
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
    int gearLever = -1;   // not moved yet: the host's gear handle
};
State state;
const bool registered = registerModuleLoadReset([] { state = State{}; });

int onOff(int on) { return on != 0 ? 1 : 0; }
}  // namespace

int isElacOn(int index) { return index >= 0 && index < kElacs ? state.elac[index] : 0; }
void setElac(int index, int on) {
    (void)registered;
    if (index >= 0 && index < kElacs) state.elac[index] = onOff(on);
}
int isSecOn(int index) { return index >= 0 && index < kSecs ? state.sec[index] : 0; }
void setSec(int index, int on) {
    if (index >= 0 && index < kSecs) state.sec[index] = onOff(on);
}

int getProbeHeatSwitch() { return state.probeHeat; }
void toggleProbeHeatSwitch() { state.probeHeat = !state.probeHeat; }

int getAdirsDisplaySelector() { return state.adirsDisplay; }
void setAdirsDisplaySelector(int position) {
    state.adirsDisplay = std::clamp(position, 0, kAdirsDisplayPositions - 1);
}
int getAdirsSystemSelector() { return state.adirsSystem; }
void setAdirsSystemSelector(int position) { state.adirsSystem = std::clamp(position, 0, kAdirsSystemPositions - 1); }

int getPackFlowSelector() { return state.packFlow; }
void setPackFlowSelector(int position) { state.packFlow = std::clamp(position, 0, kPackFlowPositions - 1); }

int getTemperatureSelector(int zone) { return zone >= 0 && zone < 3 ? state.temperature[zone] : 0; }
void setTemperatureSelector(int zone, int position) {
    if (zone < 0 || zone >= 3) return;
    position = std::clamp(position, 0, kTemperaturePositions - 1);
    state.temperature[zone] = position;
    AircraftState* aircraft = sharedData().getPointer<AircraftState>(kSlotAircraftState);
    if (!aircraft) return;
    const int target = 18 + 2 * position;
    if (zone == kCockpit) aircraft->setCockpitTargetTemperature(target);
    else if (zone == kFwdCabin) aircraft->setFwdCabinTargetTemperature(target);
    else aircraft->setAftCabinTargetTemperature(target);
}
int getPackSwitch(int pack) { return pack >= 0 && pack < kPacks ? state.pack[pack] : 0; }
void setPackSwitch(int pack, int on) {
    if (pack >= 0 && pack < kPacks) state.pack[pack] = onOff(on);
}

int getFloodLight() { return state.floodLight; }
void setFloodLight(int level) {
    state.floodLight = onOff(level);
    setNamedVariable("LV_FloodLight", state.floodLight);
}
void toggleFloodLight() { setFloodLight(!state.floodLight); }

int isGearLeverDown() {
    if (state.gearLever < 0) return SimVars::getGearHandlePosition() > 0.0 ? 1 : 0;
    return state.gearLever;
}
void setGearLever(int down) { state.gearLever = onOff(down); }
void toggleGearLever() { setGearLever(!isGearLeverDown()); }

}  // namespace cockpit_switches
