#pragma once
// The flight control unit's knobs, buttons, windows and lights, shared by the
// 2D and virtual-cockpit gauges, the key commands and the hardware unit.
#include <cstddef>
#include <cstdint>

#include "platform/gauge/gauge_header.h"

namespace fcu_panel {

// The host's mouse event flags.
inline constexpr std::uint32_t kLeftClick = 0x20000000;
inline constexpr std::uint32_t kRightClick = 0x80000000;
inline constexpr std::uint32_t kLeftRelease = 0x00020000;
inline constexpr std::uint32_t kRightRelease = 0x00080000;
inline constexpr std::uint32_t kWheelUp = 0x00004000;
inline constexpr std::uint32_t kWheelDown = 0x00002000;
inline constexpr std::uint32_t kRepeat = 0x00200000;

enum class Knob { Speed = 0, Heading = 1, Altitude = 2, VerticalSpeed = 3 };
// Push states of a knob centre.
enum : int { kKnobRest = 0, kKnobPulled = 1, kKnobPushed = 2 };

int knobPushState(Knob knob);
int altitudeStep();          // 0 steps of 100 ft, 1 steps of 1000 ft
int headingTurnFrame();      // 0..7
// Back to rest, steps of 100 ft, heading frame 0 (a new module load).
void resetPanelState();

// A knob step: direction +1 or -1, the event flags decide the large step.
void turnKnob(Knob knob, int direction, std::uint32_t flags);
// A knob centre event: left click pushes, right click pulls, a release acts,
// the wheel turns one unit.
void knobCentre(Knob knob, std::uint32_t flags);
void pressSpeedMach();
void pressTrackMode();     // HDG-V/S / TRK-FPA
void pressMetricAltitude();
void selectAltitudeStep(int step);   // 0 for 100 ft, 1 for 1000 ft
void pressAp1();
void pressAp2();
void pressAutothrust();
void pressLocalizer();
void pressApproach();
void pressExpedite();

// The value commands of the key dispatcher and the hardware unit; values
// outside a knob's range are limited to it.
void setSpeedValue(double value);
void setHeadingValue(double value);
void setAltitudeValue(double value);
void setVerticalSpeedValue(double value);

// Window texts into `out` (at most `size` bytes with the terminator); empty without power.
void speedWindowText(char* out, std::size_t size);
void headingWindowText(char* out, std::size_t size);
void altitudeWindowText(char* out, std::size_t size);
void verticalSpeedWindowText(char* out, std::size_t size);

// Light conditions.
bool isFcuLocLightOn();
bool isFcuApprLightOn();
bool isFcuAltitudeDotLit();

}  // namespace fcu_panel
