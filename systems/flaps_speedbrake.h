#pragma once
// Flaps, slats and the speed brake with their levers and host events.

class FlapsSpeedbrake {
public:
    void update();
};
