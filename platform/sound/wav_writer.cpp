/*
 * Writes 16-bit samples to a WAV file behind a 44-byte header that is rewritten in place as the
 * data grows. open writes the header with a data size of zero, append adds samples and then
 * rewrites it, and close does so a last time. dataBytes_ links these steps: it counts what was
 * really written, and the header takes both of its sizes from it.
 */
#include "platform/sound/wav_writer.h"

#include <algorithm>

namespace platform::sound {

namespace {

void put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const std::string& path, std::uint16_t channels, std::uint32_t samplesPerSecond) {
    // An open file is finished even when the new arguments are then refused.
    close();
    if (channels < 1 || channels > 2 || samplesPerSecond < kMinSampleRate || samplesPerSecond > kMaxSampleRate) {
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    format_ = PcmFormat::pcm(channels, samplesPerSecond, 16);
    dataBytes_ = 0;
    if (!writeHeader()) {
        close();
        return false;
    }
    return true;
}

bool WavWriter::writeHeader() {
    std::uint8_t h[44];
    std::copy_n("RIFF", 4, h);
    // The RIFF size leaves out its own first 8 bytes, so an empty file says 44 - 8 = 36.
    put32(h + 4, 36 + dataBytes_);
    std::copy_n("WAVEfmt ", 8, h + 8);
    put32(h + 16, 16);
    put16(h + 20, format_.formatTag);
    put16(h + 22, format_.channels);
    put32(h + 24, format_.samplesPerSecond);
    put32(h + 28, format_.averageBytesPerSecond);
    put16(h + 32, format_.blockAlign);
    put16(h + 34, format_.bitsPerSample);
    std::copy_n("data", 4, h + 36);
    put32(h + 40, dataBytes_);
    if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
    if (std::fwrite(h, 1, sizeof h, file_) != sizeof h) return false;
    // Back to the end, so the next append goes behind the existing samples and not over them.
    return std::fseek(file_, 0, SEEK_END) == 0;
}

bool WavWriter::append(const std::int16_t* samples, std::size_t count) {
    if (!file_ || !samples) return false;
    // Whole frames only, and never past what the 32-bit sizes can describe.
    count -= count % format_.channels;
    // The space left is rounded down to whole frames. With 4-byte frames and no data yet,
    // 4294967259 bytes become 4294967256.
    const std::uint64_t room = (kMaxDataBytes - dataBytes_) / format_.blockAlign * format_.blockAlign;
    bool fits = true;
    if (static_cast<std::uint64_t>(count) * 2 > room) {
        count = static_cast<std::size_t>(room / 2);
        fits = false;
    }
    if (count == 0) return fits;
    std::uint8_t bytes[4096];
    std::size_t done = 0;
    while (done < count) {
        const std::size_t n = std::min(count - done, sizeof bytes / 2);
        for (std::size_t i = 0; i < n; ++i) put16(bytes + 2 * i, static_cast<std::uint16_t>(samples[done + i]));
        const std::size_t written = std::fwrite(bytes, 2, n, file_);
        dataBytes_ += static_cast<std::uint32_t>(written * 2);
        if (written != n) {
            // The header still has to cover the samples that did get written before the failure.
            writeHeader();
            return false;
        }
        done += n;
    }
    return writeHeader() && fits;
}

void WavWriter::close() {
    if (file_) {
        writeHeader();
        std::fclose(file_);
    }
    file_ = nullptr;
}

}  // namespace platform::sound
