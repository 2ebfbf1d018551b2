#pragma once
// The automatic page selection of the system display.

class SdPageSelector {
public:
    void update();
    // An APU or fuel event: the simulation time it came, so that page shows for a while.
    void noteApuEvent();
    void noteFuelEvent();
    double getApuEventTime() const { return apuEventTime_; }
    double getFuelEventTime() const { return fuelEventTime_; }

private:
    double apuEventTime_ = 0.0;
    double fuelEventTime_ = 0.0;
};
