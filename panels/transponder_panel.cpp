/*
 * Keeps the transponder and TCAS panel's switch positions and turns clicks into changes of them. A
 * changed TCAS selector goes through applyTcasSettings, which picks the traffic band and then
 * publishes both positions as named variables. Keypad digits gather in a buffer and reach the
 * simulator only with the fourth one. updateTransponderStandby compares the mode with what the
 * client was last told and writes only on a difference. All of it shares one State, which the
 * module-load reset replaces as a whole.
 */
#include "panels/transponder_panel.h"

#include <cstdio>
#include <cstring>

#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "frame/base/named_variable.h"
#include "hardware/fsuipc_link.h"
#include "panels/panel_conventions.h"

namespace transponder_panel {

namespace {
struct State {
    panel::Selector mode{0, 2, 1, panel::Click::Rotary};
    panel::Selector tcasMode{0, 3, 2, panel::Click::Rotary};
    panel::Selector tcasAdvisory{0, 2, 1, panel::Click::Rotary};
    int channel = 1;
    int master = 1;
    // Four digits and the terminator.
    char entry[5] = {};
    // True from the first digit or CLR until the fourth digit or the master going off. While it is
    // false the window shows the simulator's code, not entry.
    bool entering = false;
    // The same band that applyTcasSettings gives TCAS mode 2. The reset does not call that
    // function, so these values must be kept in step with its switch by hand.
    int bandLower = -2700;
    int bandUpper = 8000;
    int standbySent = 0;   // what the online-ATC client was last told: 1 standby, 0 active
};
State state;
const bool registered = registerModuleLoadReset([] { state = State{}; });
}  // namespace

int getTransponderMode() { return state.mode.position(); }
int getTcasMode() { return state.tcasMode.position(); }
int getTcasAdvisory() { return state.tcasAdvisory.position(); }
int getChannel() { return state.channel; }
int getMaster() { return state.master; }
int getTrafficBandLower() { return state.bandLower; }
int getTrafficBandUpper() { return state.bandUpper; }
bool isTrafficStandby() { return getTcasAdvisory() == 0; }
bool isTrafficThreatsOnly() { return getTcasMode() == 0; }

void stepTransponderMode(int direction) { state.mode.step(direction); }
void toggleChannel() {
    panel::playClick(panel::Click::Rotary);
    // Swaps the two channels: 3 - 1 = 2 and 3 - 2 = 1.
    state.channel = 3 - state.channel;
}
void toggleMaster() {
    panel::playClick(panel::Click::Rotary);
    state.master = 1 - state.master;
    // Drops a half-typed code; the next digit after switching on again begins an empty entry.
    if (!state.master) state.entering = false;
}
void stepTcasMode(int direction) {
    if (state.tcasMode.step(direction)) applyTcasSettings();
}
void stepTcasAdvisory(int direction) {
    if (state.tcasAdvisory.step(direction)) applyTcasSettings();
}
void setTcasMode(int value) {
    if (state.tcasMode.set(value)) applyTcasSettings();
}
void setTcasAdvisory(int value) {
    if (state.tcasAdvisory.set(value)) applyTcasSettings();
}

// Typing 1, 2, 0, 0 builds "1", "12", "120" and "1200", and the last key sends the code. A digit
// outside 0 to 7 is ignored without a click, while with the master off the key still clicks but
// enters nothing.
void pressDigit(int digit) {
    if (digit < 0 || digit > 7) return;
    if (state.master && !state.entering) {
        // The buffer still holds the previous code after a completed entry, so it is emptied when
        // a new one begins.
        state.entry[0] = '\0';
        state.entering = true;
    }
    panel::playClick(panel::Click::Button);
    if (!state.master) return;
    const std::size_t n = std::strlen(state.entry);
    if (n < 4) {
        state.entry[n] = static_cast<char>('0' + digit);
        state.entry[n + 1] = '\0';
    }
    if (std::strlen(state.entry) == 4) {
        SimVars::setTransponderCode(state.entry);
        state.entering = false;
    }
}

// With the master on this opens an empty entry, so the window shows just "_"; the simulator keeps
// its code until four new digits are in.
void pressClear() {
    panel::playClick(panel::Click::Button);
    state.entering = false;
    if (state.master) {
        state.entry[0] = '\0';
        state.entering = true;
    }
}

void pressIdent() {
    panel::playClick(panel::Click::Button);
    sendFsuipcTransponderIdent();
}

void updateTransponderStandby() {
    if (!isFsuipcTransponderClientRunning()) return;
    const int mode = getTransponderMode();
    // In auto (1) the ground decides: on touchdown standby becomes true while standbySent is 0, so
    // 1 is written once, and the following steps write nothing until the aircraft lifts off or the
    // mode changes.
    const bool standby = mode == 0 || (mode == 1 && SimVars::isOnGround() != 0);
    if (standby && state.standbySent == 0) {
        writeFsuipcTransponderStandby(1);
        state.standbySent = 1;
    } else if (!standby && state.standbySent == 1) {
        writeFsuipcTransponderStandby(0);
        state.standbySent = 0;
    }
}

// Mode 2 looks further up (2700 ft below to 8000 ft above), mode 3 is its mirror image, and modes
// 0 and 1 share the even band of 2700 ft each way.
void applyTcasSettings() {
    switch (getTcasMode()) {
        case 2: state.bandLower = -2700; state.bandUpper = 8000; break;
        case 3: state.bandLower = -8000; state.bandUpper = 2700; break;
        default: state.bandLower = -2700; state.bandUpper = 2700; break;
    }
    publishTcasVariables();
}

void codeWindowText(char* out, std::size_t size) {
    if (size == 0) return;
    // Terminated before the power test, so that the early return leaves a blank window and not the
    // buffer's old text.
    out[0] = '\0';
    if (!panel::isAircraftPowered() || !state.master) return;
    if (state.entering) std::snprintf(out, size, "%s_", state.entry);
    else std::snprintf(out, size, "%s", SimVars::getTransponderCodeText());
}

void publishTcasVariables() {
    setNamedVariable("LV_TcasMode", getTcasMode());
    setNamedVariable("LV_TcasAdvisory", getTcasAdvisory());
}

}  // namespace transponder_panel
