#include "fm/cruise_wind_record.h"

#include <string>

#include "fm/state_file.h"
#include "frame/base/settings_store.h"
#include "platform/crt/c_locale.h"

namespace {
constexpr const char* kSection = "MCDU";

std::string slotKey(const char* prefix, int slot) { return platform::crt::format("%s.%d", prefix, slot); }
bool validSlot(int slot) { return slot >= 0 && slot <= 3; }
}  // namespace

const char* getCruiseWindRecordPath() {
    static char path[300];
    platform::crt::formatTo(path, sizeof path, "%s\\winds.rec", SettingsStore::getFmgcFolder());
    return path;
}

bool recordCruiseWind(int slot, RecordedWind wind, int cruiseAltitude) {
    if (!validSlot(slot)) return false;
    StateFileWriter file(getCruiseWindRecordPath());
    file.putInt(kSection, "CRZ", cruiseAltitude);
    file.putInt(kSection, slotKey("WindDirection", slot).c_str(), wind.direction);
    file.putInt(kSection, slotKey("WindVelocity", slot).c_str(), wind.speed);
    return file.commit();
}

int readRecordedWind(int slot, RecordedWind* out) {
    if (!out || !validSlot(slot)) return 0;
    const std::optional<StateFileReader> file = StateFileReader::open(getCruiseWindRecordPath());
    if (!file) return 0;
    const std::string direction = slotKey("WindDirection", slot);
    if (!file->has(kSection, direction.c_str())) return 0;
    out->direction = file->integer(kSection, direction.c_str(), 0);
    out->speed = file->integer(kSection, slotKey("WindVelocity", slot).c_str(), 0);
    return 1;
}

int readRecordedWindAltitude() {
    const std::optional<StateFileReader> file = StateFileReader::open(getCruiseWindRecordPath());
    return file ? file->integer(kSection, "CRZ", 0) : 0;
}
