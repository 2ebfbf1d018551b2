#pragma once
// One entry of the mixer's record: what was asked of which buffer and when.
#include <cstdint>
#include <string>

namespace platform::sound {

enum class SoundEventKind { Play, Stop, Volume, Finished, Lost, Restored };

struct SoundEvent {
    SoundEventKind kind = SoundEventKind::Play;
    double time = 0.0;             // mixer clock, seconds
    std::string buffer;            // the buffer's name (its file name without folder and extension)
    std::int32_t volume = 0;       // the buffer's attenuation at that moment, hundredths of a decibel
    bool looping = false;          // Play: started looping
    bool wasPlaying = false;       // Stop: the buffer was playing when stopped
};

}  // namespace platform::sound
