/*
 * Reads text, integers and reals from a profile file by path, giving the caller's default when the
 * key is missing. Numbers pass startsWithNumber before they are parsed, so text that does not
 * begin like a number never reaches the parser.
 */
#include "frame/state_file_readers.h"

#include <cmath>

#include "frame/undefined_key.h"
#include "platform/crt/c_locale.h"
#include "platform/win/profile_file.h"

namespace {
// The raw value, or false when the key is missing.
bool readRaw(const char* file, const char* section, const char* key, char (&buffer)[kStateTextMax + 1]) {
    if (!file || !section || !key) return false;
    platform::win::getPrivateProfileString(section, key, kUndefinedKeyText, buffer, sizeof buffer, file);
    // The marker passed as the read's default comes back only when the key is absent.
    return !isUndefinedKeyText(buffer);
}

// True when the text starts (after blanks) the way a decimal number does.
bool startsWithNumber(const char* p, bool allowPoint) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '+' || *p == '-') ++p;
    if (allowPoint && *p == '.') ++p;
    // A digit must follow the optional sign and point: "-5" passes, a lone "-" does not, and ".5"
    // passes only for reals.
    return *p >= '0' && *p <= '9';
}
}  // namespace

std::string readStateFileText(const char* file, const char* section, const char* key, const char* defaultText) {
    char buffer[kStateTextMax + 1];
    if (!readRaw(file, section, key, buffer)) return defaultText ? defaultText : "";
    return buffer;
}

int readStateFileInt(const char* file, const char* section, const char* key, int defaultValue) {
    char buffer[kStateTextMax + 1];
    if (!readRaw(file, section, key, buffer) || !startsWithNumber(buffer, false)) return defaultValue;
    // Only the start was checked, so trailing text does not bring back the default.
    return platform::crt::parseIntPrefix(buffer);
}

double readStateFileDouble(const char* file, const char* section, const char* key, double defaultValue) {
    char buffer[kStateTextMax + 1];
    if (!readRaw(file, section, key, buffer) || !startsWithNumber(buffer, true)) return defaultValue;
    const double value = platform::crt::parseDoublePrefix(buffer);
    // "inf" and "nan" already failed the digit test; this catches a parsed result that is not
    // finite.
    return std::isfinite(value) ? value : defaultValue;
}
