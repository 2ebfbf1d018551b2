#pragma once
// One secondary buffer of the mixer: a block of sample data that plays once or
// looping at its own volume. Its memory can be lost (as when another program
// takes the device) and must then be restored and filled again before it plays.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/sound/pcm_format.h"

namespace platform::sound {

class SoundMixer;

// Creation flag: the buffer's volume can be changed.
constexpr std::uint32_t kBufferControlVolume = 0x80;
// The attenuation range a buffer accepts, in hundredths of a decibel.
constexpr std::int32_t kMinAttenuation = -10000;
constexpr std::int32_t kMaxAttenuation = 0;

enum BufferStatus : std::uint32_t { kStatusPlaying = 1, kStatusLost = 2, kStatusLooping = 4 };

struct BufferDescription {
    std::uint32_t flags = 0;
    std::uint32_t bytes = 0;
    PcmFormat format{};
};

class SoundBuffer {
public:
    // The largest buffer the mixer hands out.
    static constexpr std::uint32_t kMaxBytes = 64u * 1024 * 1024;

    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    int setVolume(std::int32_t attenuation);
    std::int32_t volume() const { return volume_; }
    int play(bool looping);
    // Stops where it is; the position stays.
    int stop();
    int setPosition(std::uint32_t byteOffset);
    std::uint32_t position();
    std::uint32_t status();
    int restore();
    // The buffer's memory for filling; empty while the memory is lost.
    std::span<std::uint8_t> memory();

    const std::string& name() const { return name_; }
    const PcmFormat& format() const { return format_; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(data_.size()); }

private:
    friend class SoundMixer;
    SoundBuffer(SoundMixer& mixer, const BufferDescription& description, std::string name);

    std::uint32_t frameCount() const { return size() / format_.blockAlign; }
    // Moves the play position on by a number of source frames; returns the
    // frames that were left before the end when a single play ran out, else -1.
    double advanceFrames(double frames);
    // Adds the next output frames of this buffer into mix (interleaved, outChannels
    // per frame at outRate); returns the output frame where a single play ended, or -1.
    long mixInto(float* mix, std::size_t outFrames, std::uint16_t outChannels, std::uint32_t outRate);
    float sampleAt(std::uint32_t frame, std::uint16_t channel) const;
    void finish();

    SoundMixer* mixer_;
    std::string name_;
    PcmFormat format_;
    std::uint32_t flags_;
    std::vector<std::uint8_t> data_;
    double cursor_ = 0.0;   // play position in source frames
    std::int32_t volume_ = kMaxAttenuation;
    bool playing_ = false;
    bool looping_ = false;
    bool lost_ = false;
};

}  // namespace platform::sound
