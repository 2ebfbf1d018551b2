#pragma once
// Reads the keys of one display section from the deciphered layout text
// through the shared layout readers: a value is read cut to 98 characters, a key that
// is absent or reads "<UNDEFINDED>" is missing and gives the default, a
// number that does not parse (or is not finite) reads as 0.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "display/profile_readers.h"
#include "platform/win/profile_source.h"

class DisplayKeyReader {
public:
    static constexpr std::size_t kValueCapacity = 99;

    DisplayKeyReader(std::string_view profileText, std::string section);

    const std::string& section() const { return section_; }

    // The raw value, none when the key is missing.
    std::optional<std::string> value(const char* key) const;
    bool has(const char* key) const { return value(key).has_value(); }

    int readInt(const char* key, int defaultValue) const;
    // The value's first byte (0 for an empty value); the default's low byte when missing.
    char readChar(const char* key, int defaultValue) const;
    double readDouble(const char* key, double defaultValue) const;
    float readFloat(const char* key, float defaultValue) const;
    // "YES", "TRUE", "1", "ON" and "NO", "FALSE", "0", "OFF" in any letter
    // case; any other text gives the default.
    int readBool(const char* key, int defaultValue) const;
    // Index of the value among names, in any letter case; the default otherwise.
    int readEnum(const char* key, std::initializer_list<const char*> names, int defaultValue) const;
    int readEnum(const char* key, std::span<const char* const> names, int defaultValue) const;
    // Numbers separated by "-" into values, at most capacity of them; returns
    // how many were stored. A missing key sets all capacity values to 0 and gives 0.
    int readNumberList(const char* key, double* values, int capacity) const;
    // A colour by name or "red,green,blue" (red in the low byte); the default when missing.
    std::uint32_t readColor(const char* key, std::uint32_t defaultValue) const;
    // As readColor, with the transparency flag: set only by "TRANSPARENT",
    // cleared by any other value; a missing key leaves the default (value or
    // text) to decide it.
    std::uint32_t readColor(const char* key, std::uint32_t defaultValue, int* transparent) const;
    std::uint32_t readColor(const char* key, const char* defaultText, int* transparent) const;
    // An index into the first count names only (a word beyond them gives the default).
    int readEnumFirst(const char* key, std::span<const char* const> names, int count, int defaultValue) const;
    int readAnchor(const char* key, int defaultCode) const;
    LayoutPoint readPoint(const char* key, const char* defaultText) const;
    LayoutBox readBox(const char* key, const char* defaultText) const;
    // Wide display text ("_" a blank) cut to maxLength characters.
    std::u16string readText(const char* key, std::u16string_view defaultText, std::size_t maxLength) const;

private:
    platform::win::ProfileMemorySource source_;
    std::string section_;
};
