#pragma once
// The pedestal's levers and trim: the flap lever, the gear lever with its red
// light, the speed-brake lever, the rudder trim with its centring, and the
// pitch-trim indicator with the two thrust-lever sliders. Frames include the
// lighting offset. Panel thread only.
#include <cstddef>

namespace levers_panel {

inline constexpr int kFlapsUpEvent = 65759, kFlapsDownEvent = 65758, kGearToggleEvent = 65570;
inline constexpr int kSpoilerArmToggleEvent = 65853, kSpoilerArmOnEvent = 66066;
inline constexpr int kRudderTrimLeftEvent = 66278, kRudderTrimRightEvent = 66279;

int flapLeverFrame();

int gearLeverFrame();
// Lit when the gear is up low over the ground outside climb, cruise and descent
// with the thrust back or the flaps out.
bool isGearRedLightLit();
int gearRedLightFrame();

int speedBrakeFrame();
void increaseSpeedBrakes();
void decreaseSpeedBrakes();

// The rudder-trim window ("L05", "R12"), empty without power.
void formatRudderTrim(char* out, std::size_t size);
int rudderTrimSwitch();   // 0 left held, 1 neutral, 2 right held
void holdRudderTrim(int position);   // 0 left or 2 right on a click, 1 on the release
void startRudderTrimCentring();
bool isRudderTrimCentring();
// One step of the centring, on each draw.
void stepRudderTrimCentring();

int pitchTrimFrame();
// The thrust-lever slider value of an engine: its lever position, 2.5 times
// as far when in reverse; 0 without engine control.
double thrustLeverSlider(int engine);

}  // namespace levers_panel
