/*
 * Carries out presses of the flight-director and LS pushbuttons. The first resets the autoflight
 * modes if needed and sends the host's toggle event; the second flips a shared slot, from which
 * the hardware lamps are then set.
 */
#include "panels/fd_ls_panel.h"

#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/fcu_hardware_link.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/panel_services.h"
#include "systems/autoflight_logic.h"

namespace fd_ls_panel {

void toggleFlightDirectorSwitch() {
    // The key router plays this switch's click when it sees the director event.
    if (SimVars::isFlightDirectorOn()) {
        // The director state is read before the toggle goes out, so on here means this press
        // switches off. Switching on leaves the modes alone.
        if (auto* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic)) {
            af->setVerticalMode(AutoflightLogic::kVerticalNone);
            af->setArmedVerticalMode(AutoflightLogic::kVerticalNone);
            af->setLateralMode(AutoflightLogic::kLateralNone);
            af->setArmedLateralMode(AutoflightLogic::kLateralNone);
            af->setSpeedModeValue(AutoflightLogic::kSpeed);
        }
    }
    platform::gauge::sendHostKeyEvent(AutoflightEvents::kFlightDirectorToggle, 0);
}

void toggleIlsDisplaySwitch() {
    panel::playClick(panel::Click::Button);
    sharedData().setInt(kSlotLsSwitch, sharedData().getInt(kSlotLsSwitch) != 0 ? 0 : 1);
    sendLsLamps();
}

// Reads the switch from the shared slot, so callers must store a new value before calling.
void sendLsLamps() {
    FcuHardwareLink* fcu = fcuHardwareLink();
    if (!fcu) return;
    const bool on = sharedData().getInt(kSlotLsSwitch) != 0;
    fcu->sendLeftLsLamp(on);
    fcu->sendRightLsLamp(on);
}

}  // namespace fd_ls_panel
