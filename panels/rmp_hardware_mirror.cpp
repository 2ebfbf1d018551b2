/*
 * Keeps the hardware in step with the left panel in both directions. Inward, a handler installed
 * at module load turns a hardware action into a call on rmp_panel for the left side. Outward,
 * afterService compares the panel's lighting, lamps and window texts with the copy in sent on a
 * pre-update, sends the differences and records them. A module load resets that copy, so the lamps
 * and texts then go out afresh.
 */
#include "panels/rmp_hardware_mirror.h"

#include <cstring>

#include "frame/base/module_load.h"
#include "hardware/hardware_presence.h"
#include "hardware/rmp_hardware.h"
#include "panels/panel_conventions.h"
#include "panels/rmp_panel.h"
#include "platform/gauge/service_ids.h"

namespace rmp_hardware_mirror {

namespace {

using rmp_panel::kLeft;

struct LampCode {
    rmp_panel::Lamp lamp;
    std::uint32_t code;
};
constexpr LampCode kLamps[] = {
    {rmp_panel::kLampVhf1, rmp_code::kVhf1Lamp}, {rmp_panel::kLampVhf2, rmp_code::kVhf2Lamp},
    {rmp_panel::kLampNav, rmp_code::kNavLamp},   {rmp_panel::kLampVor, rmp_code::kVorLamp},
    {rmp_panel::kLampIls, rmp_code::kIlsLamp},   {rmp_panel::kLampAdf, rmp_code::kAdfLamp},
};
constexpr int kLampCount = sizeof kLamps / sizeof kLamps[0];

// What the hardware was last sent, per module load; -1 and a NUL-led text for never.
struct Sent {
    int lamps[kLampCount] = {-1, -1, -1, -1, -1, -1};
    int lighting = -1;
    // The byte 1 differs from an empty text, so a blank window is also sent the first time.
    char active[16] = "\x01";
    char standby[16] = "\x01";
};
Sent sent;

void runAction(RmpHardwareAction action) {
    switch (action) {
        case RmpHardwareAction::CoarseUp: rmp_panel::turnKnob(kLeft, true, +1); break;
        case RmpHardwareAction::CoarseDown: rmp_panel::turnKnob(kLeft, true, -1); break;
        case RmpHardwareAction::FineUp: rmp_panel::turnKnob(kLeft, false, +1); break;
        case RmpHardwareAction::FineDown: rmp_panel::turnKnob(kLeft, false, -1); break;
        case RmpHardwareAction::Transfer: rmp_panel::pressTransfer(kLeft); break;
        case RmpHardwareAction::Vhf1: rmp_panel::selectVhf1(kLeft); break;
        case RmpHardwareAction::Vhf2: rmp_panel::selectVhf2(kLeft); break;
        case RmpHardwareAction::Nav: rmp_panel::toggleNav(kLeft); break;
        case RmpHardwareAction::Vor: rmp_panel::selectVor(kLeft); break;
        case RmpHardwareAction::Ils: rmp_panel::selectIls(kLeft); break;
        case RmpHardwareAction::Adf: rmp_panel::selectAdf(kLeft); break;
    }
}

// The comma expression yields true after installing the handler, which lets both registrations run
// while this one constant is initialised.
const bool registered = registerModuleLoadReset([] { sent = Sent{}; }) &&
                        (setRmpHardwareActions(runAction), true);

void sendWindow(char (&last)[16], void (*window)(rmp_panel::Side, char*, std::size_t), void (*out)(const char*)) {
    char text[16];
    window(kLeft, text, sizeof text);
    // The comparison stops at the NUL, so whatever the 16-byte copy below carries after it does
    // not matter.
    if (std::strcmp(text, last) == 0) return;
    out(text);
    std::memcpy(last, text, sizeof last);
}

void sendChanges() {
    const int lighting = panel::lightingLevel() != 0 ? 1 : 0;
    // The level is folded to 0 or 1, so a change between two non-zero levels sends nothing.
    if (lighting != sent.lighting) {
        showRmpHardware();
        sent.lighting = lighting;
    }
    for (int i = 0; i < kLampCount; ++i) {
        // A lamp frame is lit plus twice the lighting level; the mask keeps the lit bit, so frame
        // 3 gives 1 and frame 2 gives 0.
        const int lit = rmp_panel::lampFrame(kLeft, kLamps[i].lamp) & 1;
        if (lit == sent.lamps[i]) continue;
        sendRmpLamp(kLamps[i].code, static_cast<std::uint32_t>(lit));
        sent.lamps[i] = lit;
    }
    sendWindow(sent.active, rmp_panel::activeWindowText, sendLeftRmpDisplay);
    sendWindow(sent.standby, rmp_panel::standbyWindowText, sendRightRmpDisplay);
}

}  // namespace

void afterService(std::int32_t service) {
    if (!isRmpHardwarePresent()) return;
    if (service == platform::gauge::kServiceConnectToWindow) {
        showRmpHardware();
        // Recorded here so that the next pre-update does not call showRmpHardware again for the
        // same level.
        sent.lighting = panel::lightingLevel() != 0 ? 1 : 0;
    } else if (service == platform::gauge::kServicePreUpdate) {
        sendChanges();
    }
}

}  // namespace rmp_hardware_mirror
