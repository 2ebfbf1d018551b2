// The weather radar's power switch and its warm-up.
#include "panels/weather_radar_switch.h"

#include "frame/base/module_load.h"
#include "panels/panel_conventions.h"

namespace weather_radar_switch {

namespace {
constexpr double kWarmUpSeconds = 8.0;
struct State {
    int power = kOff;
    // Has meaning only while power is kWarmingUp.
    double warmUpStart = 0.0;
};
State state;
const bool registered = registerModuleLoadReset([] { state = State{}; });
}  // namespace

int radarPanelState() { return state.power; }

void toggle(double now) {
    (void)registered;
    panel::playClick(panel::Click::Switch);
    // Switching off during the warm-up abandons it; the next switch-on waits the full time again.
    if (state.power != kOff) {
        state.power = kOff;
        return;
    }
    state.power = kWarmingUp;
    state.warmUpStart = now;
}

void update(double now) {
    // With a start at 100.0, an update at 108.0 still leaves the radar warming up and one at 108.1
    // turns it on. Both times must come from the same clock.
    if (state.power == kWarmingUp && now - state.warmUpStart > kWarmUpSeconds) {
        state.power = kOn;
        state.warmUpStart = 0.0;
    }
}

int switchFrame() { return (state.power != kOff ? 1 : 0) + 2 * panel::lightingLevel(); }

}  // namespace weather_radar_switch
