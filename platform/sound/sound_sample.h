#pragma once
// One loaded sound: its buffer and the file it was filled from, kept to fill
// the buffer again when its memory is lost.
#include <cstdint>
#include <memory>

#include "platform/sound/sound_buffer.h"
#include "platform/sound/wav_file.h"

namespace platform::sound {

class SoundSample {
public:
    // Restoring lost memory is retried this often, 10 ms apart, before the play gives up.
    static constexpr int kMaxRestoreTries = 100;

    SoundSample(std::unique_ptr<SoundBuffer> buffer, std::unique_ptr<WavFile> file);

    // Copies the file's sample data into the buffer, silence after a short read.
    int fill();
    // Restores lost memory first, then plays at the attenuation (clamped to what a buffer accepts).
    int play(std::int32_t attenuation, bool looping);
    // Stops and rewinds, so the next play starts from the beginning.
    void stop();
    bool isPlaying() const;
    void setVolume(std::int32_t attenuation);

    SoundBuffer& buffer() { return *buffer_; }

private:
    std::unique_ptr<SoundBuffer> buffer_;
    std::unique_ptr<WavFile> file_;
};

}  // namespace platform::sound
