// The cockpit snapshot in the "T610_DATA" section of the settings file: the
// save at the panel's close and the readers each owner calls at its first run.
#include <string>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "panels/efis_control_panel.h"
#include "platform/crt/c_locale.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/autoflight_logic.h"
#include "systems/thrust_levers.h"

namespace {

constexpr const char* kSection = "T610_DATA";

std::string statePath;
const bool registered = registerModuleLoadReset([] { statePath.clear(); });

bool putInt(const char* key, int value) { return SettingsStore::writeInt(kSection, key, value); }
bool putReal(const char* key, const char* format, double value) {
    return SettingsStore::writeReal(kSection, key, format, value);
}
bool getInt(const char* key, int* out) { return SettingsStore::readInt(kSection, key, out) != 0; }
int getIntOr(const char* key, int defaultValue) { return SettingsStore::readIntOr(kSection, key, defaultValue); }
double getRealOr(const char* key, double defaultValue) {
    double value = defaultValue;
    SettingsStore::readReal(kSection, key, &value);
    return value;
}
std::string engineKey(const char* prefix, int engine) { return platform::crt::format("%s%d", prefix, engine); }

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
    // The FMGC and MCDU state files follow with their writers.
}

void SettingsStore::writeAircraftHeight(double metres) { putReal("AcftHeight", "%f", metres); }

void SettingsStore::readEfisPanelState(EfisPanelState* s) {
    getInt("MCP_Airport", &s->airport);
    getInt("MCP_Constraint", &s->constraint);
    getInt("MCP_NDB", &s->ndb);
    getInt("MCP_VORD", &s->vord);
    getInt("MCP_Waypoint", &s->waypoint);
    getInt("ND_Mode", &s->mode);
    getInt("ND_Range", &s->range);
    getInt("MCP_NavLeft", &s->navLeft);
    getInt("MCP_NavRight", &s->navRight);
}

void SettingsStore::readBaroState(int* format, int* standard) {
    getInt("BaroFormat", format);
    getInt("BaroStandard", standard);
}

bool SettingsStore::readIlsSwitch(int* on) { return getInt("ILS_Switch", on); }

int SettingsStore::readFadecMode(int engine) { return getIntOr(engineKey("FADEC_Mode_", engine).c_str(), 1); }

double SettingsStore::readFadecTla(int engine) { return getRealOr(engineKey("FADEC_TLA_", engine).c_str(), 0.0); }

int SettingsStore::readFcuAutopilot() { return getIntOr("FCU_Autopilot", 0); }

void SettingsStore::readFcuSpeedState(int* speedMode, int* managedSpeed, int* autothrust) {
    getInt("FCU_SpeedMode", speedMode);
    getInt("FCU_ManagedSpeed", managedSpeed);
    getInt("FCU_AutoThrust", autothrust);
}

bool SettingsStore::readFcuVerticalState(int* mode, int* armedMode, int* expedite, int* verticalSpeed) {
    getInt("FCU_VerticalMode", mode);
    getInt("FCU_ArmedVerticalMode", armedMode);
    getInt("FCU_ExpediteMode", expedite);
    return getInt("FCU_VerticalSpeed", verticalSpeed);
}

bool SettingsStore::readFcuLateralState(int* mode, int* armedMode, int* managedHeading) {
    getInt("FCU_LateralMode", mode);
    getInt("FCU_ArmedLateralMode", armedMode);
    return getInt("FCU_ManagedHeading", managedHeading);
}

bool SettingsStore::readFcuSpeedDisplay(int* mach) { return getInt("FCU_SpeedDisplay", mach); }

bool SettingsStore::readPerformanceSettings(int* costIndex, double* perfFactor) {
    getInt("CostIndex", costIndex);
    return readReal(kSection, "PerfFactor", perfFactor) != 0;
}

int SettingsStore::readApuAvailable() { return getIntOr("APU_Available", 0); }
int SettingsStore::readApuGenerator() { return getIntOr("APU_Generator", 1); }
int SettingsStore::readApuBleed() { return getIntOr("APU_Bleed", 0); }
double SettingsStore::readPfdBrightness() { return getRealOr("PFD_Brightness", -1.0); }
double SettingsStore::readNdBrightness() { return getRealOr("ND_Brightness", 1.0); }
double SettingsStore::readEwdBrightness() { return getRealOr("EWD_Brightness", 1.0); }
double SettingsStore::readSdBrightness() { return getRealOr("SD_Brightness", 1.0); }

void SettingsStore::readOverheadState() {
    EcamWarnings* ecam = slot<AircraftSystems>(kSlotAircraftSystems);
    AircraftState* state = slot<AircraftState>(kSlotAircraftState);
    if (!ecam) return;
    int value = 0;
    if (getInt("SeatBeltSign", &value)) ecam->setSeatBeltsSwitch(value);
    if (getInt("NoSmokingSign", &value)) ecam->setNoSmokingSwitch(value);
    if (getInt("StrobeLights", &value)) ecam->setStrobeSwitch(value);
    for (int battery = 0; battery < 2; ++battery) {
        int stored = getIntOr(battery == 0 ? "Battery1" : "Battery2", 1);
        if ((stored != 0) != (ecam->isBatteryOn(battery) != 0)) ecam->toggleBattery(battery);
    }
    if (state) {
        state->setGpuConnected(getIntOr("GPU_Available", 0));
        if (state->isGpuConnected()) ecam->setExternalPowerSwitch(getIntOr("GPU_Energy", 0));
    }
    ecam->setHydPumpSwitch(0, getIntOr("GreenPump", 1));
    ecam->setHydPumpSwitch(1, getIntOr("BluePump", 1));
    ecam->setHydPumpSwitch(2, getIntOr("YellowPump", 1));
    ecam->setYellowElecPumpSwitch(getIntOr("YellowElectricPump", 0));
    ecam->setPtuSwitch(getIntOr("PTU", 1));
}
