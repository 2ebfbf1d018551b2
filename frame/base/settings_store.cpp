#include "frame/base/settings_store.h"

#include <cstring>

#include "frame/base/config_module.h"
#include "frame/base/module_load.h"
#include "frame/base/undefined_key.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"
#include "platform/win/files.h"
#include "platform/win/host_path.h"
#include "platform/win/profile_file.h"

namespace {

constexpr std::size_t kValueBuffer = 49;
constexpr const char* kFmgcFolder = "Lumavesta\\Veltra\\FMGC\\T610";
constexpr const char* kFlightSection = "FMGC";

struct CommonKey {
    const char* name;
    int defaultValue;
    int low, high;   // the values the option has; a flag is any number, kept as 0 or 1
    bool flag;
};
// The options the configuration program changes, with the values a new
// settings file gets and the values each can take: the key modifiers and
// lock keys of the keyboard, a volume in percent, an alignment time the IRS
// divides by, the user-experience levels, a serial port and a TCP port.
constexpr CommonKey kCommonKeys[] = {
    {"Modifier", 0, 0, 4, false},        {"Locker", 1, 0, 3, false},
    {"PanelVolume", 100, 0, 100, false}, {"IRSAlignmentTime", 60, 1, 3600, false},
    {"UserExperience", 1, 0, 2, false},  {"UnitSystem", 0, 0, 1, true},
    {"PushbackType", 1, 0, 9, false},    {"AutoPause", 1, 0, 1, true},
    {"FsuipcUsage", 0, 0, 1, true},      {"FMGCSaveMode", 1, 0, 1, true},
    {"DebugLevel", 0, 0, 9, false},      {"CPFlightCOMPort", 0, 0, 255, false},
    {"MCDUPortNumber", 0, 0, 65535, false},
};

const CommonKey* commonKey(const char* key) {
    for (const CommonKey& k : kCommonKeys) {
        if (key && std::strcmp(k.name, key) == 0) return &k;
    }
    return nullptr;
}

bool saveEnabled = false;
void resetLoad() { saveEnabled = false; }
const bool registered = registerModuleLoadReset(resetLoad);


// Reads with the missing-key marker as default; false when the marker came back.
bool readRaw(const char* section, const char* key, char (&buffer)[kValueBuffer]) {
    platform::win::getPrivateProfileString(section, key, kUndefinedKeyText, buffer, sizeof buffer,
                                           SettingsStore::kSettingsPath);
    return !isUndefinedKeyText(buffer);
}

// A first write to a missing settings file lays down every option's default
// (another process may have created it meanwhile: then it stays as it is).
void ensureSettingsFile() {
    if (platform::win::fileExists(SettingsStore::kSettingsPath)) return;
    std::string folder = SettingsStore::kSettingsPath;
    folder.resize(folder.rfind('\\'));
    platform::win::createFolders(folder.c_str());
    const bool made = platform::win::updateFileAtomically(
        SettingsStore::kSettingsPath, platform::win::kProfileFileLimit, [](std::string& text, bool exists) {
            if (exists) return true;
            text = "[Common]\r\n";
            for (const CommonKey& k : kCommonKeys) text += platform::crt::format("%s=%d\r\n", k.name, k.defaultValue);
            return true;
        });
    if (!made) platform::crt::noticeMessage("[SETTINGS] cannot create %s", SettingsStore::kSettingsPath);
}

// A value the option cannot take, as a hand or another program may have put
// it into the file, reads as the default.
int readCommon(const char* key) {
    const CommonKey* k = commonKey(key);
    if (!k) return 0;
    int value = k->defaultValue;
    if (!SettingsStore::readInt(SettingsStore::kCommon, key, &value)) return k->defaultValue;
    return SettingsStore::acceptCommonValue(key, value).value_or(k->defaultValue);
}

}  // namespace

int SettingsStore::readInt(const char* section, const char* key, int* out) {
    char buffer[kValueBuffer];
    if (!readRaw(section, key, buffer)) return 0;
    auto value = platform::crt::scanIntPrefix(buffer);
    if (!value) return 0;
    if (out) *out = *value;
    return 1;
}

int SettingsStore::readReal(const char* section, const char* key, double* out) {
    char buffer[kValueBuffer];
    if (!readRaw(section, key, buffer)) return 0;
    auto value = platform::crt::scanDoublePrefix(buffer);
    if (!value) return 0;
    if (out) *out = *value;
    return 1;
}

int SettingsStore::readIntOr(const char* section, const char* key, int defaultValue) {
    int value = defaultValue;
    readInt(section, key, &value);
    return value;
}

int SettingsStore::readIntWithin(const char* section, const char* key, int low, int high, int* out) {
    int value = 0;
    if (!readInt(section, key, &value) || value < low || value > high) return 0;
    if (out) *out = value;
    return 1;
}

int SettingsStore::readRealWithin(const char* section, const char* key, double low, double high, double* out) {
    double value = 0.0;
    if (!readReal(section, key, &value) || !(value >= low && value <= high)) return 0;
    if (out) *out = value;
    return 1;
}

int SettingsStore::readIntWithinOr(const char* section, const char* key, int low, int high, int defaultValue) {
    int value = defaultValue;
    readIntWithin(section, key, low, high, &value);
    return value;
}

bool SettingsStore::readText(const char* section, const char* key, std::string* out) {
    char buffer[kValueBuffer];
    if (!readRaw(section, key, buffer)) return false;
    if (out) *out = buffer;
    return true;
}

bool SettingsStore::writeText(const char* section, const char* key, const char* text) {
    ensureSettingsFile();
    if (platform::win::writePrivateProfileString(section, key, text, kSettingsPath)) return true;
    // A lost setting is seen in every run, whatever the trace level.
    platform::crt::noticeMessage("[SETTINGS] %s %s not written to %s", section ? section : "", key ? key : "",
                                 kSettingsPath);
    return false;
}

bool SettingsStore::commitBatch(platform::win::ProfileFileBatch& batch, const char* what) {
    ensureSettingsFile();
    if (batch.commit()) return true;
    platform::crt::noticeMessage("[SETTINGS] %s not written to %s%s", what, kSettingsPath,
                                 platform::win::FileWriteLock::lastTimedOut() ? " (its folder is held by another process)" : "");
    return false;
}

bool SettingsStore::writeInt(const char* section, const char* key, int value) {
    char text[16];
    platform::crt::formatTo(text, sizeof text, "%d", value);
    return writeText(section, key, text);
}

bool SettingsStore::writeReal(const char* section, const char* key, const char* format, double value) {
    char text[64];
    platform::crt::formatTo(text, sizeof text, format, value);
    return writeText(section, key, text);
}

int SettingsStore::readModifier() { return readCommon("Modifier"); }
int SettingsStore::readLocker() { return readCommon("Locker"); }
int SettingsStore::readPanelVolume() { return readCommon("PanelVolume"); }
int SettingsStore::readIrsAlignmentTime() { return readCommon("IRSAlignmentTime"); }
int SettingsStore::readUserExperience() { return readCommon("UserExperience"); }
int SettingsStore::readUnitSystem() { return readCommon("UnitSystem"); }
int SettingsStore::readPushbackType() { return readCommon("PushbackType"); }
int SettingsStore::readAutoPause() { return readCommon("AutoPause"); }
int SettingsStore::readFsuipcUsage() { return readCommon("FsuipcUsage"); }
int SettingsStore::readFmgcSaveMode() { return readCommon("FMGCSaveMode"); }
int SettingsStore::readDebugLevel() { return readCommon("DebugLevel"); }

// The two port numbers are plain integer reads with 0 for missing (and for
// a number no port has).
int SettingsStore::readCpFlightComPort() {
    const int port = platform::win::getPrivateProfileInt(kCommon, "CPFlightCOMPort", 0, kSettingsPath);
    return acceptCommonValue("CPFlightCOMPort", port).value_or(0);
}
int SettingsStore::readMcduPortNumber() {
    const int port = platform::win::getPrivateProfileInt(kCommon, "MCDUPortNumber", 0, kSettingsPath);
    return acceptCommonValue("MCDUPortNumber", port).value_or(0);
}

std::optional<int> SettingsStore::acceptCommonValue(const char* key, int value) {
    const CommonKey* k = commonKey(key);
    if (!k) return std::nullopt;
    if (k->flag) return value != 0 ? 1 : 0;
    if (value >= k->low && value <= k->high) return value;
    platform::crt::traceMessage("[SETTINGS] %s=%d refused: the option takes %d to %d", key, value, k->low, k->high);
    return std::nullopt;
}

// Only a value the option can take reaches the file.
bool SettingsStore::writeCommon(const char* key, int value) {
    const std::optional<int> accepted = acceptCommonValue(key, value);
    return accepted && writeInt(kCommon, key, *accepted);
}

SettingsStore::McduKeySettings SettingsStore::readMcduKeySettings() { return {readModifier(), readLocker()}; }

bool SettingsStore::writeMcduKeySettings(int modifier, int locker) {
    bool a = writeCommon("Modifier", modifier);
    bool b = writeCommon("Locker", locker);
    return a && b;
}

const char* SettingsStore::getFmgcFolder() { return kFmgcFolder; }

const char* SettingsStore::getFmgcConfigPath() {
    static char path[300];
    platform::crt::formatTo(path, sizeof path, "%s\\fmgc.cfg", kFmgcFolder);
    return path;
}

bool SettingsStore::removeLeftoverWrites() {
    bool free = true;
    const auto clear = [&](const char* folder, const char* pattern) {
        // Once one folder was held past the wait, the next is waited for only briefly.
        platform::win::LockWaitScope wait(free ? platform::win::threadLockWait() : kFrameLockWait);
        if (!platform::win::removeLeftoverReplacementsIn(folder, pattern)) {
            platform::crt::noticeMessage("[SETTINGS] %s is locked by another process; the load goes on and leaves "
                                         "what killed writes left there to a later start", folder);
            free = false;
        }
    };
    clear("Lumavesta\\Veltra", "Prefs.cfg");
    // The FMGC folder holds the module's files only: fmgc.cfg, winds.rec, the company routes.
    clear(kFmgcFolder, "*");
    return free;
}

void SettingsStore::setSaveEnabled(bool enabled) { saveEnabled = enabled; }
bool SettingsStore::isSaveEnabled() { return saveEnabled; }


std::string SettingsStore::getFmgcLoadPath() {
    std::string path = getFmgcConfigPath();
    const char* flight = configGetLoadedFlightName();
    // A file name only: a name with a folder in it ("..\\") is not followed.
    if (flight && *flight && !platform::win::isPlainFileName(std::string_view(flight, strnlen(flight, 259)))) {
        platform::crt::traceMessage("[SETTINGS] loaded flight \"%.259s\" is no file name; not read", flight);
        flight = nullptr;
    }
    if (flight && *flight) {
        // The name is a file of the saved-flights folder, when the configuration module names one.
        std::string flightFile;
        const char* folder = configGetFlightPath();
        if (folder && *folder) {
            flightFile.assign(folder, strnlen(folder, 259));
            if (flightFile.back() != '\\' && flightFile.back() != '/') flightFile += '\\';
        }
        flightFile.append(flight, strnlen(flight, 259));
        // The flight file carries FMGC data when its "FMGC" section has any key.
        char keys[4];
        std::size_t n = platform::win::getPrivateProfileString(kFlightSection, nullptr, "", keys, sizeof keys,
                                                               flightFile.c_str());
        if (n > 0) path = flightFile;
    }
    platform::crt::traceMessage("Loading FMGC data from...%s", path.c_str());
    return path;
}
