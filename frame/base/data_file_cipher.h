#pragma once
// The data file's cipher: every byte XOR a repeating 30-byte key, a header
// byte in front of the profile text and an 8-bit checksum of the deciphered
// bytes at the end. The key only keeps the text from being read at a glance;
// it protects nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kDataFileKeyLength = 30;
// The key the project's data file is enciphered with: the build's
// VELTRA_DATA_FILE_KEY setting, shared with the tool that makes the file, and
// the default of the loader's "DataFileKey" setting (data_file_loader.h).
extern const char kDefaultDataFileKey[kDataFileKeyLength + 1];

// Why a deciphering failed.
enum class DecipherError { None, TooShort, Checksum, BadKey };

// Enciphers a profile text into a data file: header byte, text, checksum.
std::vector<std::uint8_t> encipherDataFile(std::string_view text, std::string_view key, std::uint8_t header = 0x54);

// Deciphers the bytes of a data file into its profile text (the bytes between
// the header and the checksum); nothing with the error on failure.
std::optional<std::string> decipherDataFile(const std::vector<std::uint8_t>& bytes, std::string_view key,
                                            DecipherError* error = nullptr);
