// The icon bar, the pedestal back's hide button and the flood light.
#include "panels/small_panels.h"

#include "frame/base/module_load.h"
#include "panels/cockpit_switches.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/panel_services.h"

namespace small_panels {

namespace {
constexpr double kShownSeconds = 5.0, kPressedSeconds = 2.5, kHidePressSeconds = 3.0;

struct Entry {
    int state = 0;
    // Simulation time of the last press; showAll stamps only entry 0 and leaves the icons' own
    // times alone.
    double time = 0.0;
};
struct State {
    Entry bar[kIcons + 1];
    int hidePedestal = 0;
    double hidePedestalTime = 0.0;
};
State state;
const bool registered = registerModuleLoadReset([] { state = State{}; });

void showAll(double now) {
    state.bar[0] = {2, now};
    for (int i = 1; i <= kIcons; ++i) state.bar[i].state = 1;
}

void runIcon(int icon) {
    using namespace platform::gauge;
    switch (icon) {
        // The numbers in these calls are window ids or host event ids, and only a left click
        // reaches them.
        case 1: togglePanelWindow(250); break;
        case 2: togglePanelWindow(kPedestalWindow); break;
        case 3: togglePanelWindow(9995); break;
        case 4:
            // This icon toggles two windows independently, so if one is open and the other closed
            // they swap.
            togglePanelWindow(9993);
            togglePanelWindow(9994);
            break;
        case 5: sendHostKeyEvent(66182, 0); break;
        case 6: sendHostKeyEvent(66183, 0); break;
        default: break;
    }
}
}  // namespace

// Clears the bar and its icons only; the hide button's state is kept.
void resetIconBar() {
    (void)registered;
    for (Entry& e : state.bar) e = Entry{};
}

void touchIconBar(double now) { showAll(now); }

void pressIcon(int icon, bool leftClick, double now) {
    // An icon outside 1 to 6 is dropped before the bar is touched, which also keeps the index off
    // entry 0.
    if (icon < 1 || icon > kIcons) return;
    showAll(now);
    // Has to follow showAll, which would otherwise set this icon back to shown.
    state.bar[icon] = {2, now};
    if (leftClick) runIcon(icon);
}

void fadeIconBar(double now) {
    for (Entry& e : state.bar) {
        // A pressed entry keeps its time when it turns to shown, so both limits count from the
        // press: pressed at 100 s, it is shown after 102.5 s and hidden after 105 s.
        if (e.state == 1 && now - e.time > kShownSeconds) e = Entry{};
        else if (e.state == 2 && now - e.time > kPressedSeconds) e.state = 1;
    }
}

int iconFrame(int icon) {
    if (icon < 1 || icon > kIcons) return 0;
    if (state.bar[icon].state == 2) return 2;
    // An icon that is not pressed follows the bar's entry, not its own: frame 1 while entry 0 is
    // pressed, else 0.
    return state.bar[0].state == 2 ? 1 : 0;
}

void pressHidePedestal(bool leftClick, double now) {
    // Whatever the mouse button, the press is shown; only a left click toggles the window.
    state.hidePedestal = 2;
    state.hidePedestalTime = now;
    if (leftClick) platform::gauge::togglePanelWindow(kPedestalWindow);
}
void releaseHidePedestal() { state.hidePedestal = 0; }
void updateHidePedestal(double now) {
    // Ends the press even when no release arrives.
    if (state.hidePedestal == 2 && now - state.hidePedestalTime > kHidePressSeconds) state.hidePedestal = 0;
}
int isHidePedestalPressed() { return state.hidePedestal == 2 ? 1 : 0; }

int floodLightFrame() { return cockpit_switches::getFloodLight() + 2 * panel::lightingLevel(); }
void turnFloodLight() {
    panel::playClick(panel::Click::Rotary);
    cockpit_switches::toggleFloodLight();
}
void setFloodLightLevel(int level) {
    level = level != 0 ? 1 : 0;
    // Returns before the click sound, so writing the same level repeatedly stays silent. Non-zero
    // levels have already been folded to 1.
    if (level == cockpit_switches::getFloodLight()) return;
    panel::playClick(panel::Click::Rotary);
    cockpit_switches::setFloodLight(level);
}

}  // namespace small_panels
