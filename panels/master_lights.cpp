// The master warning and caution lights over the warning engine's alerts.
#include "panels/master_lights.h"

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "panels/panel_conventions.h"
#include "systems/sound_manager.h"

namespace master_lights {

namespace {
constexpr double kFlashPeriod = 1.0;

struct Light {
    int acknowledged = 0;   // 0 or 2
    // 0.0 means that no flash period is running.
    double flashStart = 0.0;
};
struct State {
    Light warning, caution;
};
State state;
// Kept outside State, so a module load reset clears the lights but leaves the installed source in
// place.
AlertSource source;
const bool registered = registerModuleLoadReset([] { state = State{}; });

bool ask(bool (*query)()) { return query && query(); }

// Lit in the first half of each period; a period ends with a lit call that starts the next.
int flash(Light& light, double now) {
    // With a start at 10.0 the light is on until 10.5 and off until 11.0. The first call from 11.0
    // on returns lit and clears the start, and the call after it begins the new period at its own
    // time.
    if (light.flashStart == 0.0) light.flashStart = now;
    if (now < light.flashStart + kFlashPeriod / 2) return 1;
    if (now < light.flashStart + kFlashPeriod) return 0;
    light.flashStart = 0.0;
    return 1;
}

void stopSound() {
    if (auto* sound = sharedData().getPointer<SoundManager>(kSlotSoundManager)) sound->stopMasterWarning();
}

int frameOf(Light& light, bool active, double now, bool* lit, bool withSound) {
    *lit = false;
    // Returns before the acknowledgement is touched, so that survives a loss of power.
    if (!panel::isAircraftPowered()) {
        if (withSound) stopSound();
        return 0;
    }
    const int lighting = 2 * panel::lightingLevel();
    // Only an inactive alert clears the acknowledgement; another alert arriving while one is still
    // active stays acknowledged.
    if (!active) light.acknowledged = 0;
    if (!active || light.acknowledged == 2) {
        if (withSound) stopSound();
        return lighting;
    }
    const int value = flash(light, now);
    if (withSound) {
        // Requested at each draw of an unacknowledged warning, in the dark half of the flash too.
        if (auto* sound = sharedData().getPointer<SoundManager>(kSlotSoundManager)) sound->playMasterWarning();
    }
    *lit = value == 1;
    return value + lighting;
}
}  // namespace

void setAlertSource(const AlertSource& s) {
    (void)registered;
    source = s;
}

void cancelMasterWarning() {
    panel::playClick(panel::Click::Button);
    // Set even when nothing is active; the next powered draw without a warning clears it again.
    state.warning.acknowledged = 2;
    if (source.endTakeoffConfigTest) source.endTakeoffConfigTest();
}
void cancelMasterCaution() {
    panel::playClick(panel::Click::Button);
    state.caution.acknowledged = 2;
}

int masterWarningFrame(double now, bool* lit) {
    return frameOf(state.warning, ask(source.hasActiveWarning), now, lit, true);
}
int masterCautionFrame(double now, bool* lit) {
    return frameOf(state.caution, ask(source.hasActiveCaution), now, lit, false);
}

}  // namespace master_lights
