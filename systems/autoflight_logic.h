#pragma once
// The flight-guidance object: FCU targets, autopilot and autothrust states and modes.

class AutoflightLogic {
public:
    void update();
    int isAutothrustEngaged() const;
};
