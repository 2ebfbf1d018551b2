#include "frame/base/state_file_readers.h"

#include "frame/base/undefined_key.h"
#include "platform/crt/c_locale.h"
#include "platform/win/profile_file.h"

namespace {
// The raw value, or false when the key is missing.
bool readRaw(const char* file, const char* section, const char* key, char (&buffer)[kStateTextMax + 1]) {
    if (!file || !section || !key) return false;
    platform::win::getPrivateProfileString(section, key, kUndefinedKeyText, buffer, sizeof buffer, file);
    return !isUndefinedKeyText(buffer);
}
}  // namespace

std::string readStateFileText(const char* file, const char* section, const char* key, const char* defaultText) {
    char buffer[kStateTextMax + 1];
    if (!readRaw(file, section, key, buffer)) return defaultText ? defaultText : "";
    return buffer;
}

int readStateFileInt(const char* file, const char* section, const char* key, int defaultValue) {
    char buffer[kStateTextMax + 1];
    if (!readRaw(file, section, key, buffer)) return defaultValue;
    return platform::crt::scanIntPrefix(buffer).value_or(defaultValue);
}

double readStateFileDouble(const char* file, const char* section, const char* key, double defaultValue) {
    char buffer[kStateTextMax + 1];
    if (!readRaw(file, section, key, buffer)) return defaultValue;
    return platform::crt::scanDoublePrefix(buffer).value_or(defaultValue);
}
