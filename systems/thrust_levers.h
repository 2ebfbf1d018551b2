#pragma once
// The thrust levers and engine control: detents, FADEC modes and the host throttles.

class ThrustLevers {
public:
    void update();
};
