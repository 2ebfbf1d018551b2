// The cockpit snapshot's readers of single values, one per owner, each called
// at its owner's first run.
#include <climits>

#include "frame/base/cockpit_state_keys.h"
#include "frame/base/settings_store.h"

using namespace cockpit_state;

namespace {
constexpr int kHighestCostIndex = 999;   // the MCDU's limit (fm/fmgc_entry_limits.h)

constexpr double kPerfFactorLimit = 99.9;
}

// The one write among these readers. It goes through SettingsStore::writeReal by itself, not
// through the snapshot's batch, and "%f" keeps six decimals.
void SettingsStore::writeAircraftHeight(double metres) { putReal("AcftHeight", "%f", metres); }

// The result of each read is dropped, so the caller cannot tell from this call which keys were
// missing or out of range. s must point to a state, as its fields are addressed without a check.
void SettingsStore::readEfisPanelState(EfisPanelState* s) {
    getPosition("MCP_Airport", kButton, &s->airport);
    getPosition("MCP_Constraint", kButton, &s->constraint);
    getPosition("MCP_NDB", kButton, &s->ndb);
    getPosition("MCP_VORD", kButton, &s->vord);
    getPosition("MCP_Waypoint", kButton, &s->waypoint);
    // Mode, range and the two navigation selectors have more than the two positions of a button,
    // so each is bounded by its own position count: 0 to count - 1.
    getPosition("ND_Mode", kEfisModePositions, &s->mode);
    getPosition("ND_Range", kEfisRangePositions, &s->range);
    getPosition("MCP_NavLeft", kEfisNavPositions, &s->navLeft);
    getPosition("MCP_NavRight", kEfisNavPositions, &s->navRight);
}

// As with the EFIS panel, a missing key is not reported.
void SettingsStore::readBaroState(int* format, int* standard) {
    getPosition("BaroFormat", kButton, format);
    getPosition("BaroStandard", kButton, standard);
}

// The result tells whether the file held a usable position, 0 or 1; the position itself goes to
// on.
bool SettingsStore::readIlsSwitch(int* on) { return getPosition("ILS_Switch", kButton, on); }

// The engine number becomes part of the key: engine 1 reads "FADEC_Mode_1". A missing key gives
// mode 1, and a stored number is not held to a range here.
int SettingsStore::readFadecMode(int engine) { return getIntOr(engineKey("FADEC_Mode_", engine).c_str(), 1); }

// The key's temporary string lives until the whole expression ends, so its c_str() stays valid
// during the read.
double SettingsStore::readFadecTla(int engine) { return getRealOr(engineKey("FADEC_TLA_", engine).c_str(), 0.0); }

int SettingsStore::readFcuAutopilot() { return getIntOr("FCU_Autopilot", 0); }

// Three independent keys, read as plain integers without a range and without a report of those
// missing.
void SettingsStore::readFcuSpeedState(int* speedMode, int* managedSpeed, int* autothrust) {
    getInt("FCU_SpeedMode", speedMode);
    getInt("FCU_ManagedSpeed", managedSpeed);
    getInt("FCU_AutoThrust", autothrust);
}

// The result speaks for the vertical speed key alone; true does not mean that the two modes or the
// expedite state were in the file.
bool SettingsStore::readFcuVerticalState(int* mode, int* armedMode, int* expedite, int* verticalSpeed) {
    getInt("FCU_VerticalMode", mode);
    getInt("FCU_ArmedVerticalMode", armedMode);
    getInt("FCU_ExpediteMode", expedite);
    return getInt("FCU_VerticalSpeed", verticalSpeed);
}

// Here too the result covers only the last key, the managed heading.
bool SettingsStore::readFcuLateralState(int* mode, int* armedMode, int* managedHeading) {
    getInt("FCU_LateralMode", mode);
    getInt("FCU_ArmedLateralMode", armedMode);
    return getInt("FCU_ManagedHeading", managedHeading);
}

bool SettingsStore::readFcuSpeedDisplay(int* mach) { return getInt("FCU_SpeedDisplay", mach); }

bool SettingsStore::readPerformanceSettings(int* costIndex, double* perfFactor) {
    // As the MCDU takes them: a cost index of 0 to 999, a factor that its
    // "%.1f" field can show.
    readIntWithin(kSection, "CostIndex", 0, kHighestCostIndex, costIndex);
    // Only the factor's read decides the result. A cost index that is missing or outside 0 to 999
    // goes unreported, and a factor must lie within -99.9 to 99.9.
    return readRealWithin(kSection, "PerfFactor", -kPerfFactorLimit, kPerfFactorLimit, perfFactor) != 0;
}

int SettingsStore::readApuAvailable() { return getIntOr("APU_Available", 0); }
// A missing key reads as 1 here, while availability and bleed read as 0.
int SettingsStore::readApuGenerator() { return getIntOr("APU_Generator", 1); }
int SettingsStore::readApuBleed() { return getIntOr("APU_Bleed", 0); }
// A missing PFD key gives -1.0, unlike the other three displays, which start from 1.0.
double SettingsStore::readPfdBrightness() { return getRealOr("PFD_Brightness", -1.0); }
double SettingsStore::readNdBrightness() { return getRealOr("ND_Brightness", 1.0); }
double SettingsStore::readEwdBrightness() { return getRealOr("EWD_Brightness", 1.0); }
double SettingsStore::readSdBrightness() { return getRealOr("SD_Brightness", 1.0); }
