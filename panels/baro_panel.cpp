/*
 * Turns clicks and wheel steps on the altimeter panel into changes of two shared slots, or into
 * host altimeter events, and formats the window from the result. Selecting a unit, pushing or
 * pulling the knob updates the FCU hardware at once. A knob step can't, since the host has yet to
 * take the event, so it leaves a pending mark; the caller collects it with takeBaroHardwareSync
 * and then calls syncBaroToFcuHardware. Much of the code branches on the same two slots, so they
 * must be written before a sync.
 */
#include "panels/baro_panel.h"

#include <cmath>
#include <cstdio>

#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/fcu_hardware_link.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/panel_services.h"

namespace baro_panel {

namespace {
// Any nonzero slot value becomes 1, which lets callers compare with 1 and toggle with 1 - unit().
int unit() { return sharedData().getInt(kSlotBaroUnit) != 0 ? 1 : 0; }
bool standard() { return sharedData().getInt(kSlotBaroStandard) != 0; }
bool syncPending = false;   // a knob step waits for the host's new setting
const bool registered = registerModuleLoadReset([] { syncPending = false; });

void selectUnit(int wanted) {
    // The click sounds only when the switch really moves, but the store and the sync run either
    // way, so pressing the current side sends the hardware its state again.
    if (unit() != wanted) panel::playClick(panel::Click::Switch);
    sharedData().setInt(kSlotBaroUnit, wanted);
    syncBaroToFcuHardware();
}

void turn(int direction) {
    panel::playClick(panel::Click::Rotary);
    // In STD the knob still clicks but leaves the host's setting alone.
    if (standard()) return;
    if (unit() == 1) {
        const double hpa = SimVars::getAltimeterSettingHpa();
        if (!std::isfinite(hpa) || hpa < 0.0 || hpa > 2000.0) return;   // no setting to step from
        // Steps first and then drops the fraction, so one step lands on a whole hPa: from 1013.25,
        // up gives 1014 (sent as 16224) and down gives 1012 (sent as 16192).
        const int next = static_cast<int>(hpa + direction);
        platform::gauge::sendHostKeyEvent(kEventAltimeterSet, next * 16);
    } else {
        platform::gauge::sendHostKeyEvent(direction > 0 ? kEventAltimeterUp : kEventAltimeterDown, 0);
    }
    // The host's new setting is known only after the event: the gauge sends it before its next draw.
    if (fcuHardwareLink()) syncPending = true;
}
}  // namespace

int toggleBaroUnit() {
    panel::playClick(panel::Click::Switch);
    sharedData().setInt(kSlotBaroUnit, 1 - unit());
    return unit();
}
void selectBaroHpa() { selectUnit(1); }
void selectBaroInHg() { selectUnit(0); }
void incrementBaro() { turn(+1); }
void decrementBaro() { turn(-1); }

void onBaroKnobMouse(std::uint32_t flags) {
    // The first matching bit wins, so one call does one thing, and wheel bits come before buttons.
    // Flags with none of these bits do nothing.
    if (flags & 0x00002000) {
        decrementBaro();
    } else if (flags & 0x00004000) {
        incrementBaro();
    } else if (flags & 0x20000000) {
        panel::playClick(panel::Click::Button);
        // Written before the sync, which reads the slot to choose between STD and a setting.
        sharedData().setInt(kSlotBaroStandard, 0);
        syncBaroToFcuHardware();
    } else if (flags & 0x80000000) {
        panel::playClick(panel::Click::Pull);
        sharedData().setInt(kSlotBaroStandard, 1);
        syncBaroToFcuHardware();
    }
}

void syncBaroToFcuHardware() {
    FcuHardwareLink* fcu = fcuHardwareLink();
    if (!fcu) return;
    if (standard()) {
        fcu->sendLeftBaroStd();
        fcu->sendRightBaroStd();
        return;
    }
    fcu->sendLeftBaroStdOff();
    fcu->sendRightBaroStdOff();
    if (unit() == 1) {
        fcu->sendLeftBaroHpa(SimVars::getAltimeterSettingHpa());
        fcu->sendRightBaroHpa(SimVars::getAltimeterSettingHpa());
    } else {
        fcu->sendLeftBaroInHg(SimVars::getAltimeterSettingInHg());
        fcu->sendRightBaroInHg(SimVars::getAltimeterSettingInHg());
    }
}

// Reads and clears in one go, so several knob steps between two draws end in a single sync.
bool takeBaroHardwareSync() {
    const bool pending = syncPending;
    syncPending = false;
    return pending;
}

void settingWindowText(char* out, std::size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    if (!panel::isAircraftPowered()) return;
    const double hpa = SimVars::getAltimeterSettingHpa();
    if (standard()) {
        std::snprintf(out, size, " Std ");
        // Repeats on each call until the host reports 1013.25. The exact comparison can succeed
        // because 16212 / 16 is exactly 1013.25. An unpowered panel has returned earlier and sends
        // nothing.
        if (hpa != 1013.25) platform::gauge::sendHostKeyEvent(kEventAltimeterSet, kStandardSetting);
        return;
    }
    if (unit() == 1) std::snprintf(out, size, "%5.0f", hpa);
    else std::snprintf(out, size, "%5.2f", SimVars::getAltimeterSettingInHg());
}

void labelText(char* out, std::size_t size) {
    if (size == 0) return;
    std::snprintf(out, size, "%s", panel::isAircraftPowered() && !standard() ? "BARO      " : "");
}

void restoreBaroPanel() {
    // The -1 start values stand for "nothing read": a flag that is not 0 or 1 leaves its slot as
    // it was.
    int format = -1, standardFlag = -1;
    SettingsStore::readBaroState(&format, &standardFlag);
    if (format == 0 || format == 1) sharedData().setInt(kSlotBaroUnit, format);
    if (standardFlag == 0 || standardFlag == 1) sharedData().setInt(kSlotBaroStandard, standardFlag);
}

}  // namespace baro_panel
