#pragma once
// The settings file "Lumavesta\Veltra\Prefs.cfg": typed readers and writers
// over it (read and written on every access, as the host's profile functions
// do), the "Common" options with their defaults, the start-up settings, the
// FMGC file paths and the cockpit-state save.
#include <optional>
#include <string>

#include "platform/win/files.h"
#include "platform/win/profile_file_batch.h"

class SettingsStore {
public:
    // How long the module's writes wait for another simulator that holds a
    // folder's write lock: a frame only a few milliseconds (its save then
    // fails and is tried again later), the module's load and its close two
    // seconds, after which they go on without that write.
    static constexpr platform::win::LockWait kFrameLockWait{3};
    static constexpr platform::win::LockWait kLoadLockWait{2000};

    static constexpr const char* kSettingsPath = "Lumavesta\\Veltra\\Prefs.cfg";
    static constexpr const char* kCommon = "Common";

    // 1 and the value when the key is present and holds a number; 0 and out
    // untouched when it is missing or its value does not parse.
    static int readInt(const char* section, const char* key, int* out);
    static int readReal(const char* section, const char* key, double* out);
    static int readIntOr(const char* section, const char* key, int defaultValue);
    // The same for values with limits (a switch's positions, a height, a
    // factor): a value outside [low, high] reads as missing, so the reader
    // keeps its own default.
    static int readIntWithin(const char* section, const char* key, int low, int high, int* out);
    static int readRealWithin(const char* section, const char* key, double low, double high, double* out);
    static int readIntWithinOr(const char* section, const char* key, int low, int high, int defaultValue);
    // The text of a key, or none when it is missing (at most 48 characters).
    static bool readText(const char* section, const char* key, std::string* out);
    // Writers; a missing settings file is first created with the "Common" defaults.
    static bool writeInt(const char* section, const char* key, int value);
    static bool writeReal(const char* section, const char* key, const char* format, double value);
    static bool writeText(const char* section, const char* key, const char* text);
    // Many keys in one replacement of the file (the cockpit snapshot); a write
    // that fails is traced at every trace level with what it held, as a
    // failed single write is.
    static platform::win::ProfileFileBatch batch() { return platform::win::ProfileFileBatch(kSettingsPath); }
    static bool commitBatch(platform::win::ProfileFileBatch& batch, const char* what);

    // The "Common" options, each with its default.
    static int readModifier();
    static int readLocker();
    static int readPanelVolume();
    static int readIrsAlignmentTime();
    static int readUserExperience();
    static int readUnitSystem();
    static int readPushbackType();
    static int readAutoPause();
    static int readFsuipcUsage();
    static int readFmgcSaveMode();
    static int readDebugLevel();
    static int readCpFlightComPort();
    static int readMcduPortNumber();
    // Writes an option when it is a value the option takes (a flag is kept
    // as 0 or 1); another is refused and traced and the file keeps its value.
    static bool writeCommon(const char* key, int value);
    // The value as the option keeps it, or none (traced) when the option
    // cannot take it: the option exports apply only what this accepts.
    static std::optional<int> acceptCommonValue(const char* key, int value);

    struct McduKeySettings {
        int modifier;
        int locker;
    };
    static McduKeySettings readMcduKeySettings();
    static bool writeMcduKeySettings(int modifier, int locker);

    // FMGC files, relative to the host's folder.
    static const char* getFmgcFolder();
    static const char* getFmgcConfigPath();
    static std::string getFmgcLoadPath();

    // Set by the FMGC's update; the cockpit-state save writes only while it is set.
    static void setSaveEnabled(bool enabled);
    static bool isSaveEnabled();

    // Removes what writes killed in an earlier run left beside the settings
    // file and the FMGC files (their temporaries); run at each start.
    // False when a folder's lock could not be had within the thread's wait.
    static bool removeLeftoverWrites();
    // Applies the start-up options to the freshly created main objects.
    static void loadStartupSettings();
    // Saves the cockpit snapshot into "T610_DATA": fcuOnly 1 keeps to the FCU
    // groups (the MCDU's save), 0 writes every group. Nothing is written in a
    // module load whose FMGC never enabled saving.
    // False when a part of it could not be written (each failure is traced).
    static bool saveCockpitState(int fcuOnly);
    // At the start of a load, before any owner reads its keys: a save cut
    // short after its FMGC data file was written gets its settings-file part
    // from the copy that file holds.
    static void completeCutShortSave();
    // The path the state-file writers are given, fixed at the first save of a load.
    static const char* stateFilePath();

    // The snapshot's readers, one per owner. "Only if present" values leave
    // the out value as it was and say whether the key was there.
    static void writeAircraftHeight(double metres);
    struct EfisPanelState {
        int airport, constraint, ndb, vord, waypoint, mode, range, navLeft, navRight;
    };
    // Positions of the EFIS selectors; a value from outside beyond them is refused.
    static constexpr int kEfisModePositions = 5;
    static constexpr int kEfisRangePositions = 6;
    static constexpr int kEfisNavPositions = 3;
    static void readEfisPanelState(EfisPanelState* state);   // each field only if present
    static void readBaroState(int* format, int* standard);  // each only if present
    static bool readIlsSwitch(int* on);
    static int readFadecMode(int engine);       // default 1
    static double readFadecTla(int engine);     // default 0.0
    static int readFcuAutopilot();              // default 0
    static void readFcuSpeedState(int* speedMode, int* managedSpeed, int* autothrust);
    static bool readFcuVerticalState(int* mode, int* armedMode, int* expedite, int* verticalSpeed);
    static bool readFcuLateralState(int* mode, int* armedMode, int* managedHeading);
    static bool readFcuSpeedDisplay(int* mach);
    static bool readPerformanceSettings(int* costIndex, double* perfFactor);
    static int readApuAvailable();     // default 0
    static int readApuGenerator();     // default 1
    static int readApuBleed();         // default 0
    static double readPfdBrightness(); // default -1.0: the time-of-day brightness
    static double readNdBrightness();  // default 1.0
    static double readEwdBrightness();
    static double readSdBrightness();
    // The overhead's switches into the warning engine and the aircraft state, in their order.
    static void readOverheadState();
};
