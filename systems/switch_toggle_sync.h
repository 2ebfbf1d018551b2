#pragma once
// Keeps the cockpit switches and the host's toggles in step; owns the AC power test.

class SwitchToggleSync {
public:
    void update();
    int isAcPowerAvailable() const;
};
