#pragma once
// WAV fixtures of the sound tests, built byte by byte so that broken ones can be made too.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/temp_folder.h"

namespace sound_test {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline Bytes chunk(const char (&id)[5], const Bytes& body, bool pad = true) {
    Bytes b(id, id + 4);
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && (body.size() & 1)) b.push_back(0);
    return b;
}

inline Bytes formatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes b;
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    return b;
}

inline Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// 16-bit samples as little-endian bytes.
inline Bytes samples16(const std::vector<std::int16_t>& values) {
    Bytes b;
    for (std::int16_t v : values) put16(b, static_cast<std::uint16_t>(v));
    return b;
}

// A plain PCM file of 16-bit samples.
inline Bytes pcmWav(std::uint16_t channels, std::uint32_t rate, const std::vector<std::int16_t>& values) {
    return riff({chunk("fmt ", formatBody(1, channels, rate, 16)), chunk("data", samples16(values))});
}

// A mono 16-bit tone of constant level: every sample reads the same, so the mixed result is easy to predict.
inline Bytes constantWav(std::uint32_t rate, std::size_t frames, std::int16_t level) {
    return pcmWav(1, rate, std::vector<std::int16_t>(frames, level));
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using veltra_test::TempFolder;

}  // namespace sound_test
