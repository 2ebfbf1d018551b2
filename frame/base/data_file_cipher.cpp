/*
 * Enciphers and deciphers with one running key index that goes on through header, text and
 * checksum. The checksum adds up the plain bytes modulo 256, so one direction sums before its XOR
 * and the other after it. A change to the byte order or the key step in one must be made in the
 * other.
 */
#include "frame/base/data_file_cipher.h"

// The key is a build setting; the build checks its length.
#ifndef VELTRA_DATA_FILE_KEY
#define VELTRA_DATA_FILE_KEY "Veltra T610 tuning data, v1.0."
#endif
const char kDefaultDataFileKey[kDataFileKeyLength + 1] = VELTRA_DATA_FILE_KEY;

namespace {
// An empty key would make the index step divide by zero, and a null byte in the key would leave
// the bytes it meets unchanged.
bool usableKey(std::string_view key) { return !key.empty() && key.find('\0') == std::string_view::npos; }
}  // namespace

std::vector<std::uint8_t> encipherDataFile(std::string_view text, std::string_view key, std::uint8_t header) {
    std::vector<std::uint8_t> bytes;
    if (!usableKey(key)) return bytes;
    bytes.reserve(text.size() + 2);
    bytes.push_back(header);
    bytes.insert(bytes.end(), text.begin(), text.end());
    std::uint8_t sum = 0;
    std::size_t k = 0;
    for (std::uint8_t& b : bytes) {
        sum = static_cast<std::uint8_t>(sum + b);
        b = static_cast<std::uint8_t>(b ^ static_cast<std::uint8_t>(key[k]));
        k = (k + 1) % key.size();
    }
    // The key index carries on from the loop: with a 30-byte key and 29 characters of text, header
    // and text use up the key and the checksum takes key[0].
    bytes.push_back(static_cast<std::uint8_t>(sum ^ static_cast<std::uint8_t>(key[k])));
    return bytes;
}

std::optional<std::string> decipherDataFile(const std::vector<std::uint8_t>& bytes, std::string_view key,
                                            DecipherError* error) {
    auto fail = [&](DecipherError why) {
        if (error) *error = why;
        return std::optional<std::string>();
    };
    if (!usableKey(key)) return fail(DecipherError::BadKey);
    // No room for the header byte and the checksum.
    if (bytes.size() < 2) return fail(DecipherError::TooShort);
    // Room for header and text; the last byte of the file is the checksum and is handled after the
    // loop.
    std::string plain(bytes.size() - 1, '\0');
    std::uint8_t sum = 0;
    std::size_t k = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        plain[i] = static_cast<char>(bytes[i] ^ static_cast<std::uint8_t>(key[k]));
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(plain[i]));
        k = (k + 1) % key.size();
    }
    std::uint8_t checksum = static_cast<std::uint8_t>(bytes.back() ^ static_cast<std::uint8_t>(key[k]));
    if (checksum != sum) return fail(DecipherError::Checksum);
    if (error) *error = DecipherError::None;
    // The header byte has counted in the sum and is dropped here.
    return plain.substr(1);
}
