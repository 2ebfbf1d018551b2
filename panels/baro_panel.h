#pragma once
// The altimeter-setting panel: the unit (slot 5: 0 inHg, 1 hPa) and STD
// (slot 6) the module keeps; the setting itself is the host's altimeter.
#include <cstddef>
#include <cstdint>

namespace baro_panel {

inline constexpr std::uint32_t kEventAltimeterSet = 66040;     // hPa x 16
inline constexpr std::uint32_t kEventAltimeterUp = 65883;      // +0.01 inHg
inline constexpr std::uint32_t kEventAltimeterDown = 65884;
inline constexpr std::int32_t kStandardSetting = 16212;        // 1013.25 hPa x 16

int toggleBaroUnit();   // the new unit
void selectBaroHpa();
void selectBaroInHg();
void incrementBaro();
void decrementBaro();
// The knob centre: left click pushes (QNH), right click pulls (STD), the wheel turns.
void onBaroKnobMouse(std::uint32_t flags);
// The hardware's two baro windows: both on STD, or leaving STD and the host's
// setting in the panel's unit; nothing without the hardware link.
void syncBaroToFcuHardware();
// Whether a knob step asked for a sync since the last call (and forgets it).
bool takeBaroHardwareSync();

// The setting window: empty unpowered, " Std " in STD (which also moves the
// host to 1013.25 hPa), else the host setting in the unit.
void settingWindowText(char* out, std::size_t size);
void labelText(char* out, std::size_t size);
// Connect, once per load: the saved unit and STD flag.
void restoreBaroPanel();

}  // namespace baro_panel
