// The brake and autobrake panels over the host's brakes and autobrake.
#include "panels/brakes_panel.h"

#include <algorithm>
#include <cmath>

#include "frame/base/sim_vars.h"
#include "frame/base/sim_vars_getters.h"
#include "frame/base/sim_vars_writers.h"
#include "panels/panel_conventions.h"
#include "platform/gauge/host_tokens.h"

namespace brakes_panel {

namespace {
namespace token = platform::gauge::token;
constexpr double kNeedleScale = 0.00004;   // host brake units per scale unit

// The upper limit is 3 / 0.00004 = 75000 host units, so neither needle can pass the end of its
// scale: 37500 gives 1.5, and 90000 is held at 3. A non-finite reading counts as no pressure.
double brake(int id) {
    const double v = panel::readHostToken(id);
    return std::isfinite(v) ? std::clamp(v, 0.0, 3.0 / kNeedleScale) : 0.0;
}

void selectAutobrake(int level) {
    panel::playClick(panel::Click::Button);
    SimVars::setAutobrakeSetting(level);
}
}  // namespace

// Mirrored, so a released brake gives 3 and a full one 0; the gauge's angle formula for the left
// needle relies on this.
double leftNeedleValue() { return 3.0 - brake(token::kLeftBrake) * kNeedleScale; }
double rightNeedleValue() { return brake(token::kRightBrake) * kNeedleScale; }

int gearLight(int leg) {
    if (!panel::isAircraftPowered()) return 0;
    int state = 0;
    switch (leg) {
        case 0: state = SimVars::getLeftGearState(); break;
        case 1: state = SimVars::getNoseGearState(); break;
        case 2: state = SimVars::getRightGearState(); break;
        default: return 0;
    }
    // Swaps the host's codes for the panel's: host 2 becomes 1, host 1 becomes 2, and anything
    // else is dark.
    return state == 2 ? 1 : (state == 1 ? 2 : 0);
}

int autobrakeLight(int button) {
    if (!panel::isAircraftPowered()) return 0;
    const int setting = SimVars::getAutobrakeSetting();
    bool lit = false;
    switch (button) {
        case 0: lit = setting == kAutobrakeLow; break;
        case 1: lit = setting == kAutobrakeMedium; break;
        // The host has two maximum levels, one for the ground and one for the air, and the single
        // MAX light stands for both.
        case 2: lit = setting == kAutobrakeMax || setting == kAutobrakeMaxOnGround; break;
        default: break;
    }
    if (!lit) return 0;
    return SimVars::isManualBrakingAbove30Knots() ? 2 : 1;
}

// The three buttons toggle: pressing the one whose level is set selects off, else its own level
// replaces the current one.
void pressLow() {
    selectAutobrake(SimVars::getAutobrakeSetting() == kAutobrakeLow ? kAutobrakeOff : kAutobrakeLow);
}
void pressMedium() {
    selectAutobrake(SimVars::getAutobrakeSetting() == kAutobrakeMedium ? kAutobrakeOff : kAutobrakeMedium);
}
void pressMax() {
    const int setting = SimVars::getAutobrakeSetting();
    if (setting == kAutobrakeMax || setting == kAutobrakeMaxOnGround) {
        selectAutobrake(kAutobrakeOff);
    } else {
        // The level is picked at the moment of the press; the test above accepts either one, so
        // MAX set on the ground can still be cancelled in the air.
        selectAutobrake(SimVars::isOnGround() ? kAutobrakeMaxOnGround : kAutobrakeMax);
    }
}

int parkingBrakeFrame() {
    // The brake picks the frame within a pair and the lighting the pair: set at level 1 gives 1 +
    // 2 = 3.
    return (panel::readHostToken(token::kParkingBrake) != 0.0 ? 1 : 0) + 2 * panel::lightingLevel();
}

}  // namespace brakes_panel
