#pragma once
// Reading of a RIFF "WAVE" file: its format and its sample data, read on
// request and from the start again on reset. Every chunk size is checked
// against the file's length before it is used, so a short, corrupt or hostile
// file is refused and never read past its end.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/sound/pcm_format.h"

namespace platform::sound {

class WavFile {
public:
    // The largest sample data one sound may hold; far above any cockpit sound.
    static constexpr std::uint32_t kMaxDataBytes = 64u * 1024 * 1024;

    WavFile() = default;
    ~WavFile();
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    // Opens and checks the file; kSoundOk, or a failure code with reason() saying why.
    int open(const std::string& path);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    const PcmFormat& format() const { return format_; }
    std::uint32_t dataSize() const { return dataSize_; }
    // Reads up to size bytes of sample data from the current position; returns the bytes read.
    std::uint32_t read(void* destination, std::uint32_t size);
    // Back to the first byte of the sample data.
    void reset();

    const std::string& reason() const { return reason_; }

private:
    int refuse(int code, const char* why);

    std::FILE* file_ = nullptr;
    PcmFormat format_{};
    std::uint64_t dataOffset_ = 0;
    std::uint32_t dataSize_ = 0;
    std::uint32_t position_ = 0;
    std::string reason_;
};

}  // namespace platform::sound
