#include "display/display_key_reader.h"

#include <span>

#include "display/profile_readers.h"
#include "frame/base/undefined_key.h"

DisplayKeyReader::DisplayKeyReader(std::string_view profileText, std::string section)
    : source_(profileText), section_(std::move(section)) {}

std::optional<std::string> DisplayKeyReader::value(const char* key) const {
    char buffer[kValueCapacity] = {};
    source_.getString(section_.c_str(), key, kUndefinedKeyText, buffer, sizeof buffer);
    if (isUndefinedKeyText(buffer)) return std::nullopt;
    return std::string(buffer);
}

// The section's keys go through the shared layout readers.
int DisplayKeyReader::readInt(const char* key, int defaultValue) const {
    return ReadInt(source_, section_.c_str(), key, defaultValue);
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
