#pragma once
// Writes 16-bit PCM sample frames into a WAV file as they come. The header's
// sizes are brought up to date after every append, so the file is a valid WAV
// at any moment, even when the program stops without closing it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/sound/pcm_format.h"

namespace platform::sound {

class WavWriter {
public:
    // The RIFF sizes are 32-bit; appends beyond this many data bytes are dropped.
    static constexpr std::uint32_t kMaxDataBytes = 0xFFFFFFFFu - 36u;

    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (or replaces) the file with a header for 16-bit frames of the format's channels and rate.
    bool open(const std::string& path, std::uint16_t channels, std::uint32_t samplesPerSecond);
    // Appends interleaved 16-bit samples; false when the file is full or not writable.
    bool append(const std::int16_t* samples, std::size_t count);
    void close();

    bool isOpen() const { return file_ != nullptr; }
    const PcmFormat& format() const { return format_; }
    std::uint32_t dataBytes() const { return dataBytes_; }

private:
    bool writeHeader();

    std::FILE* file_ = nullptr;
    PcmFormat format_{};
    std::uint32_t dataBytes_ = 0;
};

}  // namespace platform::sound
