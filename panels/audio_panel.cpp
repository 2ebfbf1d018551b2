#include "panels/audio_panel.h"

#include "frame/base/sim_vars.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/panel_services.h"

namespace audio_panel {

namespace {
void send(std::uint32_t event, std::int32_t value) { platform::gauge::sendHostKeyEvent(event, value); }

// One key: from receive-both back to the other radio alone; with the other
// radio selected, receive both; else select this one.
void press(bool thisSelected, bool otherSelected, std::uint32_t thisTransmit, std::uint32_t otherTransmit) {
    panel::playClick(panel::Click::Button);
    if (SimVars::isComReceiveBoth()) {
        send(otherTransmit, 0);
        send(kEventReceiveBoth, 0);
    } else if (otherSelected) {
        send(kEventReceiveBoth, 1);
    } else if (!thisSelected) {
        send(thisTransmit, 0);
    }
}
}  // namespace

void pressVhf1() {
    press(SimVars::isCom1Selected() != 0, SimVars::isCom2Selected() != 0, kEventCom1Transmit, kEventCom2Transmit);
}
void pressVhf2() {
    press(SimVars::isCom2Selected() != 0, SimVars::isCom1Selected() != 0, kEventCom2Transmit, kEventCom1Transmit);
}
bool isVhf1Lit() { return SimVars::isCom1Selected() || SimVars::isComReceiveBoth(); }
bool isVhf2Lit() { return SimVars::isCom2Selected() || SimVars::isComReceiveBoth(); }

}  // namespace audio_panel
