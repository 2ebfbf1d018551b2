#pragma once
// The cockpit's continuous background noises the host does not make: the
// airflow of the extended gear, spoilers and landing lights, each louder with
// speed, and the switching of the yellow electric pump's and the PTU's sounds.
// Panel thread only.
#include <cstdint>
#include <memory>

#include "platform/sound/sound_sample.h"

class CockpitNoise {
public:
    static constexpr int kMaxLandingLightLevel = 50;

    // Loudness in percent to an attenuation in hundredths of a decibel: 100 gives
    // 0, each halving 10 dB less. Louder than 100 % is still full volume (0).
    static std::int32_t volumeToAttenuation(double loudness);

    CockpitNoise();

    void update();
    // The final stop of the module.
    void stopSounds();

    int getLandingLightLevel() const { return landingLightLevel_; }

private:
    void playNoise(platform::sound::SoundSample* sample, double loudness);
    void stopNoise(platform::sound::SoundSample* sample);

    std::unique_ptr<platform::sound::SoundSample> gear_;
    std::unique_ptr<platform::sound::SoundSample> landingLights_;
    std::unique_ptr<platform::sound::SoundSample> spoilers_;
    int landingLightLevel_ = 0;
};
