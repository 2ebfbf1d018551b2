#pragma once
// The auxiliary power unit: start, run, bleed and generator, and its sound.

class Apu {
public:
    void update();
    void updateSound();
};
