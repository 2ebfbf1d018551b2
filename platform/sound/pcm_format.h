#pragma once
// The wave format of a buffer, a file or the mixer's output.
#include <cstdint>

namespace platform::sound {

constexpr std::uint16_t kFormatTagPcm = 1;
// The range of sample rates a buffer accepts.
constexpr std::uint32_t kMinSampleRate = 100;
constexpr std::uint32_t kMaxSampleRate = 200000;

struct PcmFormat {
    std::uint16_t formatTag = kFormatTagPcm;
    std::uint16_t channels = 2;
    std::uint32_t samplesPerSecond = 22050;
    std::uint32_t averageBytesPerSecond = 22050 * 4;
    std::uint16_t blockAlign = 4;
    std::uint16_t bitsPerSample = 16;

    // A PCM format with the block alignment and byte rate derived from the rest.
    static PcmFormat pcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
        PcmFormat f;
        f.channels = channels;
        f.samplesPerSecond = rate;
        f.bitsPerSample = bits;
        f.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
        f.averageBytesPerSecond = rate * f.blockAlign;
        return f;
    }

    // What the mixer can play: PCM, 8 or 16 bits, mono or stereo, a consistent block size.
    bool isPlayable() const {
        return formatTag == kFormatTagPcm && (channels == 1 || channels == 2) &&
               (bitsPerSample == 8 || bitsPerSample == 16) && blockAlign == channels * bitsPerSample / 8 &&
               samplesPerSecond >= kMinSampleRate && samplesPerSecond <= kMaxSampleRate;
    }
};

}  // namespace platform::sound
