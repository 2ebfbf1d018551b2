#pragma once
// The hardware radio management panel (standing for the cockpit's left RMP)
// and the hardware ECAM control panel, both reached through the EHID client:
// their keys, knobs and switch become the cockpit panels' own actions, and
// lamps, windows, light levels and brightness go back to them. Nothing is
// sent while no client exists.
#include <cstdint>

// RMP codes are the device base plus these offsets.
namespace rmp_code {
inline constexpr std::uint32_t kPowerSwitch = 0x1201;
inline constexpr std::uint32_t kCoarseKnob = 0x3001;
inline constexpr std::uint32_t kFineKnob = 0x3002;
inline constexpr std::uint32_t kTransferKey = 0x4001;
inline constexpr std::uint32_t kVhf1Key = 0x4002;
inline constexpr std::uint32_t kVhf2Key = 0x4003;
inline constexpr std::uint32_t kNavKey = 0x4008;
inline constexpr std::uint32_t kVorKey = 0x4009;
inline constexpr std::uint32_t kIlsKey = 0x400A;
inline constexpr std::uint32_t kAdfKey = 0x400C;
// Sent: the thirteen key lamps, of which the panel lights these six.
inline constexpr std::uint32_t kLampFirst = 0x82301, kLampLast = 0x8230D;
inline constexpr std::uint32_t kVhf1Lamp = 0x82301, kVhf2Lamp = 0x82302, kNavLamp = 0x82308, kVorLamp = 0x82309,
                               kIlsLamp = 0x8230A, kAdfLamp = 0x8230C;
inline constexpr std::uint32_t kLeftDisplay = 0x83001, kRightDisplay = 0x83002;
inline constexpr std::uint32_t kFirstLight = 0x88201, kSecondLight = 0x88101;
inline constexpr int kDisplayBytes = 7;
}  // namespace rmp_code

// What the left RMP gauge does for a hardware control; installed by the panels.
enum class RmpHardwareAction { CoarseUp, CoarseDown, FineUp, FineDown, Transfer, Vhf1, Vhf2, Nav, Vor, Ils, Adf };
void setRmpHardwareActions(void (*run)(RmpHardwareAction action));

// A received RMP code (base included) with its value.
void handleRmpHardwareInput(std::uint32_t code, std::uint32_t value);
// The hardware's on/off switch; it keeps the host's avionics master in step.
void switchRmpHardware(bool on);
// The two light levels for the panel lighting state, the first then the second.
void showRmpHardware();
// All lamps dark, both displays blank, both light levels 0.
void blankRmpHardware();
// One lamp (offset from the base): 1 lit, 0 dark.
void sendRmpLamp(std::uint32_t offset, std::uint32_t value);
// Exactly seven bytes: a '.' fourth becomes ','; shorter is NUL-padded, longer cut.
void sendRmpDisplayText(std::uint32_t offset, const char* text);
void sendLeftRmpDisplay(const char* text);
void sendRightRmpDisplay(const char* text);

// A received ECAM control-panel key: the page keys, T.O CONFIG; the rest does nothing.
void mapEcamPanelKey(std::uint32_t code);
// A brightness knob, 0..32767 for 0..1 (beyond that held at 1), into the display's shared slot.
void setEwdBrightnessFromPanel(std::uint32_t value);
void setSdBrightnessFromPanel(std::uint32_t value);
// The panel's light follows the panel lighting; sent on a change only.
void sendEcamPanelLight();
