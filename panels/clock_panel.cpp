/*
 * Runs two independent chronometers on simulation time and formats the text of the clock windows.
 * A press moves a chronometer from 0 to 1 to 2 and back to 0; entering 1 stores the start time,
 * and the elapsed time is the difference from it. The clock's own elapsed time is worked out when
 * it is read, while the navigation one reaches the shared block through updateNavChrono, which has
 * to be called repeatedly for it to advance.
 */
#include "panels/clock_panel.h"

#include <cmath>
#include <cstdio>

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "panels/panel_conventions.h"

namespace clock_panel {

namespace {
struct State {
    int clockState = 0;
    double clockStart = 0.0;
    double clockElapsed = 0.0;
    int navState = 0;
    double navStart = 0.0;
};
State state;
const bool registered = registerModuleLoadReset([] { state = State{}; });

// Whole seconds of a time span, bounded to what the windows can show.
int wholeSeconds(double seconds) {
    // The bounds are applied before the cast, because converting a double outside the range of int
    // is undefined behaviour.
    if (!std::isfinite(seconds) || seconds < 0.0) return 0;
    return seconds > 1e9 ? 1000000000 : static_cast<int>(seconds);
}
void printTwoDigits(char* out, std::size_t size, double value) {
    if (size == 0) return;
    // The text is emptied first, so a loss of power or a non-finite value leaves a blank window
    // instead of old digits.
    out[0] = '\0';
    if (!panel::isAircraftPowered() || !std::isfinite(value)) return;
    std::snprintf(out, size, "%02d", static_cast<int>(value) % 100);
}
}  // namespace

int getClockChronoState() { return state.clockState; }

void pressClockChrono() {
    state.clockState = state.clockState >= 2 ? 0 : state.clockState + 1;
    // The start time is taken on entering state 1, so a new run counts from zero and does not
    // resume the stopped one.
    if (state.clockState == 1) state.clockStart = SimVars::getSimulationTime();
}

double clockChronoElapsed() {
    // State 2 matches neither branch, so a stopped chronometer returns the value left by the last
    // call made while it was running.
    if (state.clockState == 1) state.clockElapsed = SimVars::getSimulationTime() - state.clockStart;
    else if (state.clockState == 0) state.clockElapsed = 0.0;
    return state.clockElapsed;
}

void clockChronoText(char* out, std::size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    if (!panel::isAircraftPowered() || state.clockState == 0) return;
    const int seconds = wholeSeconds(clockChronoElapsed());
    // 59 seconds prints "59", 60 prints "01", and 6000 seconds, being 100 minutes, wraps to "00".
    std::snprintf(out, size, "%02d", (seconds < 60 ? seconds : seconds / 60) % 100);
}

void clockTimeText(char* out, std::size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    if (!panel::isAircraftPowered()) return;
    const double hour = panel::readHostToken(3), minute = panel::readHostToken(4);
    if (!std::isfinite(hour) || !std::isfinite(minute)) return;
    std::snprintf(out, size, "%02d:%02d", static_cast<int>(hour) % 100, static_cast<int>(minute) % 100);
}
void clockUtcHourText(char* out, std::size_t size) { printTwoDigits(out, size, SimVars::getZuluHour()); }
void clockUtcMinuteText(char* out, std::size_t size) { printTwoDigits(out, size, SimVars::getZuluMinute()); }

int clockChronoHand() { return wholeSeconds(clockChronoElapsed()) % 60; }

int getNavChronoState() { return state.navState; }

void pressNavChrono() {
    panel::playClick(panel::Click::Button);
    state.navState = state.navState + 1;
    if (state.navState > 2) {
        state.navState = 0;
        sharedData().setInt(kSlotChronoSeconds, 0);
    }
    if (state.navState == 1) state.navStart = SimVars::getSimulationTime();
    sharedData().setInt(kSlotChronoState, state.navState);
}

void updateNavChrono() {
    // When stopped, the slot is left alone and keeps its last time; a power loss therefore resets
    // a running chronometer but not a stopped one.
    if (state.navState != 1) return;
    if (panel::isAircraftPowered()) {
        sharedData().setInt(kSlotChronoSeconds, wholeSeconds(SimVars::getSimulationTime() - state.navStart));
    } else {
        state.navState = 0;
        sharedData().setInt(kSlotChronoSeconds, 0);
        sharedData().setInt(kSlotChronoState, 0);
    }
}

}  // namespace clock_panel
