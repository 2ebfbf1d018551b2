/*
 * Keeps the table that ties key commands to PC keys, and carries out each command by id on the
 * cockpit. The table starts from built-in rows, can be overlaid from the "Keys" section of a
 * settings file, and goes back to the built-in rows on a reset. A key press is matched against
 * modifier and scan code in row order, and the id found goes to the dispatcher, which other
 * callers also use directly. The dispatcher decodes blocks of consecutive ids by arithmetic and
 * the rest by a switch, then calls the hooks in the shared command targets. A few commands need a
 * number as well and do nothing without one.
 */
#include "frame/wiring/key_commands.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "fm/fmgc.h"
#include "frame/base/command_dispatch.h"
#include "frame/base/module_load.h"
#include "frame/base/pc_keyboard.h"
#include "frame/base/shared_data.h"
#include "frame/base/undefined_key.h"
#include "frame/wiring/command_targets.h"
#include "frame/wiring/flight_exports.h"
#include "frame/wiring/named_var_bridge.h"
#include "platform/crt/c_locale.h"
#include "platform/win/profile_file.h"

namespace {

// One built-in line of the table. The id selects the action in dispatchCommand, while the position
// in the array selects the settings keys, so reordering rows shifts users' saved bindings even
// though the ids stay the same.
struct Row {
    int id;
    const char* name;
    int modifier;
    // A keyboard scan code; 0 leaves the row unbound, because runKeyCommandForKey refuses code 0
    // before it searches.
    int key;
};

constexpr int kShiftCtrl = kModifierShiftCtrl;
constexpr int kCtrl = kModifierCtrl;

// In row order; the row number, not the id, names the row's settings keys.
constexpr Row kBuiltInRows[kKeyCommandRows] = {
    {0, "T.O CONFIG", kShiftCtrl, 20},
    {1, "Panel Flood Light", kShiftCtrl, 33},
    {2, "Reset Flight", kShiftCtrl, 19},
    {3, "[MCDU] INIT Key", kCtrl, 23},
    {4, "[MCDU] DIR Key", kCtrl, 32},
    {5, "[MCDU] PERF Key", kCtrl, 25},
    {6, "[MCDU] PROG Key", kCtrl, 24},
    {7, "[MCDU] DATA Key", kCtrl, 30},
    {8, "[MCDU] FPLN Key", kCtrl, 49},
    {9, "[MCDU] RAD NAV Key", kCtrl, 19},
    {10, "[MCDU] FUEL PRED Key", kCtrl, 22},
    {11, "[MCDU] MENU Key", kCtrl, 50},
    {12, "[MCDU] NEXT PAGE Key", kCtrl, 209},
    {13, "[MCDU] Up Arrow Key", kCtrl, 200},
    {14, "[MCDU] Down Arrow Key", kCtrl, 208},
    {45, "[BARO] Toggle Barometric Setting", kShiftCtrl, 48},
    {46, "[BARO] Set Barometric Unit to InHg", 0, 0},
    {47, "[BARO] Set Barometric Unit to hPa", 0, 0},
    {48, "[BARO] Set Barometric Standard Mode", 0, 0},
    {49, "[BARO] Set Barometric QNH Mode", 0, 0},
    {50, "[BARO] Increase Barometric Pressure", 0, 0},
    {51, "[BARO] Decrease Barometric Pressure", 0, 0},
    {25, "[FCU] Decrease Speed/Mach", kCtrl, 79},
    {24, "[FCU] Increase Speed/Mach", kCtrl, 80},
    {27, "[FCU] Decrease Speed/Mach Quickly", 0, 0},
    {26, "[FCU] Increase Speed/Mach Quickly", 0, 0},
    {29, "[FCU] Decrease Heading/Track", kCtrl, 75},
    {28, "[FCU] Increase Heading/Track", kCtrl, 76},
    {31, "[FCU] Decrease Heading/Track Quickly", 0, 0},
    {30, "[FCU] Increase Heading/Track Quickly", 0, 0},
    {33, "[FCU] Decrease Altitude", kCtrl, 71},
    {32, "[FCU] Increase Altitude", kCtrl, 72},
    {35, "[FCU] Decrease Altitude Quickly", 0, 0},
    {34, "[FCU] Increase Altitude Quickly", 0, 0},
    {37, "[FCU] Decrease V/S", kCtrl, 81},
    {36, "[FCU] Increase V/S", kCtrl, 77},
    {39, "[FCU] Decrease V/S Quickly", 0, 0},
    {38, "[FCU] Increase V/S Quickly", 0, 0},
    {40, "[FCU] Toggle AP1", 0, 0},
    {41, "[FCU] Toggle AP2", 0, 0},
    {42, "[FCU] Toggle EXPED", 0, 0},
    {43, "[FCU] Toggle LOC mode", 0, 0},
    {44, "[FCU] Toggle APPR mode", 0, 0},
    {52, "[FCU] Speed Selected (Pull speed knob)", kShiftCtrl, 63},
    {53, "[FCU] Speed Managed (Push speed knob)", kShiftCtrl, 64},
    {54, "[FCU] Heading Selected (Pull heading knob)", kShiftCtrl, 65},
    {55, "[FCU] Heading Managed (Push heading knob)", kShiftCtrl, 66},
    {56, "[FCU] Open Climb/Descent (Pull altitude knob)", kShiftCtrl, 67},
    {57, "[FCU] Managed Climb/Descent (Push altitude knob)", kShiftCtrl, 68},
    {58, "[FCU] V/S Mode (Pull V/S knob)", kShiftCtrl, 87},
    {59, "[FCU] Level Off (Push V/S knob)", kShiftCtrl, 88},
    {60, "[FCU] Speed/Mach display", 0, 0},
    {61, "[FCU] HDG-VS/TRK-FPA display", 0, 0},
    {62, "[FCU] Metric Alt display", 0, 0},
    {63, "[FCU] Altitude variation by 100 feet", 0, 0},
    {64, "[FCU] Altitude variation by 1000 feet", 0, 0},
    {65, "[EFIS] Show/Hide Airports on ND", 0, 0},
    {66, "[EFIS] Show/Hide NDB on ND", 0, 0},
    {67, "[EFIS] Show/Hide VOR/DME on ND", 0, 0},
    {68, "[EFIS] Show/Hide Waypoints on ND", 0, 0},
    {69, "[EFIS] Show/Hide Constraints on ND", 0, 0},
    {70, "[EFIS] Set NAV1 Switch to ADF mode", 0, 0},
    {71, "[EFIS] Set NAV1 Switch to OFF", 0, 0},
    {72, "[EFIS] Set NAV1 Switch to VOR mode", 0, 0},
    {73, "[EFIS] Set NAV2 Switch to ADF mode", 0, 0},
    {74, "[EFIS] Set NAV2 Switch to OFF", 0, 0},
    {75, "[EFIS] Set NAV2 Switch to VOR mode", 0, 0},
    {76, "[EFIS] Toggle ILS display", 0, 0},
    {77, "[ECAM] Engine Page (ENG)", 0, 0},
    {78, "[ECAM] Bleed Page (BLEED)", 0, 0},
    {79, "[ECAM] Pressure Page (PRESS)", 0, 0},
    {80, "[ECAM] AC Electricity Page (EL/AC)", 0, 0},
    {81, "[ECAM] DC Electricity Page (EL/DC)", 0, 0},
    {82, "[ECAM] Hydraulic Page (HYD)", 0, 0},
    {83, "[ECAM] Auxiliary Power Unit Page (APU)", 0, 0},
    {84, "[ECAM] Air Conditioning Page (COND)", 0, 0},
    {85, "[ECAM] Door Page (DOOR)", 0, 0},
    {86, "[ECAM] Wheel Page (WHEEL)", 0, 0},
    {87, "[ECAM] Flight Controls Page (F/CTL)", 0, 0},
    {88, "[ECAM] Fuel Page (FUEL)", 0, 0},
    {89, "[ECAM] System Page (STS)", 0, 0},
    {90, "[ECAM] Circuit Breaker Page (CB)", 0, 0},
    {91, "Aircraft Cold & Dark", kShiftCtrl, 32},
    {92, "Clear ECAM Alerts", 0, 0},
    {93, "Recall cleared ECAM Alerts", 0, 0},
    {94, "", 0, 0},
    {95, "", 0, 0},
    {96, "", 0, 0},
    {97, "", 0, 0},
    {98, "", 0, 0},
    {99, "", 0, 0},
};

using Table = std::array<KeyCommand, kKeyCommandRows>;

// Copies the constant rows into the editable form. Names are cut to fit the fixed buffer and
// always terminated.
Table builtInTable() {
    Table table{};
    for (int r = 0; r < kKeyCommandRows; ++r) {
        KeyCommand& c = table[r];
        c.id = kBuiltInRows[r].id;
        std::snprintf(c.name, sizeof c.name, "%s", kBuiltInRows[r].name);
        c.modifier = kBuiltInRows[r].modifier;
        c.key = kBuiltInRows[r].key;
    }
    return table;
}

// Built on first use, so the table is ready even if another source file's static initialiser asks
// for it before this file's own have run.
Table& table() {
    static Table t = builtInTable();
    return t;
}
// Registered while statics are initialised, so the reset hook is in place without any explicit
// setup call.
const bool registered = registerModuleLoadReset(resetKeyBindings);
// The PC keyboard, a base service, runs the commands bound to its keys.
const bool runnerInstalled = (setKeyCommandRunner(runKeyCommandForKey), true);
// So do the panels below the wiring that run key commands.
const bool dispatcherInstalled = (setCommandDispatcher([](int id) { dispatchCommand(id); }), true);

// The keyboard capture reads a state array of 256 keys.
constexpr int kHighestScanCode = 255;

// A number the settings file holds for a key; none when absent or unreadable.
std::optional<int> readBindingNumber(const char* key, const char* path) {
    // The undefined-key text is passed as the default, so an absent entry and one that holds that
    // text both end in the same "none" result below.
    char buffer[32];
    platform::win::getPrivateProfileString("Keys", key, kUndefinedKeyText, buffer, sizeof buffer, path);
    if (isUndefinedKeyText(buffer)) return std::nullopt;
    return platform::crt::scanIntPrefix(buffer);
}

// FCU knob of commands 24-39 and 52-59, in pairs per knob.
FcuKnob knobOf(int offset) { return static_cast<FcuKnob>(offset); }

// Clamps a finite value into [low, high]; none when it is not finite.
std::optional<double> bounded(double value, double low, double high) {
    // The finite test must come first: a NaN fails both comparisons and would come out unchanged,
    // and the callers then cast the result to int.
    if (!std::isfinite(value)) return std::nullopt;
    return value < low ? low : (value > high ? high : value);
}

// The knob centre is a click followed by its release, as the mouse area sees it.
void clickKnob(FcuKnob knob, bool pull) {
    // The release must belong to the same button as the click: right for a pull, left for a push.
    CommandTargets& t = commandTargets();
    callTarget(t.clickFcuKnobCentre, knob, pull ? kMouseRightClick : kMouseLeftClick);
    callTarget(t.clickFcuKnobCentre, knob, pull ? kMouseRightRelease : kMouseLeftRelease);
}

// Positions follow the command names: 0 is ADF, 1 is OFF, 2 is VOR. The named variable is written
// along with the switch so that both show the same position.
void selectLeftNav(int position) {
    callTarget(commandTargets().selectEfisLeftNav, position);
    setNamedVariable("LV_EfisLeftNav", position);
}
void selectRightNav(int position) {
    callTarget(commandTargets().selectEfisRightNav, position);
    setNamedVariable("LV_EfisRightNav", position);
}

// Page numbers for commands 77 to 90, indexed by id - 77. They do not run in id order: command 80
// (EL/AC) takes entry 3, page 14, and command 88 (FUEL) takes entry 11, page 6. A new page command
// needs its entry at the matching place.
constexpr int kEcamPages[14] = {1, 2, 3, 14, 15, 5, 7, 8, 9, 10, 11, 6, 13, 16};

// Window limits of the FCU value commands; the knobs keep to the same.
constexpr double kSpeedLow = 0.0, kSpeedHigh = 990.0;   // knots, or Mach x 100 when the FCU shows Mach
// The lower limit is not zero, so a request for 0 ft sets 100 ft.
constexpr double kAltitudeLow = 100.0, kAltitudeHigh = 49000.0;
constexpr double kVsLow = -6000.0, kVsHigh = 6000.0;

// A mode or range index the selector does not have is refused.
void selectEfisIndex(const std::function<void(int)>& target, const char* variable, double value, int count) {
    // Unlike the FCU values, an index out of range is dropped, not clamped, and the named variable
    // then keeps its value. Fractions are cut off after the test: with a count of 5, 4.9 selects 4
    // and 5.0 is refused.
    if (!std::isfinite(value) || value < 0.0 || value >= count) return;
    callTarget(target, static_cast<int>(value));
    setNamedVariable(variable, static_cast<int>(value));
}

// Handles the commands that carry a number, 94 to 99. Speed, altitude and vertical speed are
// clamped to their limits, heading wraps around, and the two EFIS selectors refuse what they do
// not have.
void runValueCommand(int id, double value) {
    CommandTargets& t = commandTargets();
    switch (id) {
    case 94: selectEfisIndex(t.selectEfisMode, "LV_EfisMode", value, 5); return;
    case 95: selectEfisIndex(t.selectEfisRange, "LV_EfisRange", value, 6); return;
    case 96:
        if (auto v = bounded(value, kSpeedLow, kSpeedHigh)) callTarget(t.setFcuSpeedValue, static_cast<int>(*v));
        return;
    case 97:
        // The size limit keeps the value within the range of int, since converting a larger double
        // is undefined.
        if (std::isfinite(value) && std::fabs(value) < 1e9) {
            // The remainder keeps the sign of the value, so negatives need a full turn added: -10
            // gives -10 and then 350, while 725.9 is cut to 725 and gives 5.
            int degrees = static_cast<int>(value) % 360;
            callTarget(t.setFcuHeadingValue, degrees < 0 ? degrees + 360 : degrees);
        }
        return;
    case 98:
        if (auto v = bounded(value, kAltitudeLow, kAltitudeHigh)) callTarget(t.setFcuAltitudeValue, static_cast<int>(*v));
        return;
    case 99:
        if (auto v = bounded(value, kVsLow, kVsHigh)) {
            // Rounds to the nearest whole number on both sides of zero, where a plain cast would
            // cut towards zero: -700.6 becomes floor(-700.1), which is -701. Exact halves go up,
            // so -750.5 becomes -750.
            callTarget(t.setFcuVerticalSpeedValue, static_cast<int>(std::floor(*v + 0.5)));
        }
        return;
    default:
        return;
    }
}

}  // namespace

int getKeyCommandCount() { return kKeyCommandRows; }

// A row outside the table yields a shared placeholder with id -1, which dispatchCommand ignores.
// For a valid row the reference points into the live table, so later resets and reads show through
// it.
const KeyCommand& getKeyCommand(int row) {
    static const KeyCommand kNoRow{-1, "", 0, 0};
    if (row < 0 || row >= kKeyCommandRows) return kNoRow;
    return table()[row];
}

// Overwrites the table in place, so bindings read from a settings file are gone until
// readKeyBindings runs again.
void resetKeyBindings() { table() = builtInTable(); }

// Lays the file's bindings over the current table without resetting it first; rows the file leaves
// out keep what they had, including bindings from an earlier read.
void readKeyBindings(const char* settingsPath) {
    if (!settingsPath) return;
    for (int r = 0; r < kKeyCommandRows; ++r) {
        char modifierKey[32];
        char keyKey[32];
        // The number is the row, padded to two digits. Row 15 is read from "Command.15-Modifier"
        // and "Command.15-Key" although it holds command 45.
        std::snprintf(modifierKey, sizeof modifierKey, "Command.%02d-Modifier", r);
        std::snprintf(keyKey, sizeof keyKey, "Command.%02d-Key", r);
        auto modifier = readBindingNumber(modifierKey, settingsPath);
        auto key = readBindingNumber(keyKey, settingsPath);
        // A binding is taken only as a pair; with one half missing, the row keeps both its old
        // values.
        if (!modifier || !key) continue;
        // A binding the keyboard cannot produce is ignored rather than stored.
        if (*modifier < kModifierNone || *modifier > kModifierWindows) continue;
        // Key 0 is accepted and unbinds the row.
        if (*key < 0 || *key > kHighestScanCode) continue;
        table()[r].modifier = *modifier;
        table()[r].key = *key;
    }
}

// Returns the id of the command it ran, or -1 when no row matched. The first match in row order
// wins and ends the search, so one key press runs at most one command.
int runKeyCommandForKey(const bool (&held)[5], int scanCode) {
    if (scanCode <= 0) return -1;   // 0 stands for an unbound row
    for (const KeyCommand& row : table()) {
        // The modifier is range-checked here because it indexes the five held flags on the next
        // line.
        if (row.key != scanCode || row.modifier < kModifierNone || row.modifier > kModifierWindows) continue;
        // A miss moves on to later rows, since one scan code can serve several modifiers: code 32
        // is the MCDU DIR key with Ctrl and Cold & Dark with Shift+Ctrl.
        if (!held[row.modifier]) continue;
        // No value is passed, so commands 94 to 99 have no effect when run from a key.
        dispatchCommand(row.id);
        return row.id;
    }
    return -1;
}

// Runs one command. The id blocks are tested before the switch and return on their own, so a case
// added to the switch for an id inside a block would never be reached.
void dispatchCommand(int id, const double* argument) {
    if (id < 0 || id > kMaxCommandId) return;
    CommandTargets& t = commandTargets();

    // Relies on McduKey being numbered from 0 in the order of commands 3 to 14; the EFIS buttons
    // below depend on their own enumeration in the same way.
    if (id >= 3 && id <= 14) {
        callTarget(t.pressMcduKey, static_cast<McduKey>(id - 3));
        return;
    }
    if (id >= 24 && id <= 39) {
        int offset = id - 24;   // per knob: increase, decrease, increase fast, decrease fast
        // Four commands per knob. Command 31 has offset 7: knob 1 (heading), odd so decrease, and
        // 7 % 4 = 3 so fast.
        FcuKnob knob = knobOf(offset / 4);
        bool increase = offset % 2 == 0;
        bool fast = offset % 4 >= 2;
        callTarget(t.turnFcuKnob, knob, increase, fast ? kMouseRightClick : kMouseLeftClick);
        return;
    }
    if (id >= 52 && id <= 59) {
        // Two commands per knob, the even offset being the pull. Command 56 has offset 4: knob 2
        // (altitude), pulled.
        clickKnob(knobOf((id - 52) / 2), (id - 52) % 2 == 0);
        return;
    }
    if (id >= 65 && id <= 69) {
        callTarget(t.pressEfisButton, static_cast<EfisButton>(id - 65));
        return;
    }
    if (id >= 77 && id <= 90) {
        callTarget(t.pressEcamPageButton, kEcamPages[id - 77]);
        return;
    }
    // Returns with or without a value, so these ids do not fall through to the switch.
    if (id >= 94) {
        if (argument) runValueCommand(id, *argument);
        return;
    }

    switch (id) {
    case 0: callTarget(t.setTakeoffConfigButton, 1); break;
    case 1: callTarget(t.toggleFloodLight); break;
    case 2:
        // Without an FMGC in its shared slot the command does nothing.
        if (Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc)) fmgc->resetFlight(1);
        break;
    // Commands 15 to 23 have no row in the key table, so they run only when a caller dispatches
    // them by id.
    case 15: callTarget(t.incrementEfisMode); break;
    case 16: callTarget(t.decrementEfisMode); break;
    case 17: callTarget(t.incrementEfisRange); break;
    case 18: callTarget(t.decrementEfisRange); break;
    case 19: callTarget(t.cancelMasterWarning); break;
    case 20: callTarget(t.cancelMasterCaution); break;
    case 21: callTarget(t.increaseBrightness); break;
    case 22: callTarget(t.decreaseBrightness); break;
    case 23: callTarget(t.resetBrightness); break;
    case 40: callTarget(t.pressFcuButton, FcuButton::Ap1); break;
    case 41: callTarget(t.pressFcuButton, FcuButton::Ap2); break;
    case 42: callTarget(t.pressFcuButton, FcuButton::Expedite); break;
    case 43: callTarget(t.pressFcuButton, FcuButton::Localizer); break;
    case 44: callTarget(t.pressFcuButton, FcuButton::Approach); break;
    case 45: callTarget(t.toggleBaroUnit); break;
    case 46: callTarget(t.setBaroUnitInHg); break;
    case 47: callTarget(t.setBaroUnitHpa); break;
    case 48: callTarget(t.clickBaroKnob, kMouseRightClick); break;
    case 49: callTarget(t.clickBaroKnob, kMouseLeftClick); break;
    case 50: callTarget(t.increaseBaroPressure); break;
    case 51: callTarget(t.decreaseBaroPressure); break;
    case 60: callTarget(t.pressFcuButton, FcuButton::SpeedMach); break;
    case 61: callTarget(t.pressFcuButton, FcuButton::HdgVsTrkFpa); break;
    case 62: callTarget(t.pressFcuButton, FcuButton::MetricAltitude); break;
    case 63: callTarget(t.pressFcuButton, FcuButton::AltitudeStep100); break;
    case 64: callTarget(t.pressFcuButton, FcuButton::AltitudeStep1000); break;
    case 70: selectLeftNav(0); break;
    case 71: selectLeftNav(1); break;
    case 72: selectLeftNav(2); break;
    case 73: selectRightNav(0); break;
    case 74: selectRightNav(1); break;
    case 75: selectRightNav(2); break;
    case 76: callTarget(t.pressFcuButton, FcuButton::LandingSystem); break;
    case 91: AircraftParked(); break;   // cold and dark only when parked; it resets the flight itself
    case 92: callTarget(t.clearEcamAlerts); break;
    case 93: callTarget(t.recallEcamAlerts); break;
    default: break;   // 15-23 without a row are handled above; the rest have no action
    }
}
