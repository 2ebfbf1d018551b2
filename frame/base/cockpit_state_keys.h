#pragma once
// The cockpit snapshot's keys in the "T610_DATA" section of the settings file,
// shared by its save (in the wiring) and its readers (in the base).
#include <string>

#include "frame/base/settings_store.h"
#include "platform/crt/c_locale.h"

namespace cockpit_state {

constexpr const char* kSection = "T610_DATA";

inline bool putReal(const char* key, const char* format, double value) {
    return SettingsStore::writeReal(kSection, key, format, value);
}
// The snapshot's keys go into one batch, written at once (SettingsStore::commitBatch).
inline void putInt(platform::win::ProfileFileBatch& batch, const char* key, int value) {
    batch.write(kSection, key, platform::crt::format("%d", value).c_str());
}
inline void putReal(platform::win::ProfileFileBatch& batch, const char* key, const char* format, double value) {
    char text[64];
    platform::crt::formatTo(text, sizeof text, format, value);
    batch.write(kSection, key, text);
}
inline bool getInt(const char* key, int* out) { return SettingsStore::readInt(kSection, key, out) != 0; }
inline int getIntOr(const char* key, int defaultValue) { return SettingsStore::readIntOr(kSection, key, defaultValue); }
inline double getRealOr(const char* key, double defaultValue) {
    double value = defaultValue;
    SettingsStore::readReal(kSection, key, &value);
    return value;
}
// A switch or button of `positions` positions (0 .. positions - 1): another
// value in the file reads as missing, as the same switch's panel variable does.
inline bool getPosition(const char* key, int positions, int* out) {
    return SettingsStore::readIntWithin(kSection, key, 0, positions - 1, out) != 0;
}
inline int getPositionOr(const char* key, int positions, int defaultValue) {
    return SettingsStore::readIntWithinOr(kSection, key, 0, positions - 1, defaultValue);
}
constexpr int kButton = 2;   // off and on
inline std::string engineKey(const char* prefix, int engine) { return platform::crt::format("%s%d", prefix, engine); }

}  // namespace cockpit_state
