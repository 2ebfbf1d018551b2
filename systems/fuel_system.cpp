/*
 * Turns pump switches and tank contents into one host tank selector and integrates fuel flow into
 * fuel used. A pump change selects at once through setPump, while updateFuelSystem selects again
 * after more than a second and may then replace the result when a side has lost its feed. That
 * check must follow selectTanks, because it reads the selector_ and gravityFeeding_ just set. The
 * ceiling and the selection time live in load, reset by a module load; the rest belongs to the
 * object.
 */
#include "systems/fuel_system.h"

#include <new>

#include "ecam/sd_page_selector.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "platform/crt/crt_rand.h"
#include "platform/gauge/panel_services.h"
#include "systems/flaps_speedbrake.h"
#include "systems/host_engines.h"

namespace {

constexpr double kMinTankPounds = 22.0;
constexpr double kSelectionInterval = 1.0;   // seconds of simulation time
constexpr double kFeedLossDraw = 0.97;
// A longer step of the clock is the clock being set (a loaded flight, a changed
// time of day), not flight: it burns nothing.
constexpr double kLongestCountedStep = 60.0;

struct LoadState {
    bool ceilingDrawn = false;
    double gravityCeiling = 0.0;
    double lastSelection = 0.0;
};
LoadState load;
const bool registered = registerModuleLoadReset([] { load = LoadState{}; });

// Gives 0 to 1, both ends included.
double draw() { return platform::crt::rand() / static_cast<double>(platform::crt::kRandMax); }

int flapHandleIndex() {
    const FlapsSpeedbrake* flaps = sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    return flaps ? flaps->getFlapHandleIndex() : 0;
}

}  // namespace

double getGravityCeiling() { return load.gravityCeiling; }

FuelSystem::FuelSystem() : lastFuelUsedTime_(SimVars::getSimulationTime()) { (void)registered; }

void FuelSystem::setPump(int& pump, int on) {
    pump = on;
    selectTanks(1);
}
void FuelSystem::setLeftPump1(int on) { setPump(leftPump1_, on); }
void FuelSystem::setRightPump1(int on) { setPump(rightPump1_, on); }
void FuelSystem::setCenterPump1(int on) { setPump(centerPump1_, on); }
void FuelSystem::setLeftPump2(int on) { setPump(leftPump2_, on); }
void FuelSystem::setRightPump2(int on) { setPump(rightPump2_, on); }
void FuelSystem::setCenterPump2(int on) { setPump(centerPump2_, on); }

double FuelSystem::getFuelUsed(int engine) const { return engine >= 0 && engine < 4 ? fuelUsed_[engine] : 0.0; }

void FuelSystem::resetFuelUsed() {
    const int engines = hostEngineCount();
    for (int e = 0; e < engines; ++e) fuelUsed_[e] = 0.0;
}

int FuelSystem::isAnyPumpOffWithFuel() const {
    if (SimVars::getLeftMainTankFuelPounds() > 0.0 && !(leftPump1_ && leftPump2_)) return 1;
    if (SimVars::getCenterTankFuelPounds() > 0.0 && !(centerPump1_ && centerPump2_)) return 1;
    if (SimVars::getRightMainTankFuelPounds() > 0.0 && !(rightPump1_ && rightPump2_)) return 1;
    return 0;
}

// Falls back to kCentre even with both centre tanks empty, so callers test for centre fuel first.
int FuelSystem::centreSelector() const {
    return SimVars::getCenter2TankFuelPounds() < kMinTankPounds ? kCentre : kSecondCentre;
}

// A side or the centre counts as pumped with either of its two pumps on, and as having fuel from
// 22 lb up. gravityFeeding_ is cleared on entry and set again only by the gravity lambda, so it
// describes this selection alone.
void FuelSystem::selectTanks(int notify) {
    const bool l = leftPump1_ || leftPump2_;
    const bool c = centerPump1_ || centerPump2_;
    const bool r = rightPump1_ || rightPump2_;
    const bool leftFuel = SimVars::getLeftFuelPounds() >= kMinTankPounds;
    const bool rightFuel = SimVars::getRightFuelPounds() >= kMinTankPounds;
    const bool centreFuel =
        SimVars::getCenterTankFuelPounds() >= kMinTankPounds || SimVars::getCenter2TankFuelPounds() >= kMinTankPounds;
    centreFeeding_ = centreFuel && flapHandleIndex() == 0;
    gravityFeeding_ = 0;

    int selected = kBoth;
    auto gravity = [&](int s) {
        gravityFeeding_ = 1;
        return s;
    };
    // With pumps on everywhere, the centre feeds only while it has fuel and the flap handle is at
    // 0. For example, 500 lb in the centre tank and none in the second give kCentre at handle 0,
    // but kBoth at handle 1.
    if (l && c && r) {
        selected = centreFeeding_ ? centreSelector() : kBoth;
    } else if (l && c) {
        selected = centreFuel ? centreSelector() : leftFuel ? kLeft : gravity(kRight);
    } else if (l && r) {
        selected = kBoth;
    } else if (l) {
        // A pumped side feeds until it falls below 22 lb. With 10 lb on the left the right is
        // chosen, and as no pump runs there the feed is marked as gravity.
        selected = leftFuel ? kLeft : gravity(kRight);
    } else if (c && r) {
        selected = centreFeeding_ ? centreSelector() : rightFuel ? kRight : gravity(kLeft);
    } else if (c) {
        selected = centreFuel ? centreSelector() : gravity(kBoth);
    } else if (r) {
        selected = rightFuel ? kRight : gravity(kLeft);
    } else {
        selected = gravity(kBoth);
    }
    if (notify) {
        if (auto* pages = sharedData().getPointer<SdPageSelector>(kSlotSdPageSelector)) pages->noteFuelEvent();
    }
    sendTankSelector(selected);
}

void FuelSystem::sendTankSelector(int selector) {
    selector_ = selector;
    // Read before the selector events go out, so that a crossfeed open at that point is sent its
    // open event again after them.
    const bool crossfeedOpen = SimVars::getCrossfeedState() != 0;
    platform::gauge::sendHostKeyEvent(kSelectorEvent, selector);
    platform::gauge::sendHostKeyEvent(kSecondSelectorEvent, selector);
    if (crossfeedOpen) platform::gauge::sendHostKeyEvent(kCrossfeedOpenEvent, 0);
}

FuelSystem* createFuelSystem() { return new (std::nothrow) FuelSystem(); }

void updateFuelSystem(FuelSystem* fuel) {
    if (!fuel) return;
    if (!load.ceilingDrawn) {
        load.ceilingDrawn = true;
        // Lies between 28000 and 32000 ft and stays fixed until the next module load.
        load.gravityCeiling = 28000.0 + draw() * 4000.0;
    }
    const double now = SimVars::getSimulationTime();
    if (now - load.lastSelection > kSelectionInterval) {
        load.lastSelection = now;
        fuel->selectTanks(0);
        if (SimVars::getBaroAltitudeFeet() > load.gravityCeiling && fuel->gravityFeeding_) {
            // Each side has about a 3 % chance of loss per selection, drawn separately. Nothing
            // clears the flags again, so a lost side stays lost for the life of the object.
            if (draw() > kFeedLossDraw) fuel->leftFeedLost_ = 1;
            if (draw() > kFeedLossDraw) fuel->rightFeedLost_ = 1;
            const int s = fuel->selector_;
            const bool left = fuel->leftFeedLost_ != 0, right = fuel->rightFeedLost_ != 0;
            // Gravity feed only ever selects kLeft, kRight or kBoth, so these cases are enough. A
            // lost single side, or both sides lost, turns the feed off; with kBoth and one side
            // lost, the other side takes over.
            if ((s == FuelSystem::kLeft && left) || (s == FuelSystem::kRight && right) ||
                (s == FuelSystem::kBoth && left && right)) {
                fuel->sendTankSelector(FuelSystem::kOff);
            } else if (s == FuelSystem::kBoth && left) {
                fuel->sendTankSelector(FuelSystem::kRight);
            } else if (s == FuelSystem::kBoth && right) {
                fuel->sendTankSelector(FuelSystem::kLeft);
            }
        }
    }
    // The simulation clock is the time of day: fuel used counts from the first
    // update of the load, not from midnight.
    const double step = now - fuel->lastFuelUsedTime_;
    // Rejects the first update, a clock that stood still or went back, and jumps over 60 s.
    const bool counted = fuel->fuelClockSeeded_ && step > 0.0 && step <= kLongestCountedStep;
    fuel->fuelClockSeeded_ = true;
    // Moves on even when the step is not counted; otherwise one large jump would keep every later
    // step above the limit and counting would stop.
    fuel->lastFuelUsedTime_ = now;
    if (!counted) return;
    const int engines = hostEngineCount();
    // Flow is per hour and the step in seconds: 3600 lb/h over 2 s adds 2 lb.
    for (int e = 0; e < engines; ++e) fuel->fuelUsed_[e] += step * SimVars::getEngineFuelFlowPph(e) / 3600.0;
}
