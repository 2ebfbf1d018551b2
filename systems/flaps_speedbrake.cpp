/*
 * Matches the host's flap detents to the cockpit lever, arms and moves the spoilers, and keeps a
 * speed-brake lever variable in step. update() reads the host and acts by sending key events,
 * while clicks, keys and other gauges enter through stepSpeedbrake(), onSpoilerKey() and
 * setSpeedbrakeStep(). All three work on speedbrakeStep_, which updateLeverAnimation() then shows
 * on the lever. The flap logic remembers the last handle position and a state, so that it can tell
 * its own detent events from the pilot's moves.
 */
#include "systems/flaps_speedbrake.h"

#include <algorithm>
#include <cmath>

#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "platform/crt/trace.h"
#include "platform/gauge/host_token_var.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/panel_services.h"
#include "systems/flight_control_peers.h"

namespace {

constexpr const char* kLeverVariable = "LV_SpeedbrakeLever";
// At 5 units per update, one lever step takes five updates to travel.
constexpr int kLeverUnitsPerStep = 25;
constexpr int kLeverUnitsPerUpdate = 5;
// One fifth of 16384, the spacing of six evenly spread handle positions.
constexpr double kFlapHandleUnitsPerDetent = 3276.8;
constexpr double kAngleMatch = 0.1;
constexpr std::int32_t kLeftTrailingEdgeFlapToken = platform::gauge::token::kLeftTrailingEdgeFlap;
constexpr std::int32_t kRightTrailingEdgeFlapToken = platform::gauge::token::kRightTrailingEdgeFlap;

// The host detents of the flap handle: the cockpit lever's position 1 stands
// for slats only in flight and for slats and flaps at take-off.
enum AutoFlapState { kAfterRetraction = 0, kSlatsOnly = 1, kSlatsAndFlaps = 2, kAfterExtension = 3 };

// Kept for the module's load, across panel restarts.
struct LoadState {
    bool firstUpdateDone = false;
    int autoFlapState = kAfterRetraction;
    int previousHandle = 0;
    int retractionSpeed = 210;
    int lastConfiguration = 0;
    bool groundSpoilersDeployed = false;
    // Set while the host's report of the module's own spoiler toggle is still awaited.
    bool spoilerEchoGuard = false;
};
LoadState load;
const bool registered = registerModuleLoadReset([] { load = LoadState{}; });

// The twin's own tables, matching the host aircraft until the display
// configuration gives its own.
constexpr double kBuiltInFlapAngles[] = {0.0, 0.0, 10.0, 15.0, 20.0, 35.0};
constexpr double kBuiltInSlatAngles[] = {0.0, 18.0, 18.0, 22.0, 22.0, 27.0};

void send(std::uint32_t event, std::int32_t value) { platform::gauge::sendHostKeyEvent(event, value); }

int retractionSpeedFor(int engines) { return engines == 4 ? 200 : 210; }

// A NaN or infinite angle would spoil the comparisons and the normalised positions, so such a
// table is refused as a whole.
bool allFinite(const double* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) return false;
    }
    return true;
}

double lookUpToken(std::int32_t id) {
    platform::gauge::HostTokenVar record;
    record.id = id;
    platform::gauge::lookupModuleVariable(record);
    return record.asDouble();
}

}  // namespace

FlapsSpeedbrake::FlapsSpeedbrake() : peers_(&builtInFlightControlPeers()) {
    // The built-in tables pass through the same checks as configured ones, which also fills the
    // normalised positions.
    setFlapPositions(kBuiltInFlapAngles, kFlapConfigurations);
    setSlatPositions(kBuiltInSlatAngles, kFlapConfigurations);
    computeStepSize();
    send(kEventSpoilerArmOff, 0);
}

void FlapsSpeedbrake::setPeers(FlightControlPeers* peers) { peers_ = peers ? peers : &builtInFlightControlPeers(); }

void FlapsSpeedbrake::setSpoilerTuning(int halfPosition, int minimumPosition, int positions) {
    // Two positions would make the divisor in computeStepSize() zero. A refused call changes none
    // of the three tunings.
    if (positions < 3) {
        platform::crt::traceMessage("[FLAPS] refused SpoilerNumberOfHandlePositions=%d, keeping %d", positions,
                                    spoilerPositions_);
        return;
    }
    spoilerHalfPosition_ = halfPosition;
    spoilerMinimumPosition_ = minimumPosition;
    spoilerPositions_ = positions;
    computeStepSize();
    // A lever with fewer positions may leave the present step beyond its new end.
    speedbrakeStep_ = std::min(speedbrakeStep_, spoilerPositions_ - 1);
}

// Step 0 is retracted, step 1 the minimum and the last step the half position. With a minimum of
// 2000, a half position of 8000 and 5 positions, a step is 2000 and steps 1 to 4 give 2000, 4000,
// 6000 and 8000.
void FlapsSpeedbrake::computeStepSize() {
    // In double: the tunings come from the data file and may be any int.
    stepSize_ = (static_cast<double>(spoilerHalfPosition_) - spoilerMinimumPosition_) / (spoilerPositions_ - 2.0);
}

void FlapsSpeedbrake::setFlapPositions(const double* angles, int count) {
    if (!angles || count < 0 || count >= kConfigurations || !allFinite(angles, count)) {
        platform::crt::traceMessage("[FLAPS] refused a flap table of %d entries", count);
        return;
    }
    std::copy(angles, angles + count, flapAngles_);
    // A shorter table leaves old angles behind it in the array; this count keeps
    // getFlapConfiguration() from matching them.
    flapCount_ = count;
    // FULL is the reference of the normalised positions; without it (or at
    // 0 degrees) there is nothing to divide by and the previous ones stay.
    if (count < kFlapConfigurations || !(angles[kFlapConfigurations - 1] > 0.0)) {
        platform::crt::traceMessage("[FLAPS] flap table without a FULL angle, normalised positions kept");
        return;
    }
    for (int i = 0; i < kFlapConfigurations; ++i) {
        // With FULL at 35 degrees, an angle of 10 becomes 4681 and FULL itself 16384.
        normalisedFlap_[i] = angles[i] / angles[kFlapConfigurations - 1] * 16384.0;
    }
}

void FlapsSpeedbrake::setSlatPositions(const double* angles, int count) {
    if (!angles || count < 0 || count >= kConfigurations || !allFinite(angles, count)) {
        platform::crt::traceMessage("[FLAPS] refused a slat table of %d entries", count);
        return;
    }
    std::copy(angles, angles + count, slatAngles_);
    slatCount_ = count;
}

int FlapsSpeedbrake::getFlapHandleIndex() const {
    // Rounds to the nearest detent: 6600 / 3276.8 is 2.01, so the index is 2.
    double index = std::floor(SimVars::getFlapHandlePosition() / kFlapHandleUnitsPerDetent + 0.5);
    // Written as a negation so that a NaN also gives 0 and never reaches the integer conversion.
    if (!(index > 0.0)) return 0;
    return index >= kFlapConfigurations - 1 ? kFlapConfigurations - 1 : static_cast<int>(index);
}

int FlapsSpeedbrake::getFlapConfiguration() {
    double flap = SimVars::getFlapAngleDegrees();
    double slat = SimVars::getSlatAngleDegrees();
    int known = std::min({kFlapConfigurations, flapCount_, slatCount_});
    for (int i = 0; i < known; ++i) {
        // Both angles must match, as neighbouring entries can share one: in the built-in tables 0
        // and 1 differ only in the slats, 1 and 2 only in the flaps.
        if (std::fabs(flapAngles_[i] - flap) <= kAngleMatch && std::fabs(slatAngles_[i] - slat) <= kAngleMatch) {
            load.lastConfiguration = i;
            return i;
        }
    }
    // Surfaces in transit match no entry, so the last configuration reached stands until the next
    // one is.
    return load.lastConfiguration;
}

// Stays true while the surfaces travel, because the configuration changes only on arrival.
bool FlapsSpeedbrake::isFlapHandleMismatch() { return getFlapHandleIndex() != getFlapConfiguration(); }
bool FlapsSpeedbrake::isFlapsExtending() { return getFlapConfiguration() < getFlapHandleIndex(); }

bool FlapsSpeedbrake::isFlapsOrSlatsExtended() const {
    return SimVars::getFlapAngleDegrees() > 0.0 || SimVars::getSlatAngleDegrees() > 0.0;
}

double FlapsSpeedbrake::getNormalisedFlapPosition(int configuration) const {
    if (configuration < 0 || configuration >= kFlapConfigurations) return 0.0;
    return normalisedFlap_[configuration];
}

double FlapsSpeedbrake::getMaxTrailingEdgeFlap() const {
    // The larger side counts, so one flap far out is enough for the test in updateSpoilers().
    return std::max(lookUpToken(kLeftTrailingEdgeFlapToken), lookUpToken(kRightTrailingEdgeFlapToken));
}

void FlapsSpeedbrake::sendStep() {
    double value = 0.0;
    if (speedbrakeStep_ > 0) value = (speedbrakeStep_ - 1) * stepSize_ + spoilerMinimumPosition_;
    // Clamped as a double, because odd tunings could give a value that does not fit the integer.
    value = std::clamp(value, 0.0, static_cast<double>(kFullSpoiler));
    send(kEventSpoilerSet, static_cast<std::int32_t>(value));
}

// A step set by a click or the key: the lever variable no longer shows it
// and must travel there, so the named-variable setter (which still reads the
// old lever value, e.g. in the first seconds after a resume) cannot undo it.
void FlapsSpeedbrake::moveStep(int step) {
    speedbrakeStep_ = std::clamp(step, 0, spoilerPositions_ - 1);
    // Without the variable, updateLeverAnimation() returns before it can clear the flag, and
    // setSpeedbrakeStep() would stay blocked.
    if (leverAnimation_ != speedbrakeStep_ * kLeverUnitsPerStep && platform::gauge::checkNamedVariable(kLeverVariable) > 0) {
        animating_ = 1;
    }
}

void FlapsSpeedbrake::stepSpeedbrake(int delta) {
    moveStep(speedbrakeStep_ + delta);
    sendStep();
}

void FlapsSpeedbrake::setSpeedbrakeStep(int step) {
    // While the lever travels, the variable holds intermediate values that must not be taken for a
    // new setting.
    if (animating_) return;
    // The value comes from other gauges and hardware: a step beyond the lever takes its end.
    if (step < 0 || step > spoilerPositions_ - 1) {
        platform::crt::traceMessage("[FLAPS] speed-brake lever step %d beyond 0..%d", step, spoilerPositions_ - 1);
    }
    speedbrakeStep_ = std::clamp(step, 0, spoilerPositions_ - 1);
    // The lever already stands at this step, so the animation has nothing to do.
    leverAnimation_ = speedbrakeStep_ * kLeverUnitsPerStep;
    sendStep();
}

void FlapsSpeedbrake::onSpoilerKey() {
    // The handler cancels the host's own toggle with a second one, which the
    // host reports back here: that echo only clears the guard.
    if (load.spoilerEchoGuard) {
        load.spoilerEchoGuard = false;
        return;
    }
    // Set before the toggle is sent, so the echo finds the guard even if it arrives during the
    // call.
    load.spoilerEchoGuard = true;
    send(kEventSpoilerToggle, 0);

    if (SimVars::getLeftSpoilerPosition() > 0.0) {
        // In the air, spoilers that are out are retracted whatever the lever step says.
        if (!SimVars::isOnGround()) {
            moveStep(0);
            // Spoilers that are out on the ground with the lever at 0 were not set by the lever,
            // so the key brings it to its last step.
            send(kEventSpoilerSet, 0);
        } else if (speedbrakeStep_ == 0) {
            moveStep(spoilerPositions_ - 1);
            send(kEventSpoilerSet, spoilerHalfPosition_);
        } else {
            SimVars::setAutobrakeSetting(1);
            moveStep(0);
        }
    } else if (!peers_->isAlphaFloorOrTogaLock()) {
        moveStep(spoilerPositions_ - 1);
        send(kEventSpoilerSet, spoilerHalfPosition_);
    }
}

void FlapsSpeedbrake::update() {
    if (!load.firstUpdateDone) {
        // Read once per module load; until then 210 stands.
        load.retractionSpeed = retractionSpeedFor(SimVars::getEngineCount());
        load.firstUpdateDone = true;
    }
    updateAutomaticFlaps();
    updateGroundSpoilerArming();
    updateSpoilers();
    updateLeverAnimation();
}

void FlapsSpeedbrake::updateAutomaticFlaps() {
    int h = getFlapHandleIndex();
    int previous = load.previousHandle;
    int ias = SimVars::getIndicatedAirspeedRounded();
    int& state = load.autoFlapState;

    if (previous == 0 && h == 1) {
        // Below 101 kt lever position 1 means slats and flaps, so the host is moved on to its
        // detent 2; faster, it stays at detent 1.
        if (ias < 101) {
            // The state is set before the event. The next update then sees the handle go from 1 to
            // 2, and the test on kSlatsAndFlaps below keeps that from being taken for the pilot's
            // move.
            state = kSlatsAndFlaps;
            send(kEventFlapsDetent2, 0);
        } else {
            state = kSlatsOnly;
        }
    } else if (previous == 1 && h == 2 && state != kSlatsAndFlaps) {
        state = kAfterExtension;
        send(kEventFlapsDetent3, 0);
    } else if (previous == 2 && h == 1 && state != kSlatsOnly) {
        state = kAfterRetraction;
        send(kEventFlapsDetent0, 0);
    } else if (previous == 3 && h == 2) {
        // One engine-count rule for both retractions: 200 kt with four engines, else 210 kt.
        if (ias > load.retractionSpeed) {
            state = kSlatsOnly;
            send(kEventFlapsDetent1, 0);
        } else {
            state = kSlatsAndFlaps;
        }
    }
    load.previousHandle = h;

    // Retracts the flaps while accelerating, for example at 215 kt with a limit of 210. After an
    // extension the handle still reads 2 in this pass though detent 3 has been sent, so that state
    // is left out.
    if (ias > load.retractionSpeed && h == 2 && state != kSlatsOnly && state != kAfterExtension) {
        state = kSlatsOnly;
        send(kEventFlapsDetent1, 0);
    }
}

void FlapsSpeedbrake::updateGroundSpoilerArming() {
    bool hostArmed = SimVars::isSpoilersArmed() != 0;
    if (!SimVars::isOnGround()) {
        // Airborne, the host's arming is simply copied, so an aircraft that lands armed starts its
        // ground roll latched.
        groundSpoilersArmed_ = hostArmed;
        armingLatched_ = hostArmed;
        return;
    }
    // On the ground the module keeps the arming itself and leaves the host's
    // off, so the host does not deploy on its own; it hands the arming over
    // once the levers reach take-off thrust.
    if (peers_->thrustLeverMode() < 4 && !armingLatched_) {
        if (hostArmed) {
            // The host's flag is switched off after each press, so finding it on again means a new
            // press: the first arms, the second disarms.
            groundSpoilersArmed_ = !groundSpoilersArmed_;
            send(kEventSpoilerArmOff, 0);
            send(kEventSpoilersRetract, 0);
        }
    } else if (groundSpoilersArmed_ && !hostArmed) {
        send(kEventSpoilerArmOn, 0);
        // From here on the branch above is closed, and lowering thrust again does not take the
        // arming back from the host.
        armingLatched_ = 1;
    }
}

void FlapsSpeedbrake::updateSpoilers() {
    // Read once, so the tests below judge the positions from before this update's events.
    double left = SimVars::getLeftSpoilerPosition();
    double right = SimVars::getRightSpoilerPosition();
    bool bothExtended = left > 0.0 && right > 0.0;
    int mode = peers_->thrustLeverMode();

    // Full deflection uses up the arming; clearing the latch lets the module manage the next one
    // on the ground.
    if (left > 16000.0) {
        send(kEventSpoilerArmOff, 0);
        groundSpoilersArmed_ = 0;
        armingLatched_ = 0;
    }

    if (bothExtended &&
        (mode >= 5 || (getMaxTrailingEdgeFlap() >= kFullSpoiler && SimVars::getRadioAltitudeFeetRounded() > 10))) {
        send(kEventSpoilerSet, 0);
    }

    if (SimVars::isOnGround() && !load.groundSpoilersDeployed && !SimVars::isSpoilersArmed() && mode == 0 &&
        !bothExtended) {
        send(kEventSpoilerSet, kFullSpoiler);
        // Makes the deployment a single event, and marks it as this method's own, so the
        // retraction below at mode 1 or more applies only to it.
        load.groundSpoilersDeployed = true;
    }
    if (load.groundSpoilersDeployed && mode >= 1) {
        send(kEventSpoilerSet, 0);
        load.groundSpoilersDeployed = false;
    }
}

void FlapsSpeedbrake::updateLeverAnimation() {
    if (!(SimVars::getSecondsSinceResume() > 2.0)) return;
    std::int32_t id = platform::gauge::checkNamedVariable(kLeverVariable);
    if (id <= 0) return;
    int target = speedbrakeStep_ * kLeverUnitsPerStep;
    // The flag is cleared one update after the last value was written, not together with it, so
    // the setter stays shut out until then.
    if (leverAnimation_ == target) {
        animating_ = 0;
        return;
    }
    if (leverAnimation_ < target) {
        // Bounded by the target, so the lever cannot overshoot. From step 0 to step 3 it travels
        // 75 units in 15 updates.
        leverAnimation_ = std::min(leverAnimation_ + kLeverUnitsPerUpdate, target);
    } else {
        leverAnimation_ = std::max(leverAnimation_ - kLeverUnitsPerUpdate, target);
    }
    platform::gauge::setNamedVariableValue(id, leverAnimation_);
    animating_ = 1;
}
