/*
 * Answers typed questions about the keys of one section. Most methods add source_ and the section
 * name, both set at construction, to the caller's key and default, and leave parsing to the
 * matching shared reader. value() fetches the raw text itself, and the colour read with a numeric
 * default and a flag builds on it, since it has to tell a missing key from a present one. The
 * reading methods are const and can be called in any order.
 */
#include "display/display_key_reader.h"

#include <span>

#include "display/profile_readers.h"
#include "frame/base/undefined_key.h"

DisplayKeyReader::DisplayKeyReader(std::string_view profileText, std::string section)
    : source_(profileText), section_(std::move(section)) {}

std::optional<std::string> DisplayKeyReader::value(const char* key) const {
    char buffer[kValueCapacity] = {};
    // The marker text goes in as the default, so an absent key and a key that literally holds the
    // marker end in the same test below.
    source_.getString(section_.c_str(), key, kUndefinedKeyText, buffer, sizeof buffer);
    if (isUndefinedKeyText(buffer)) return std::nullopt;
    return std::string(buffer);
}

// The section's keys go through the shared layout readers.
int DisplayKeyReader::readInt(const char* key, int defaultValue) const {
    return ReadInt(source_, section_.c_str(), key, defaultValue);
}

char DisplayKeyReader::readChar(const char* key, int defaultValue) const {
    return ReadChar(source_, section_.c_str(), key, defaultValue);
}

double DisplayKeyReader::readDouble(const char* key, double defaultValue) const {
    return ReadDouble(source_, section_.c_str(), key, defaultValue);
}

float DisplayKeyReader::readFloat(const char* key, float defaultValue) const {
    return ReadFloat(source_, section_.c_str(), key, defaultValue);
}

int DisplayKeyReader::readBool(const char* key, int defaultValue) const {
    return ReadBool(source_, section_.c_str(), key, defaultValue);
}

int DisplayKeyReader::readEnum(const char* key, std::initializer_list<const char*> names, int defaultValue) const {
    // The explicit span selects the other overload; passing names itself would call this one again
    // without end. The span only borrows the list's array, which lasts until the caller's full
    // expression ends.
    return readEnum(key, std::span<const char* const>(names.begin(), names.size()), defaultValue);
}

int DisplayKeyReader::readEnum(const char* key, std::span<const char* const> names, int defaultValue) const {
    return ReadEnum(source_, section_.c_str(), key, static_cast<int>(names.size()), names, defaultValue);
}

int DisplayKeyReader::readNumberList(const char* key, double* values, int capacity) const {
    return ReadNumberList(source_, section_.c_str(), key, values, capacity);
}

std::uint32_t DisplayKeyReader::readColor(const char* key, std::uint32_t defaultValue) const {
    return ReadColorValue(source_, section_.c_str(), key, defaultValue);
}

std::uint32_t DisplayKeyReader::readColor(const char* key, std::uint32_t defaultValue, int* transparent) const {
    // Cleared before the lookup, so a missing key returns the numeric default with the flag at 0
    // rather than whatever the caller's variable held. A null pointer skips the write.
    if (transparent) *transparent = 0;
    std::optional<std::string> text = value(key);
    if (!text) return defaultValue;
    return ParseColor(text->c_str(), transparent);
}

std::uint32_t DisplayKeyReader::readColor(const char* key, const char* defaultText, int* transparent) const {
    return ReadColor(source_, section_.c_str(), key, defaultText, transparent);
}

int DisplayKeyReader::readEnumFirst(const char* key, std::span<const char* const> names, int count,
                                    int defaultValue) const {
    // Unlike readEnum, the count comes from the caller instead of names.size(), so one table can
    // serve displays that accept only its leading words.
    return ReadEnum(source_, section_.c_str(), key, count, names, defaultValue);
}

int DisplayKeyReader::readAnchor(const char* key, int defaultCode) const {
    return ReadAnchor(source_, section_.c_str(), key, defaultCode);
}

LayoutPoint DisplayKeyReader::readPoint(const char* key, const char* defaultText) const {
    return ReadPoint(source_, section_.c_str(), key, defaultText);
}

LayoutBox DisplayKeyReader::readBox(const char* key, const char* defaultText) const {
    return ReadBox(source_, section_.c_str(), key, defaultText);
}

std::u16string DisplayKeyReader::readText(const char* key, std::u16string_view defaultText,
                                          std::size_t maxLength) const {
    std::u16string text = ReadWideText(source_, section_.c_str(), key, defaultText);
    // The cut applies to whatever the reader returned and counts UTF-16 units; shorter text is not
    // padded.
    if (text.size() > maxLength) text.resize(maxLength);
    return text;
}
