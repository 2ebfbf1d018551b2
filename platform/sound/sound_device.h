#pragma once
// The sound device: opened on a window at a cooperative level, with the output
// (primary buffer) format, and the maker of one sample per WAV file.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_sample.h"

namespace platform::sound {

// Cooperative levels; setting the output format needs at least priority.
constexpr int kCooperativeNormal = 1;
constexpr int kCooperativePriority = 2;
constexpr int kCooperativeExclusive = 3;

class SoundDevice {
public:
    explicit SoundDevice(SoundMixer& mixer = defaultMixer()) : mixer_(mixer) {}

    // Opens the device and sets the cooperative level; kSoundOk or the first failure.
    // The stand-in keeps no windows, so any window handle will do.
    int initialize(void* window, int cooperativeLevel);
    // PCM output of channels, rate and bits; block align and byte rate follow from them.
    int setPrimaryBufferFormat(int channels, int samplesPerSecond, int bits);
    // Reads the WAV file, makes one buffer of its data's size with the creation flags and
    // fills it. On any failure out stays null and a trace line names the file and the reason.
    int createSound(std::unique_ptr<SoundSample>& out, const std::string& fileName, std::uint32_t flags);

    bool isInitialized() const { return level_ != 0; }

private:
    SoundMixer& mixer_;
    int level_ = 0;
};

}  // namespace platform::sound
