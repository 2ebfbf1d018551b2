// The two autopilots on the host's single autopilot master: the FCU
// pushbuttons, the host's own master and autothrottle-arm toggles (which the
// pilot can press with host keys), and the autopilot-off warning.
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/fcu_hardware_link.h"
#include "platform/gauge/panel_services.h"
#include "systems/autoflight_logic.h"
#include "systems/sound_manager.h"
#include "systems/thrust_levers.h"

namespace {

void sendMasterToggle() { platform::gauge::sendHostKeyEvent(AutoflightEvents::kAutopilotMaster, 0); }

}  // namespace

void AutoflightLogic::engageHostAutopilot() {
    if (!SimVars::isAutopilotOn()) {
        ownEventPending_ = 1;
        sendMasterToggle();
    }
    markFcuHardwareDirty(kFcuLampsDirty);
}

void AutoflightLogic::disengageAutopilot() {
    if (isAutolandWithAutopilot()) restoreFcuTargets();
    autopilotState_ = 0;
    if (SimVars::isAutopilotOn()) {
        ownEventPending_ = 1;
        sendMasterToggle();
        markFcuHardwareDirty(kFcuLampsDirty);
    }
}

// Both autopilots together only for an approach; otherwise the other button
// takes the engagement over and the host's master stays as it is.
void AutoflightLogic::pressApButton(int own, int other) {
    if (autopilotState_ == 0) {
        if (SimVars::isOnGround()) return;
        autopilotState_ = own;
        engageHostAutopilot();
    } else if (autopilotState_ == own) {
        disengageAutopilot();
    } else if (autopilotState_ == other) {
        bool approach = SimVars::isGlideslopeHoldOn() || armedVerticalMode_ == kGlideslope;
        autopilotState_ = (approach && !SimVars::isOnGround()) ? 3 : own;
    } else {
        autopilotState_ = other;
    }
}

void AutoflightLogic::pressAp1Button() { pressApButton(1, 2); }
void AutoflightLogic::pressAp2Button() { pressApButton(2, 1); }

void AutoflightLogic::onHostAutopilotMasterEvent() {
    if (ownEventPending_) {
        if (!silentOwnEvent_) autopilotOffWarning_ = 1;
        ownEventPending_ = 0;
        silentOwnEvent_ = 0;
        return;
    }
    if (autopilotState_ != 0) {
        // The pilot's host key took the autopilot off: the disconnection is
        // announced and waits for its acknowledgement like any other.
        autopilotOffWarning_ = 1;
        if (auto* sound = sharedData().getPointer<SoundManager>(kSlotSoundManager)) sound->playCavalryCharge();
        if (isAutolandWithAutopilot()) restoreFcuTargets();
        autopilotState_ = 0;
        markFcuHardwareDirty(kFcuLampsDirty);
        return;
    }
    if (autopilotOffWarning_ || SimVars::isOnGround()) {
        // The key acknowledges the warning; the host's autopilot goes back off.
        autopilotOffWarning_ = 0;
        ownEventPending_ = 1;
        silentOwnEvent_ = 1;
        sendMasterToggle();
        return;
    }
    autopilotState_ = 1;
    markFcuHardwareDirty(kFcuLampsDirty);
}

void AutoflightLogic::disengageWithWarning() {
    autopilotOffWarning_ = 1;
    disengageAutopilot();
}

void ThrustLevers::onAutothrustArmEvent() {
    if (autothrustArmEcho_) {
        autothrustArmEcho_ = 0;
        return;
    }
    autothrustArmEcho_ = 1;
    platform::gauge::sendHostKeyEvent(AutoflightEvents::kAutothrottleArm, 0);
    if (auto* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic)) af->pressAutothrustButton(0);
}
