#pragma once
// Ground-proximity warnings and radio-altitude callouts.

class GpwsCallouts {
public:
    void update();
};
