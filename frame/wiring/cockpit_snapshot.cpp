// The cockpit snapshot in the "T610_DATA" section of the settings file: the
// save at the panel's close, and the overhead's reader that sets the switches
// of the warning engine and the aircraft state. The readers of single values
// each owner calls at its first run are base services (cockpit_state_readers).
#include <string>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "fm/fmgc_state_file.h"
#include "fm/mcdu_state_file.h"
#include "frame/base/cockpit_state_keys.h"
#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "panels/efis_control_panel.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/autoflight_logic.h"
#include "systems/thrust_levers.h"

using namespace cockpit_state;

namespace {

std::string statePath;
const bool registered = registerModuleLoadReset([] { statePath.clear(); });

template <typename T>
T* slot(int index) {
    return sharedData().getPointer<T>(index);
}

void saveFcuGroups() {
    SharedData& block = sharedData();
    if (auto* af = slot<AutoflightLogic>(kSlotAutoflightLogic)) {
        putInt("FCU_ManagedSpeed", af->isManagedSpeed());
        putInt("FCU_ManagedHeading", af->isManagedHeading());
        putInt("FCU_SpeedDisplay", block.getInt(kSlotFcuSpeedShowsMach));
        putInt("FCU_Autopilot", af->getAutopilotState());
        putInt("FCU_VerticalMode", af->getVerticalMode());
        putInt("FCU_ArmedVerticalMode", af->getArmedVerticalMode());
        putInt("FCU_ExpediteMode", af->isExpediteMode());
        putInt("FCU_VerticalSpeed", af->getSelectedVerticalSpeed());
        putInt("FCU_LateralMode", af->getLateralMode());
        putInt("FCU_ArmedLateralMode", af->getArmedLateralMode());
        putInt("FCU_Autoland", af->isAutolandWithAutopilot() ? af->getAutolandStage() : 0);
        putInt("FCU_AutoThrust", af->getAutothrustState());
        putInt("FCU_SpeedMode", af->getSpeedMode());
    }
    if (ThrustLevers* thrust = engineControlObject()) {
        int engines = SimVars::getEngineCount();
        if (engines > ThrustLevers::kEngines) engines = ThrustLevers::kEngines;
        for (int e = 0; e < engines; ++e) {
            putInt(engineKey("FADEC_Mode_", e).c_str(), thrust->getEngineFadecMode(e));
            putReal(engineKey("FADEC_TLA_", e).c_str(), "%f", thrust->getEngineTla(e));
        }
    }
}

void saveCockpitGroups() {
    SharedData& block = sharedData();
    putInt("MCP_Airport", block.getInt(kSlotEfisAirport));
    putInt("MCP_Constraint", block.getInt(kSlotEfisConstraint));
    putInt("MCP_NDB", block.getInt(kSlotEfisNdb));
    putInt("MCP_VORD", block.getInt(kSlotEfisVord));
    putInt("MCP_Waypoint", block.getInt(kSlotEfisWaypoint));
    putInt("ND_Mode", getEfisMode());
    putInt("ND_Range", getEfisRange());
    putInt("MCP_NavLeft", getEfisLeftNav());
    putInt("MCP_NavRight", getEfisRightNav());
    EcamWarnings* ecam = slot<AircraftSystems>(kSlotAircraftSystems);
    if (ecam) {
        putInt("SeatBeltSign", ecam->getSeatBeltsSwitch());
        putInt("NoSmokingSign", ecam->getNoSmokingSwitch());
        putInt("StrobeLights", ecam->getStrobeSwitch());
    }
    putInt("BaroFormat", block.getInt(kSlotBaroUnit));
    putInt("BaroStandard", block.getInt(kSlotBaroStandard));
    putInt("ILS_Switch", block.getInt(kSlotLsSwitch));
    if (Fmgc* fmgc = slot<Fmgc>(kSlotFmgc)) {
        putInt("CostIndex", fmgc->getCostIndex());
        putReal("PerfFactor", "%f", fmgc->getPerfFactor());
    }
    putReal("PFD_Brightness", "%.2f", block.getFloat(kSlotPfdBrightness));
    putReal("ND_Brightness", "%.2f", block.getFloat(kSlotNdBrightness));
    putReal("EWD_Brightness", "%.2f", block.getFloat(kSlotEwdBrightness));
    putReal("SD_Brightness", "%.2f", block.getFloat(kSlotSdBrightness));
    if (ecam) {
        putInt("Battery1", ecam->isBatteryOn(0));
        putInt("Battery2", ecam->isBatteryOn(1));
    }
    if (Apu* apu = slot<Apu>(kSlotApu)) {
        putInt("APU_Available", apu->isAvailable());
        putInt("APU_Generator", apu->isGeneratorOn());
        putInt("APU_Bleed", apu->isBleedOn());
    }
    if (AircraftState* state = slot<AircraftState>(kSlotAircraftState)) putInt("GPU_Available", state->isGpuConnected());
    if (ecam) {
        putInt("GPU_Energy", ecam->getExternalPowerSwitch());
        putInt("GreenPump", ecam->getHydPumpSwitch(0));
        putInt("BluePump", ecam->getHydPumpSwitch(1));
        putInt("YellowPump", ecam->getHydPumpSwitch(2));
        putInt("YellowElectricPump", ecam->getYellowElecPumpSwitch());
        putInt("PTU", ecam->getPtuSwitch());
    }
}

}  // namespace

const char* SettingsStore::stateFilePath() { return statePath.c_str(); }

void SettingsStore::saveCockpitState(int fcuOnly) {
    if (statePath.empty()) statePath = getFmgcConfigPath();
    if (!isSaveEnabled()) return;
    saveFcuGroups();
    if (fcuOnly == 0) saveCockpitGroups();
    // The FMGC and MCDU data go to their state file with their own writers.
    if (Fmgc* fmgc = slot<Fmgc>(kSlotFmgc)) {
        if (!saveFmgcState(*fmgc, statePath.c_str())) platform::crt::traceMessage("[STORE] FMGC state not saved");
    }
    if (fcuOnly == 0) writeMcduStateThroughMcdu(statePath.c_str());
}

void SettingsStore::readOverheadState() {
    EcamWarnings* ecam = slot<AircraftSystems>(kSlotAircraftSystems);
    AircraftState* state = slot<AircraftState>(kSlotAircraftState);
    if (!ecam) return;
    int value = 0;
    if (getPosition("SeatBeltSign", EcamWarnings::kCabinSignPositions, &value)) ecam->setSeatBeltsSwitch(value);
    if (getPosition("NoSmokingSign", EcamWarnings::kCabinSignPositions, &value)) ecam->setNoSmokingSwitch(value);
    if (getPosition("StrobeLights", EcamWarnings::kStrobePositions, &value)) ecam->setStrobeSwitch(value);
    // Without a saved state (a first start) the batteries are as the host's
    // aircraft has its master: off for one cold and dark at the gate, on for
    // one loaded running; a saved state sets them as the pilot left them.
    const int hostBattery = SimVars::readBatteryMasterNow() != 0 ? 1 : 0;
    for (int battery = 0; battery < 2; ++battery) {
        int stored = getIntOr(battery == 0 ? "Battery1" : "Battery2", hostBattery);
        if ((stored != 0) != (ecam->isBatteryOn(battery) != 0)) ecam->toggleBattery(battery);
    }
    if (state) {
        state->setGpuConnected(getIntOr("GPU_Available", 0));
        if (state->isGpuConnected()) ecam->setExternalPowerSwitch(getPositionOr("GPU_Energy", kButton, 0));
    }
    ecam->setHydPumpSwitch(0, getPositionOr("GreenPump", kButton, 1));
    ecam->setHydPumpSwitch(1, getPositionOr("BluePump", kButton, 1));
    ecam->setHydPumpSwitch(2, getPositionOr("YellowPump", kButton, 1));
    ecam->setYellowElecPumpSwitch(getPositionOr("YellowElectricPump", kButton, 0));
    ecam->setPtuSwitch(getPositionOr("PTU", kButton, 1));
}
