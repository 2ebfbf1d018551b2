/*
 * Stores the cruise winds as plain integers in one small state file and reads them back. A write
 * puts the cruise altitude and one slot's direction and speed into the file with a single commit.
 * Both readers open the file again on each call, so nothing is cached here, and they range-check
 * the values before handing them on.
 */
#include "fm/cruise_wind_record.h"

#include <string>

#include "fm/state_file.h"
#include "frame/base/settings_store.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"
#include "systems/performance_tables.h"

namespace {
constexpr const char* kSection = "MCDU";

// Slot 2 gives "WindDirection.2". Writer and reader both build their keys here, so they cannot
// drift apart.
std::string slotKey(const char* prefix, int slot) { return platform::crt::format("%s.%d", prefix, slot); }
bool validSlot(int slot) { return slot >= 0 && slot <= 3; }
constexpr int kMaxRecordedWindSpeed = 999;
}  // namespace

// The static buffer is refilled on each call and shared by all callers.
const char* getCruiseWindRecordPath() {
    static char path[300];
    platform::crt::formatTo(path, sizeof path, "%s\\winds.rec", SettingsStore::getFmgcFolder());
    return path;
}

bool recordCruiseWind(int slot, RecordedWind wind, int cruiseAltitude) {
    if (!validSlot(slot)) return false;
    StateFileWriter file(getCruiseWindRecordPath());
    // One altitude serves all slots, so it is the one passed with the latest record.
    file.putInt(kSection, "CRZ", cruiseAltitude);
    file.putInt(kSection, slotKey("WindDirection", slot).c_str(), wind.direction);
    file.putInt(kSection, slotKey("WindVelocity", slot).c_str(), wind.speed);
    return file.commit();
}

// A recorded wind the WIND page could not have taken (a direction beyond
// 0-359, a speed beyond the three digits it shows) reads as none recorded.
int readRecordedWind(int slot, RecordedWind* out) {
    if (!out || !validSlot(slot)) return 0;
    const std::optional<StateFileReader> file = StateFileReader::open(getCruiseWindRecordPath());
    if (!file) return 0;
    const std::string direction = slotKey("WindDirection", slot);
    // Direction 0 is a valid wind, so presence is decided by the key and not by the default.
    if (!file->has(kSection, direction.c_str())) return 0;
    const RecordedWind wind{file->integer(kSection, direction.c_str(), 0),
                            file->integer(kSection, slotKey("WindVelocity", slot).c_str(), 0)};
    if (wind.direction < 0 || wind.direction > 359 || wind.speed < 0 || wind.speed > kMaxRecordedWindSpeed) {
        platform::crt::traceMessage("[RESTORE] recorded wind %d: %d/%d refused", slot, wind.direction, wind.speed);
        return 0;
    }
    *out = wind;
    return 1;
}

// A level above the aircraft's ceiling (or below the ground) reads as none recorded.
int readRecordedWindAltitude() {
    const std::optional<StateFileReader> file = StateFileReader::open(getCruiseWindRecordPath());
    const int feet = file ? file->integer(kSection, "CRZ", 0) : 0;
    if (feet == 0) return 0;
    // With a ceiling of flight level 390, up to 39000 ft is accepted.
    if (feet < 1 || feet > getCeilingFlightLevel() * 100) {
        platform::crt::traceMessage("[RESTORE] recorded cruise level %d refused", feet);
        return 0;
    }
    return feet;
}
