/*
 * Parses a WAV file's chunks once on open, then hands out its sample data piece by piece. open
 * walks the chunks until it has both a format and a data chunk, noting only where the data lies;
 * the samples stay on disk until read asks for them. A refused file ends up closed, with its
 * reason kept, so the format and sizes mean something only after open returned kSoundOk. read and
 * reset share position_, which counts from the start of the data, not of the file.
 */
#include "platform/sound/wav_file.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/sound/sound_result.h"

namespace platform::sound {

namespace {

constexpr std::uint32_t kChunkHeaderBytes = 8;
constexpr std::uint32_t kRiffHeaderBytes = 12;
constexpr std::uint32_t kPcmFormatBytes = 16;
constexpr std::uint32_t kFormatWithExtraBytes = 18;
// Real files carry a handful of chunks; a file of endless tiny chunks is refused rather than walked.
constexpr int kMaxChunks = 256;

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned 32 bits before its shift, since a top byte of 0x80 or more
// shifted by 24 would not fit a signed int.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The offset is checked before the cast because fseek takes a long, which has only 32 bits on some
// platforms. A short read counts as a failure, so no caller parses a partly filled buffer.
bool readAt(std::FILE* f, std::uint64_t offset, void* out, std::size_t size) {
    if (offset > static_cast<std::uint64_t>(LONG_MAX)) return false;
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, size, f) == size;
}

}  // namespace

WavFile::~WavFile() { close(); }

void WavFile::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    format_ = PcmFormat{};
    dataOffset_ = dataSize_ = position_ = 0;
}

// Closing first leaves no open stream and no half-parsed format behind. close does not touch
// reason_, and open clears it at the start of the next attempt.
int WavFile::refuse(int code, const char* why) {
    close();
    reason_ = why;
    return code;
}

int WavFile::open(const std::string& path) {
    close();
    reason_.clear();
    std::error_code ec;
    // A folder or a device opens as a stream too; only a plain file can be a sound.
    if (!std::filesystem::is_regular_file(path, ec)) return refuse(kSoundFileMissing, "no such file");
    const std::uintmax_t length = std::filesystem::file_size(path, ec);
    if (ec) return refuse(kSoundFileMissing, "file size unknown");
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return refuse(kSoundFileMissing, "cannot open");
    // Unbuffered: every read sees the file as it is now, and the reads are few.
    std::setvbuf(file_, nullptr, _IONBF, 0);

    std::uint8_t header[kRiffHeaderBytes];
    if (length < kRiffHeaderBytes || !readAt(file_, 0, header, sizeof header)) {
        return refuse(kSoundFileCorrupt, "shorter than a RIFF header");
    }
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        return refuse(kSoundFileCorrupt, "not a RIFF WAVE file");
    }
    // The RIFF size counts from byte 8; it may not claim more than the file holds.
    const std::uint64_t riffEnd = static_cast<std::uint64_t>(le32(header + 4)) + kChunkHeaderBytes;
    if (riffEnd > length) return refuse(kSoundFileCorrupt, "RIFF chunk runs past the end of the file");

    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t pos = kRiffHeaderBytes;
    int chunks = 0;
    // The two chunks may come in either order, and other chunks are stepped over. Positions are
    // 64-bit, so adding a 32-bit size cannot wrap. A 5-byte body at 20 ends at 25, and its pad
    // byte puts the next header at 26.
    while (!(haveFormat && haveData) && pos + kChunkHeaderBytes <= riffEnd) {
        if (++chunks > kMaxChunks) return refuse(kSoundFileCorrupt, "too many chunks");
        std::uint8_t chunk[kChunkHeaderBytes];
        if (!readAt(file_, pos, chunk, sizeof chunk)) return refuse(kSoundFileCorrupt, "unreadable chunk header");
        const std::uint32_t size = le32(chunk + 4);
        const std::uint64_t body = pos + kChunkHeaderBytes;
        // The loop condition keeps body at or below riffEnd, so this subtraction cannot wrap.
        if (size > riffEnd - body) return refuse(kSoundFileCorrupt, "chunk runs past the end of the file");

        if (!haveFormat && std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < kPcmFormatBytes) return refuse(kSoundFileCorrupt, "format chunk shorter than 16 bytes");
            std::uint8_t fmt[kFormatWithExtraBytes] = {};
            // A 16-byte chunk has no extra-size field, so reading 18 bytes would take in the start
            // of the next chunk.
            const std::size_t wanted = size >= kFormatWithExtraBytes ? kFormatWithExtraBytes : kPcmFormatBytes;
            if (!readAt(file_, body, fmt, wanted)) return refuse(kSoundFileCorrupt, "unreadable format chunk");
            format_.formatTag = le16(fmt);
            format_.channels = le16(fmt + 2);
            format_.samplesPerSecond = le32(fmt + 4);
            format_.averageBytesPerSecond = le32(fmt + 8);
            format_.blockAlign = le16(fmt + 12);
            format_.bitsPerSample = le16(fmt + 14);
            if (format_.formatTag != kFormatTagPcm) {
                // Any other format carries the count of its extra bytes, which must fit the chunk.
                if (size < kFormatWithExtraBytes) return refuse(kSoundFileCorrupt, "format chunk lacks its extra size");
                if (le16(fmt + 16) > size - kFormatWithExtraBytes) {
                    return refuse(kSoundFileCorrupt, "format extra bytes run past the chunk");
                }
            }
            haveFormat = true;
        } else if (!haveData && std::memcmp(chunk, "data", 4) == 0) {
            if (size == 0) return refuse(kSoundFileCorrupt, "empty data chunk");
            if (size > kMaxDataBytes) return refuse(kSoundFileTooLarge, "data chunk larger than a sound may be");
            dataOffset_ = body;
            dataSize_ = size;
            haveData = true;
        }
        // Chunks are padded to an even length.
        pos = body + size + (size & 1u);
    }
    if (!haveFormat) return refuse(kSoundFileCorrupt, "no format chunk");
    if (!haveData) return refuse(kSoundFileCorrupt, "no data chunk");
    reset();
    return kSoundOk;
}

std::uint32_t WavFile::read(void* destination, std::uint32_t size) {
    if (!file_ || !destination) return 0;
    // position_ never passes dataSize_, because each read is cut to what is left. With 900 of 1000
    // bytes read, a request for 400 becomes 100, and the one after it returns 0.
    const std::uint32_t left = dataSize_ - position_;
    if (size > left) size = left;
    if (size == 0) return 0;
    if (dataOffset_ + position_ > static_cast<std::uint64_t>(LONG_MAX)) return 0;
    // Every read seeks for itself, which is why reset only has to zero position_.
    if (std::fseek(file_, static_cast<long>(dataOffset_ + position_), SEEK_SET) != 0) return 0;
    // The file may have shrunk since it was opened; only what was really read counts.
    const auto got = static_cast<std::uint32_t>(std::fread(destination, 1, size, file_));
    position_ += got;
    return got;
}

void WavFile::reset() { position_ = 0; }

}  // namespace platform::sound
