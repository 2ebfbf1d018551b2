/*
 * Reads typed values from a profile file, given either by path or as a source already in memory.
 * Each public function passes to a template, which picks the matching readRaw overload by the
 * file's type, so both kinds of source follow the same rules. readRaw fetches the text and tells
 * whether the key exists; the template then converts it or falls back to the caller's default.
 */
#include "frame/base/state_file_readers.h"

#include "frame/base/undefined_key.h"
#include "platform/crt/c_locale.h"
#include "platform/win/profile_file.h"
#include "platform/win/profile_source.h"

namespace {
// The raw value, or false when the key is missing.
bool readRaw(const char* file, const char* section, const char* key, char (&buffer)[kStateTextMax + 1]) {
    // A null name counts as a missing key, so the caller gets its default and the profile call is
    // not made.
    if (!file || !section || !key) return false;
    platform::win::getPrivateProfileString(section, key, kUndefinedKeyText, buffer, sizeof buffer, file);
    // The marker text was passed as the read's default, so finding it in the buffer means the key
    // is absent. A key present with an empty value is still a value.
    return !isUndefinedKeyText(buffer);
}
bool readRaw(const platform::win::ProfileSource& file, const char* section, const char* key,
             char (&buffer)[kStateTextMax + 1]) {
    if (!section || !key) return false;
    file.getString(section, key, kUndefinedKeyText, buffer, sizeof buffer);
    return !isUndefinedKeyText(buffer);
}

// File is deduced as const char* or ProfileSource, and that alone decides which readRaw runs.
template <typename File>
std::string readText(const File& file, const char* section, const char* key, const char* defaultText) {
    char buffer[kStateTextMax + 1];
    // A null default becomes an empty string, because a std::string must not be built from a null
    // pointer.
    if (!readRaw(file, section, key, buffer)) return defaultText ? defaultText : "";
    return buffer;
}
template <typename File>
int readInt(const File& file, const char* section, const char* key, int defaultValue) {
    char buffer[kStateTextMax + 1];
    if (!readRaw(file, section, key, buffer)) return defaultValue;
    // The whole text must be one number: "12" gives 12, while "12abc" gives the default.
    return platform::crt::scanWholeInt(buffer).value_or(defaultValue);
}
template <typename File>
double readDouble(const File& file, const char* section, const char* key, double defaultValue) {
    char buffer[kStateTextMax + 1];
    if (!readRaw(file, section, key, buffer)) return defaultValue;
    return platform::crt::scanWholeDouble(buffer).value_or(defaultValue);
}
}  // namespace

std::string readStateFileText(const char* file, const char* section, const char* key, const char* defaultText) {
    return readText(file, section, key, defaultText);
}
int readStateFileInt(const char* file, const char* section, const char* key, int defaultValue) {
    return readInt(file, section, key, defaultValue);
}
double readStateFileDouble(const char* file, const char* section, const char* key, double defaultValue) {
    return readDouble(file, section, key, defaultValue);
}
std::string readStateFileText(const platform::win::ProfileSource& file, const char* section, const char* key,
                              const char* defaultText) {
    return readText(file, section, key, defaultText);
}
int readStateFileInt(const platform::win::ProfileSource& file, const char* section, const char* key, int defaultValue) {
    return readInt(file, section, key, defaultValue);
}
double readStateFileDouble(const platform::win::ProfileSource& file, const char* section, const char* key,
                           double defaultValue) {
    return readDouble(file, section, key, defaultValue);
}
