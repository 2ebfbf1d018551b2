/*
 * Translates between device codes and the cockpit. Incoming codes go to an installed action
 * callback, the module command dispatcher or shared data slots; outgoing lamps, texts and light
 * levels become packets for the client held in shared data. Everything sent passes through one
 * helper that looks the client up anew each time. The power switch also toggles the host's
 * avionics master.
 */
#include "hardware/rmp_hardware.h"

#include <algorithm>
#include <cstring>

#include "frame/base/command_dispatch.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/ehid_client.h"
#include "platform/gauge/panel_services.h"

namespace {

constexpr std::uint32_t kAvionicsMasterToggle = 66293;
constexpr float kKnobFull = 32767.0f;

// Null until the panels install it, and run() then drops the action. The module load reset leaves
// it in place.
void (*rmpActions)(RmpHardwareAction) = nullptr;

// The ECAM panel light last sent, per module load.
bool ecamLightOn = false;
const bool registered = registerModuleLoadReset([] { ecamLightOn = false; });

bool send(const EhidPacket& packet) {
    EhidClient* client = sharedData().getPointer<EhidClient>(kSlotEhidClient);
    return client && client->sendPacket(packet);
}
void sendValue(std::uint32_t code, std::uint32_t value) { send(EhidPacket(kEhidValueMessage, code, value)); }
void sendRmpValue(std::uint32_t offset, std::uint32_t value) { sendValue(ehid_code::kRmpDevice + offset, value); }
bool panelLightingOn() { return sharedData().getInt(kSlotPanelLighting) != 0; }

void run(RmpHardwareAction action) {
    if (rmpActions) rmpActions(action);
}

struct EcamKey {
    std::uint32_t code;
    int command;
};
// ELEC runs the DC page's command, which the page keys show as the ELEC page.
constexpr EcamKey kEcamKeys[] = {
    {0x30204001, 0},  {0x30204003, 77}, {0x30204004, 78}, {0x30204005, 79}, {0x30204006, 81},
    {0x30204007, 82}, {0x30204008, 88}, {0x30204009, 83}, {0x3020400A, 84}, {0x3020400B, 85},
    {0x3020400C, 86}, {0x3020400D, 87}, {0x30204010, 89},
};

// 16384 gives about 0.5, while 40000 would give about 1.22 and is held at 1.0. The input is
// unsigned, so no lower limit is needed.
float knobFactor(std::uint32_t value) {
    // The knob's range is 0..32767; a larger value from the peer is held at full.
    return std::min(static_cast<float>(value) * (1.0f / kKnobFull), 1.0f);
}

}  // namespace

void setRmpHardwareActions(void (*runAction)(RmpHardwareAction)) { rmpActions = runAction; }

void handleRmpHardwareInput(std::uint32_t code, std::uint32_t value) {
    if ((code & ehid_code::kDeviceMask) != ehid_code::kRmpDevice) return;
    switch (code - ehid_code::kRmpDevice) {
        case rmp_code::kPowerSwitch: switchRmpHardware(value != 0); break;
        // Only 1 means a step up; any other value, 0 included, is a step down. The fine knob
        // follows the same rule.
        case rmp_code::kCoarseKnob: run(value == 1 ? RmpHardwareAction::CoarseUp : RmpHardwareAction::CoarseDown); break;
        case rmp_code::kFineKnob: run(value == 1 ? RmpHardwareAction::FineUp : RmpHardwareAction::FineDown); break;
        case rmp_code::kTransferKey: run(RmpHardwareAction::Transfer); break;
        case rmp_code::kVhf1Key: run(RmpHardwareAction::Vhf1); break;
        case rmp_code::kVhf2Key: run(RmpHardwareAction::Vhf2); break;
        case rmp_code::kNavKey: run(RmpHardwareAction::Nav); break;
        case rmp_code::kVorKey: run(RmpHardwareAction::Vor); break;
        case rmp_code::kIlsKey: run(RmpHardwareAction::Ils); break;
        case rmp_code::kAdfKey: run(RmpHardwareAction::Adf); break;
        default: break;
    }
}

void switchRmpHardware(bool on) {
    if (on) {
        showRmpHardware();
        // The event is a toggle, so it is sent only when the master is still off. Sent without the
        // test, it would switch off a master that is already on; the off branch tests the opposite
        // state for the same reason.
        if (!SimVars::isAvionicsMasterOn()) platform::gauge::sendHostKeyEvent(kAvionicsMasterToggle, 0);
    } else {
        blankRmpHardware();
        if (SimVars::isAvionicsMasterOn()) platform::gauge::sendHostKeyEvent(kAvionicsMasterToggle, 0);
    }
}

void showRmpHardware() {
    const bool lit = panelLightingOn();
    sendRmpValue(rmp_code::kFirstLight, lit ? 128 : 255);
    sendRmpValue(rmp_code::kSecondLight, lit ? 128 : 0);
}

void blankRmpHardware() {
    // Walks the whole range 0x82301 to 0x8230D, so the lamps the panel does not light itself are
    // cleared as well.
    for (std::uint32_t lamp = rmp_code::kLampFirst; lamp <= rmp_code::kLampLast; ++lamp) sendRmpLamp(lamp, 0);
    // Seven spaces fill the window's full text; an empty string would send seven NUL bytes
    // instead.
    sendLeftRmpDisplay("       ");
    sendRightRmpDisplay("       ");
    sendRmpValue(rmp_code::kFirstLight, 0);
    sendRmpValue(rmp_code::kSecondLight, 0);
}

void sendRmpLamp(std::uint32_t offset, std::uint32_t value) { sendRmpValue(offset, value); }

void sendRmpDisplayText(std::uint32_t offset, const char* text) {
    char bytes[rmp_code::kDisplayBytes] = {};
    // Copies at most seven bytes and leaves the rest zero, so null sends seven zeros. A full text
    // has no terminator, which is why the packet is given the length: "118.500" leaves as the
    // seven bytes "118,500".
    if (text) std::memcpy(bytes, text, strnlen(text, sizeof bytes));
    // The hardware's window writes the decimal point as a comma.
    if (bytes[3] == '.') bytes[3] = ',';
    send(EhidPacket(kEhidTextMessage, ehid_code::kRmpDevice + offset, bytes, sizeof bytes));
}

void sendLeftRmpDisplay(const char* text) { sendRmpDisplayText(rmp_code::kLeftDisplay, text); }
void sendRightRmpDisplay(const char* text) { sendRmpDisplayText(rmp_code::kRightDisplay, text); }

void mapEcamPanelKey(std::uint32_t code) {
    // Codes are compared whole, device base included. Command 0 is a real entry here, so it cannot
    // serve as a mark for "not found"; an unlisted code simply runs off the end of the loop.
    for (const EcamKey& key : kEcamKeys) {
        if (key.code == code) {
            dispatchModuleCommand(key.command);
            return;
        }
    }
}

void setEwdBrightnessFromPanel(std::uint32_t value) { sharedData().setFloat(kSlotEwdBrightness, knobFactor(value)); }
void setSdBrightnessFromPanel(std::uint32_t value) { sharedData().setFloat(kSlotSdBrightness, knobFactor(value)); }

void sendEcamPanelLight() {
    const bool lit = panelLightingOn();
    // The remembered state is dark after a module load, so the first packet goes out when the
    // lighting first comes on.
    if (lit == ecamLightOn) return;
    sendValue(ehid_code::kEcamPanelLight, lit ? 255 : 0);
    ecamLightOn = lit;
}
