/*
 * Fills a sound buffer from its WAV file and plays it, bringing back the buffer's memory when the
 * device has lost it. A restored buffer has to be filled again, so play restores, fills, sets the
 * volume and starts in that order, and a failed restore or fill returns before the start. Both
 * members are used without a null check, so the constructor must be given a buffer and a file.
 */
#include "platform/sound/sound_sample.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/sound/sound_result.h"

namespace platform::sound {

namespace {
std::int32_t clampAttenuation(std::int32_t attenuation) {
    return std::clamp(attenuation, kMinAttenuation, kMaxAttenuation);
}
}  // namespace

SoundSample::SoundSample(std::unique_ptr<SoundBuffer> buffer, std::unique_ptr<WavFile> file)
    : buffer_(std::move(buffer)), file_(std::move(file)) {}

int SoundSample::fill() {
    std::span<std::uint8_t> memory = buffer_->memory();
    if (memory.empty()) return kSoundBufferLost;
    file_->reset();
    const auto size = static_cast<std::uint32_t>(memory.size());
    const std::uint32_t got = file_->read(memory.data(), size);
    // A read of 600 bytes into a buffer of 1000 leaves the last 400 to be zeroed, so nothing stale
    // stays behind the sound.
    std::memset(memory.data() + got, 0, size - got);
    return kSoundOk;
}

int SoundSample::play(std::int32_t attenuation, bool looping) {
    if (buffer_->status() & kStatusLost) {
        // A device that never gives the memory back must not hang the panel thread.
        int result = buffer_->restore();
        for (int tries = 1; result == kSoundBufferLost && tries < kMaxRestoreTries; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            result = buffer_->restore();
        }
        if (result != kSoundOk) return result;
        if (int filled = fill(); filled != kSoundOk) return filled;
    }
    buffer_->setVolume(clampAttenuation(attenuation));
    return buffer_->play(looping);
}

void SoundSample::stop() {
    buffer_->stop();
    buffer_->setPosition(0);
}

bool SoundSample::isPlaying() const { return (buffer_->status() & kStatusPlaying) != 0; }

void SoundSample::setVolume(std::int32_t attenuation) { buffer_->setVolume(clampAttenuation(attenuation)); }

}  // namespace platform::sound
