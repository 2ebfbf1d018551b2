// The cockpit snapshot in the "T610_DATA" section of the settings file: the
// save at the panel's close, and the overhead's reader that sets the switches
// of the warning engine and the aircraft state. The readers of single values
// each owner calls at its first run are base services (cockpit_state_readers).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "fm/fmgc_state_file.h"
#include "fm/mcdu_state_file.h"
#include "fm/state_file.h"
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

void saveFcuGroups(platform::win::ProfileFileBatch& batch) {
    SharedData& block = sharedData();
    if (auto* af = slot<AutoflightLogic>(kSlotAutoflightLogic)) {
        putInt(batch, "FCU_ManagedSpeed", af->isManagedSpeed());
        putInt(batch, "FCU_ManagedHeading", af->isManagedHeading());
        putInt(batch, "FCU_SpeedDisplay", block.getInt(kSlotFcuSpeedShowsMach));
        putInt(batch, "FCU_Autopilot", af->getAutopilotState());
        putInt(batch, "FCU_VerticalMode", af->getVerticalMode());
        putInt(batch, "FCU_ArmedVerticalMode", af->getArmedVerticalMode());
        putInt(batch, "FCU_ExpediteMode", af->isExpediteMode());
        putInt(batch, "FCU_VerticalSpeed", af->getSelectedVerticalSpeed());
        putInt(batch, "FCU_LateralMode", af->getLateralMode());
        putInt(batch, "FCU_ArmedLateralMode", af->getArmedLateralMode());
        putInt(batch, "FCU_Autoland", af->isAutolandWithAutopilot() ? af->getAutolandStage() : 0);
        putInt(batch, "FCU_AutoThrust", af->getAutothrustState());
        putInt(batch, "FCU_SpeedMode", af->getSpeedMode());
    }
    if (ThrustLevers* thrust = engineControlObject()) {
        int engines = SimVars::getEngineCount();
        if (engines > ThrustLevers::kEngines) engines = ThrustLevers::kEngines;
        for (int e = 0; e < engines; ++e) {
            putInt(batch, engineKey("FADEC_Mode_", e).c_str(), thrust->getEngineFadecMode(e));
            putReal(batch, engineKey("FADEC_TLA_", e).c_str(), "%f", thrust->getEngineTla(e));
        }
    }
}

void saveCockpitGroups(platform::win::ProfileFileBatch& batch) {
    SharedData& block = sharedData();
    putInt(batch, "MCP_Airport", block.getInt(kSlotEfisAirport));
    putInt(batch, "MCP_Constraint", block.getInt(kSlotEfisConstraint));
    putInt(batch, "MCP_NDB", block.getInt(kSlotEfisNdb));
    putInt(batch, "MCP_VORD", block.getInt(kSlotEfisVord));
    putInt(batch, "MCP_Waypoint", block.getInt(kSlotEfisWaypoint));
    putInt(batch, "ND_Mode", getEfisMode());
    putInt(batch, "ND_Range", getEfisRange());
    putInt(batch, "MCP_NavLeft", getEfisLeftNav());
    putInt(batch, "MCP_NavRight", getEfisRightNav());
    EcamWarnings* ecam = slot<AircraftSystems>(kSlotAircraftSystems);
    if (ecam) {
        putInt(batch, "SeatBeltSign", ecam->getSeatBeltsSwitch());
        putInt(batch, "NoSmokingSign", ecam->getNoSmokingSwitch());
        putInt(batch, "StrobeLights", ecam->getStrobeSwitch());
    }
    putInt(batch, "BaroFormat", block.getInt(kSlotBaroUnit));
    putInt(batch, "BaroStandard", block.getInt(kSlotBaroStandard));
    putInt(batch, "ILS_Switch", block.getInt(kSlotLsSwitch));
    if (Fmgc* fmgc = slot<Fmgc>(kSlotFmgc)) {
        putInt(batch, "CostIndex", fmgc->getCostIndex());
        putReal(batch, "PerfFactor", "%f", fmgc->getPerfFactor());
    }
    putReal(batch, "PFD_Brightness", "%.2f", block.getFloat(kSlotPfdBrightness));
    putReal(batch, "ND_Brightness", "%.2f", block.getFloat(kSlotNdBrightness));
    putReal(batch, "EWD_Brightness", "%.2f", block.getFloat(kSlotEwdBrightness));
    putReal(batch, "SD_Brightness", "%.2f", block.getFloat(kSlotSdBrightness));
    if (ecam) {
        putInt(batch, "Battery1", ecam->isBatteryOn(0));
        putInt(batch, "Battery2", ecam->isBatteryOn(1));
    }
    if (Apu* apu = slot<Apu>(kSlotApu)) {
        putInt(batch, "APU_Available", apu->isAvailable());
        putInt(batch, "APU_Generator", apu->isGeneratorOn());
        putInt(batch, "APU_Bleed", apu->isBleedOn());
    }
    if (AircraftState* state = slot<AircraftState>(kSlotAircraftState)) putInt(batch, "GPU_Available", state->isGpuConnected());
    if (ecam) {
        putInt(batch, "GPU_Energy", ecam->getExternalPowerSwitch());
        putInt(batch, "GreenPump", ecam->getHydPumpSwitch(0));
        putInt(batch, "BluePump", ecam->getHydPumpSwitch(1));
        putInt(batch, "YellowPump", ecam->getHydPumpSwitch(2));
        putInt(batch, "YellowElectricPump", ecam->getYellowElecPumpSwitch());
        putInt(batch, "PTU", ecam->getPtuSwitch());
    }
}

}  // namespace

const char* SettingsStore::stateFilePath() { return statePath.c_str(); }

namespace {

constexpr const char* kGenerationKey = "SaveGeneration";

// A save's generation names what it wrote to the settings file: the same
// keys and values give the same one, so an unchanged save gives the same bytes.
std::string generationOf(const std::vector<platform::win::ProfileFileBatch::KeyWrite>& writes) {
    std::uint64_t hash = 1469598103934665603ull;
    const auto add = [&](std::string_view text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ 0xff) * 1099511628211ull;
    };
    for (const auto& w : writes) {
        add(w.key);
        add(w.value ? *w.value : std::string_view("\x01"));
    }
    return platform::crt::format("%016llx", static_cast<unsigned long long>(hash));
}

}  // namespace

// One save lands in the FMGC data file first, in one write: the FMGC's and
// the MCDU's data with a copy of the cockpit keys and their generation. The
// settings file is written after it. A save cut short between the two leaves
// the settings file one save behind, and the next load completes it from the
// copy (completeCutShortSave), so a load always sees one save whole. The
// settings file names its save's generation too; the load completes it only
// when that names another save.
bool SettingsStore::saveCockpitState(int fcuOnly) {
    if (statePath.empty()) statePath = getFmgcConfigPath();
    if (!isSaveEnabled()) return true;
    platform::win::ProfileFileBatch batch = SettingsStore::batch();
    saveFcuGroups(batch);
    if (fcuOnly == 0) saveCockpitGroups(batch);
    const std::vector<platform::win::ProfileFileBatch::KeyWrite> writes = batch.keyWrites();
    const std::string generation = generationOf(writes);
    batch.write(kSection, kGenerationKey, generation.c_str());

    StateFileSave save(statePath.c_str());
    // A lost save is seen in every run, whatever the trace level.
    bool parts = true;
    if (Fmgc* fmgc = slot<Fmgc>(kSlotFmgc)) {
        if (!saveFmgcState(*fmgc, statePath.c_str())) {
            platform::crt::noticeMessage("[STORE] FMGC state not saved to %s", statePath.c_str());
            parts = false;
        }
    }
    if (fcuOnly == 0 && !writeMcduStateThroughMcdu(statePath.c_str())) {
        platform::crt::noticeMessage("[STORE] MCDU state not saved to %s", statePath.c_str());
        parts = false;
    }
    StateFileWriter& copy = save.writer();
    copy.eraseSection(kSection);
    for (const auto& w : writes) {
        if (w.value) copy.putText(kSection, w.key.c_str(), *w.value);
    }
    copy.putText(kSection, kGenerationKey, generation);
    if (!parts || !save.commit()) {
        platform::crt::noticeMessage("[STORE] cockpit state not saved to %s%s", statePath.c_str(),
                                     platform::win::FileWriteLock::lastTimedOut() ? " (its folder is held by another process)"
                                                                                 : "");
        return false;
    }
    return commitBatch(batch, "cockpit state");
}

void SettingsStore::completeCutShortSave() {
    const std::string path = getFmgcConfigPath();
    const std::optional<StateFileReader> file = StateFileReader::open(path.c_str());
    if (!file) return;
    const std::string saved = file->text(kSection, kGenerationKey, "");
    if (saved.empty()) return;
    // A settings file without a generation was not written by a save (a hand
    // or another program made it so): it is taken as it is.
    std::string settings;
    if (!readText(kSection, kGenerationKey, &settings) || settings == saved) return;
    platform::win::ProfileFileBatch batch = SettingsStore::batch();
    for (const std::string& key : file->keyNames(kSection)) {
        batch.write(kSection, key.c_str(), file->text(kSection, key.c_str(), "").c_str());
    }
    platform::crt::noticeMessage("[STORE] the last cockpit save was cut short; %s completed from %s", kSettingsPath,
                                 path.c_str());
    commitBatch(batch, "cockpit state completed");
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
