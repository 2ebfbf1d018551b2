#pragma once
// The auxiliary power unit: start, run, bleed and generator, and its sound.

class Apu {
public:
    void update();
    void updateSound();

    int isAvailable() const { return available_; }
    int isGeneratorOn() const { return generator_; }
    int isBleedOn() const { return bleed_; }

private:
    int available_ = 0;
    int generator_ = 1;
    int bleed_ = 0;
};
