#pragma once
// The cockpit's background sounds.

class CockpitNoise {
public:
    void update();
    void stopSounds();
};
