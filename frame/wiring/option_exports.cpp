/*
 * Lets the configuration program read and change module options while the simulation runs. A
 * setter first passes its value through the settings store's check, then updates the live state,
 * then writes the key, so a refused value touches neither. The live state sits partly in objects
 * found through the shared data slots, which may be absent, and partly in plain functions that
 * need no such test. Getters prefer the live state and turn to the settings store only where the
 * owning object can be missing.
 */
#include "frame/wiring/option_exports.h"

#include <optional>

#include "ecam/ecam_links.h"
#include "fm/fmgc.h"
#include "frame/base/pc_keyboard.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/sim_vars_getters.h"
#include "hardware/fsuipc_link.h"
#include "systems/aircraft_state.h"
#include "systems/sound_manager.h"
#include "resources/version.h"

namespace {

// These three look the object up on each call and keep no pointer, so an export works both before
// the object exists and after it is gone. The result can be null and has to be tested.
AircraftState* aircraftState() { return sharedData().getPointer<AircraftState>(kSlotAircraftState); }
Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
SoundManager* soundManager() { return sharedData().getPointer<SoundManager>(kSlotSoundManager); }
// Turns the writer's result into the integer handed across the C interface. A refused value also
// answers 0, so the caller cannot tell a refusal from a failed write.
std::int32_t written(bool ok) { return ok ? 1 : 0; }
// An option value from the configuration program, as the option keeps it;
// one the option cannot take is refused (traced) and changes nothing.
std::optional<int> accepted(const char* key, std::int32_t value) { return SettingsStore::acceptCommonValue(key, value); }
}  // namespace

extern "C" {

std::int32_t GetVersionNumberExt() { return kVersionNumber; }

// The FMGC keeps the unit as a flag: 1 for kilograms, which the option calls 0.
std::int32_t SetUnit(std::int32_t value) {
    const std::optional<int> unit = accepted("UnitSystem", value);
    if (!unit) return 0;
    if (Fmgc* f = fmgc()) f->setUnit(*unit == 0 ? 1 : 0);
    // Both displays are told after the FMGC has its new flag and before the key is written, so
    // they hear of the change even when the write fails.
    ecam_link::call(ecamLinks().engineWarningUnitChange);
    ecam_link::call(ecamLinks().systemDisplayUnitChange);
    return written(SettingsStore::writeCommon("UnitSystem", *unit));
}

// Reverses the flag that SetUnit stored: FMGC flag 1 answers 0 and flag 0 answers 1. The value
// from the settings store is already in the option's own coding and goes back unchanged.
std::int32_t GetUnit() {
    Fmgc* f = fmgc();
    if (!f) return SettingsStore::readUnitSystem();
    return f->getUnit() == 0 ? 1 : 0;
}

std::int32_t SetAutoPause(std::int32_t value) {
    const std::optional<int> flag = accepted("AutoPause", value);
    if (!flag) return 0;
    // The live change comes before the write and is not taken back if the write fails, so a result
    // of 0 can still leave the new value in effect until the module is loaded again.
    if (Fmgc* f = fmgc()) f->setAutoPause(*flag);
    return written(SettingsStore::writeCommon("AutoPause", *flag));
}

std::int32_t GetAutoPause() {
    Fmgc* f = fmgc();
    return f ? f->getAutoPause() : SettingsStore::readAutoPause();
}

std::int32_t SetFMGCSaveMode(std::int32_t value) {
    const std::optional<int> mode = accepted("FMGCSaveMode", value);
    if (!mode) return 0;
    if (Fmgc* f = fmgc()) f->setSaveMode(*mode);
    return written(SettingsStore::writeCommon("FMGCSaveMode", *mode));
}

std::int32_t GetFMGCSaveMode() {
    Fmgc* f = fmgc();
    return f ? f->getSaveMode() : SettingsStore::readFmgcSaveMode();
}

std::int32_t SetUserExperience(std::int32_t value) {
    const std::optional<int> level = accepted("UserExperience", value);
    if (!level) return 0;
    // The level lives in SimVars and not in an object from a slot, so it can be set and read at
    // any time without a null test.
    SimVars::setUserExperience(*level);
    return written(SettingsStore::writeCommon("UserExperience", *level));
}

std::int32_t GetUserExperience() { return SimVars::getUserExperience(); }

std::int32_t SetPanelVolume(std::int32_t value) {
    const std::optional<int> volume = accepted("PanelVolume", value);
    if (!volume) return 0;
    if (SoundManager* sound = soundManager()) sound->setVolume(*volume);
    return written(SettingsStore::writeCommon("PanelVolume", *volume));
}

std::int32_t GetPanelVolume() {
    SoundManager* sound = soundManager();
    return sound ? sound->getVolume() : SettingsStore::readPanelVolume();
}

std::int32_t SetIRSAlignmentTime(std::int32_t value) {
    const std::optional<int> seconds = accepted("IRSAlignmentTime", value);
    if (!seconds) return 0;
    if (AircraftState* state = aircraftState()) state->setIrsAlignmentTime(*seconds);
    return written(SettingsStore::writeCommon("IRSAlignmentTime", *seconds));
}

std::int32_t GetIRSAlignmentTime() {
    AircraftState* state = aircraftState();
    return state ? state->getIrsAlignmentTime() : SettingsStore::readIrsAlignmentTime();
}

std::int32_t SetPushbackType(std::int32_t value) {
    const std::optional<int> type = accepted("PushbackType", value);
    if (!type) return 0;
    if (AircraftState* state = aircraftState()) state->setPushbackType(*type);
    return written(SettingsStore::writeCommon("PushbackType", *type));
}

std::int32_t GetPushbackType() {
    AircraftState* state = aircraftState();
    return state ? state->getPushbackType() : SettingsStore::readPushbackType();
}

std::int32_t SetFsuipcUsage(std::int32_t value) {
    const std::optional<int> flag = accepted("FsuipcUsage", value);
    if (!flag) return 0;
    // The old state has to be read before the next line overwrites it. The link is then touched
    // only on a real change: 0 to 1 opens it, 1 to 0 closes it, and 1 to 1 leaves a running link
    // alone.
    bool wasOn = isFsuipcEnabled() != 0;
    setFsuipcEnabled(*flag);
    if (wasOn && *flag == 0) closeFsuipcLink();
    if (!wasOn && *flag != 0) openFsuipcLink();
    return written(SettingsStore::writeCommon("FsuipcUsage", *flag));
}

std::int32_t GetFsuipcUsage() { return isFsuipcEnabled(); }

std::int32_t SetMCDUKeyModifier(std::int32_t value) {
    const std::optional<int> modifier = accepted("Modifier", value);
    if (!modifier) return 0;
    setKeyModifier(*modifier);
    // Modifier and locker are written as a pair, both read back from the live keyboard state.
    // Setting one therefore also rewrites the other's key with its current value.
    return written(SettingsStore::writeMcduKeySettings(getKeyModifier(), getKeyLocker()));
}

std::int32_t GetMCDUKeyModifier() { return getKeyModifier(); }

std::int32_t SetMCDUKeyLocker(std::int32_t value) {
    const std::optional<int> locker = accepted("Locker", value);
    if (!locker) return 0;
    setKeyLocker(*locker);
    return written(SettingsStore::writeMcduKeySettings(getKeyModifier(), getKeyLocker()));
}

std::int32_t GetMCDUKeyLocker() { return getKeyLocker(); }

}
