#pragma once
// The speed targets of the autothrust and of the speed-on-pitch command. The
// loops themselves are operations of ThrustLevers (autothrust_servo.cpp).

// The host autopilot's speed, kept at or above VLS and then at or below VMAX
// (VMAX wins when the two cross).
double getAutothrustSpeedTarget();
// The host autopilot's Mach, kept at or above the Mach of VLS and at or below the maximum Mach.
double getAutothrustMachTarget();
