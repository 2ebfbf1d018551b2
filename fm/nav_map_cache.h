#pragma once
// The map items around the aircraft, loaded from the navigation database for the ND.

class NavMapCache {
public:
    void update();
};
