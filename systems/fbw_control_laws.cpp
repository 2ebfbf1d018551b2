/*
 * Turns stick input, attitude and load factor into aileron and elevator commands, updated once per
 * update() call and also on axis events. update() runs the yaw damper and the low-speed protection
 * first, because the pitch law stands back while that protection is active. Above 50 ft the roll
 * and pitch laws follow; at or below it a flare may start instead. The pitch law steps one of two
 * governors that share terms_, so the integral carries over when they swap. Flags in the
 * file-level load state outlive the object, while the law's own state is in its members.
 */
#include "systems/fbw_control_laws.h"

#include <algorithm>
#include <cmath>

#include "ecam/ecam_warnings.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "platform/gauge/panel_services.h"
#include "systems/flaps_speedbrake.h"
#include "systems/flight_control_peers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHeldBankMax = 33.0;
// Protection acts at nine tenths of the bank limit: 60.3 degrees clean, 40.5 with flaps.
constexpr double kBankProtectionClean = 67.0 * 0.9;
constexpr double kBankProtectionFlaps = 45.0 * 0.9;
constexpr double kPitchUpLimit = 30.0;
constexpr double kPitchDownLimit = -15.0;
constexpr int kStableCount = 20;
constexpr double kStableLoadFactorError = 10.0;
constexpr double kUnstablePitchError = 3.0;
constexpr double kFlapMismatchCorrection = 5.0;
constexpr double kAxisMin = -16383.0;
constexpr double kAxisMax = 16384.0;

// Kept for the module's load, across panel restarts.
struct LoadState {
    bool firstUpdateDone = false;
    bool flareArmed = false;
    bool flareActive = false;
    double flareTargetTrim = 0.0;
    bool lastReducedBankLimit = false;
    bool previousAutopilotLateral = true;
    // True at load, so a first update without the autopilot counts as a disconnect and seeds the
    // pitch law.
    bool previousAutopilotVertical = true;
};
LoadState load;
const bool registered = registerModuleLoadReset([] { load = LoadState{}; });

void send(std::uint32_t event, std::int32_t value) { platform::gauge::sendHostKeyEvent(event, value); }

// A command outside the axis takes its end; one that is not a number (a
// governor run away on bad tuning) is not sent at all.
bool toAxis(double value, std::int32_t* axis) {
    // Tested first, because clamp would pass a NaN through and converting it to an integer is
    // undefined.
    if (std::isnan(value)) return false;
    *axis = static_cast<std::int32_t>(std::trunc(std::clamp(value, kAxisMin, kAxisMax)));
    return true;
}

// The host counts nose down as positive; the laws here count nose up as positive.
double nosePitch() { return -SimVars::getPitchDegrees(); }

bool autopilotFliesLaterally() {
    // The autopilot being on is not enough: with no lateral mode engaged, the roll law here keeps
    // flying the bank.
    return SimVars::isAutopilotOn() && (SimVars::isNavHoldOn() || SimVars::isGpsDrivingNav1() || SimVars::isHeadingHoldOn() ||
                                        SimVars::isApproachHoldOn() || SimVars::isGlideslopeHoldOn());
}

bool autopilotFliesVertically() {
    return SimVars::isAutopilotOn() && (SimVars::isAltitudeHoldOn() || SimVars::isGlideslopeHoldOn());
}

}  // namespace

FbwControlLaws::FbwControlLaws() : peers_(&builtInFlightControlPeers()) {}

// Null brings back the built-in peers. The object is not owned and must outlive its use here.
void FbwControlLaws::setPeers(FlightControlPeers* peers) { peers_ = peers ? peers : &builtInFlightControlPeers(); }

int FbwControlLaws::flapConfiguration() const {
    auto* f = sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    // Without the flaps object the result is 0, for which bankProtection() takes the wider clean
    // limit.
    return f ? f->getFlapConfiguration() : 0;
}
bool FbwControlLaws::flapHandleMismatch() const {
    auto* f = sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    return f && f->isFlapHandleMismatch();
}
bool FbwControlLaws::flapsExtending() const {
    auto* f = sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    return f && f->isFlapsExtending();
}

FbwPidGains FbwControlLaws::pitchGains() const {
    return {pid_.pitchProportionalFactor, pid_.pitchIntegralFactor, pid_.pitchDerivativeFactor, pid_.pitchProportionalMax,
            pid_.pitchIntegralMax,        pid_.pitchDerivativeMax,  pid_.pitchTotalMax};
}
FbwPidGains FbwControlLaws::loadFactorGains() const {
    return {pid_.loadFactorProportionalFactor, pid_.loadFactorIntegralFactor, pid_.loadFactorDerivativeFactor,
            pid_.loadFactorProportionalMax,    pid_.loadFactorIntegralMax,    pid_.loadFactorDerivativeMax,
            pid_.loadFactorTotalMax};
}

void FbwControlLaws::commandBank(double targetDegrees) {
    std::int32_t axis;
    // Proportional to the bank error: at the default factor, 5 degrees beyond the target gives
    // 8192, and 10 degrees reaches the end of the axis.
    if (toAxis((SimVars::getBankDegrees() - targetDegrees) * trim_.bankFactor, &axis)) {
        peers_->sendGatedKeyEvent(kEventAileronSet, axis);
    }
}

void FbwControlLaws::commandElevator(double value) {
    std::int32_t axis;
    // Percent to axis with the sign turned: 50 percent nose up gives -8192, and 100 percent is cut
    // from -16384 to -16383.
    if (toAxis(value * -163.84, &axis)) peers_->sendGatedKeyEvent(kEventElevatorSet, axis);
}

void FbwControlLaws::setTakeoffTrim() { send(kEventElevatorTrimSet, trim_.takeOffElevTrim); }

void FbwControlLaws::onAileronInput(int value) {
    // Stored first, because bankProtection() and later updateRollLaw() read it.
    rollInput_ = value;
    bankProtection();
}

// Axis to percent, pull positive: -8192 becomes +50.
void FbwControlLaws::onElevatorInput(int value) { pitchProtection(-static_cast<double>(value) / 163.84); }

void FbwControlLaws::onElevatorInput() { pitchProtection(); }

void FbwControlLaws::bankProtection() {
    if (!peers_->isAnyFacEngaged()) return;
    double limit = flapConfiguration() == 0 ? kBankProtectionClean : kBankProtectionFlaps;
    double bank = SimVars::getBankDegrees();
    // Only a stick that would deepen the bank is overruled; one that rolls back toward level is
    // left alone. A clean bank of 62 degrees with a negative input is commanded back to 60.3.
    if (bank > limit && rollInput_ < 0) {
        commandBank(limit);
    } else if (bank < -limit && rollInput_ > 0) {
        commandBank(-limit);
    }
}

bool FbwControlLaws::pitchProtection() { return pitchProtection(SimVars::getElevatorInputPercent()); }

// Returns true when it has taken over: attitude beyond a limit and the stick still pushing
// outward. The limit then becomes the reference that lawStep() steers to.
bool FbwControlLaws::pitchProtection(double input) {
    if (!peers_->isAnyFacEngaged()) return false;
    double pitch = nosePitch();
    double reference;
    if (pitch > kPitchUpLimit && input > 0.0) {
        reference = kPitchUpLimit;
    } else if (pitch < kPitchDownLimit && input < 0.0) {
        reference = kPitchDownLimit;
    } else {
        return false;
    }
    send(kEventPitchInputNeutral, 0);
    // Must come before the reference is set: a law not yet initialised would otherwise overwrite
    // the limit with the present pitch.
    initialiseLoadFactorLaw();
    pitchReference_ = reference;
    return true;
}

void FbwControlLaws::initialiseLoadFactorLaw() {
    // The attitude is captured once per initialisation, while the load factor target below follows
    // the bank on every call: 624 at wings level, about 720 at 30 degrees with a corrector of 1.
    if (!loadFactorLawInitialised_) {
        pitchReference_ = nosePitch();
        previousPitchError_ = 0.0;
        previousLoadFactorError_ = 0.0;
        loadFactorLawInitialised_ = 1;
    }
    // The load factor of a level turn at the present bank.
    loadFactorTarget_ = kOneG / std::cos(SimVars::getBankDegrees() * kPi / 180.0) * trim_.loadFactorCorrector;
}

void FbwControlLaws::update() {
    if (!load.firstUpdateDone) {
        load.firstUpdateDone = true;
        // Read before updateYawDamper() below can write the word.
        initialYawDamperWord_ = SimVars::getSimYawDamperWord();
        // The event is a toggle, so it is sent only while GPS is driving NAV 1; otherwise it would
        // switch it on.
        if (SimVars::isGpsDrivingNav1()) send(kEventGpsDrivesNav1Toggle, 0);
    }
    updateYawDamper();
    updateLowSpeedProtection();

    if (SimVars::getRadioAltitudeFeetRounded() > 50) {
        updateRollLaw();
        updatePitchLaw();
        load.flareArmed = true;
        load.flareActive = false;
    } else {
        // Makes the pitch law start again from the then present trim after the next climb through
        // 50 ft.
        lawTermsSeeded_ = 0;
        // Armed only by having been above 50 ft, so a start on the ground triggers no flare, and
        // clearing the flag keeps it to one flare per descent. During an autoland the flag stays
        // armed.
        if (load.flareArmed && !peers_->isAutolandWithAutopilot()) {
            load.flareActive = true;
            load.flareArmed = false;
            load.flareTargetTrim = SimVars::getElevatorTrimPercent() - trim_.fakeFlareTrim;
        }
    }
    updateFlare();
    updateAutopilotBankLimit();
}

void FbwControlLaws::updateYawDamper() {
    // On the ground or low down the damper engages only if the host had it on at the first update.
    // A rudder input releases it at any height.
    bool engage = peers_->isAnyFacEngaged() &&
                  (SimVars::getRadioAltitudeFeetRounded() > 100 || initialYawDamperWord_ != 0) && !rudderInputActive_;
    if (engage) {
        // Both writes depend on the present state, so the host is not written again at each
        // update.
        if (SimVars::getYawDamperState() == 0) SimVars::setSimYawDamperWord(1);
    } else if (SimVars::getSimYawDamperWord() != 0) {
        SimVars::setSimYawDamperWord(0);
    }
}

void FbwControlLaws::updateLowSpeedProtection() {
    if (peers_->areAllEnginesStopped() || SimVars::getRadioAltitudeFeetRounded() < 100 || SimVars::isSimulationSuspended()) {
        return;
    }
    double stall = peers_->stallSpeed();
    // Truncation toward zero leaves a knot of grace: with a stall speed of 120.4, a speed of 120
    // gives 0 and passes, while 119 gives -1 and does not.
    double margin = std::trunc(SimVars::getIndicatedAirspeedRounded() - stall);
    if (SimVars::getHostValue349() >= 10000.0 && margin >= 0.0) {
        alphaProtectionActive_ = 0;
        peers_->endAlphaFloor();
        return;
    }
    // The stick and speed brake events go out once on entry; the autopilot and alpha floor calls
    // below repeat while the protection holds.
    if (!alphaProtectionActive_) {
        send(kEventPitchInputNeutral, 0);
        send(kEventSpoilerSet, 0);   // the speed brakes retract
    }
    alphaProtectionActive_ = 1;
    peers_->disengageAutopilot();
    peers_->triggerAlphaFloor();

    if (SimVars::getPredictedAirspeedRounded() < stall) {
        // The step is 0.02 per knot of shortfall but at least 0.2: 20 knots short gives 0.4, 5
        // knots short gives 0.2. The next line keeps the command from going below
        // alphaProtMaxTrim.
        double noseDown = SimVars::getElevatorTrimPercent() - std::max(margin * -0.02, 0.2);
        commandElevator(std::max(noseDown, trim_.alphaProtMaxTrim));
        pitchProtection();
    } else {
        initialiseLoadFactorLaw();
        // lawStep() does not run while the protection is active, so the reference follows the nose
        // and is current when it ends.
        pitchReference_ = nosePitch();
    }
}

void FbwControlLaws::updateRollLaw() {
    bool autopilot = autopilotFliesLaterally();
    if (!autopilot) {
        bankProtection();
        double bank = SimVars::getBankDegrees();
        if (rollInput_ == 0) {
            // The bank is captured once when the stick is released, not at each update, so a slow
            // drift is corrected and not adopted.
            if (!bankHoldActive_) {
                bankHoldActive_ = 1;
                holdBank_ = bank;
            }
            // A release at 45 degrees rolls back to 33; a release at 20 holds 20.
            if (bank > kHeldBankMax) {
                holdBank_ = kHeldBankMax;
            } else if (bank < -kHeldBankMax) {
                holdBank_ = -kHeldBankMax;
            }
        } else {
            bankHoldActive_ = 0;
        }
        if (bankHoldActive_) commandBank(holdBank_);
    } else if (load.previousAutopilotLateral) {
        // Ready for a disconnect: the bank of the moment is then held.
        bankHoldActive_ = 1;
        holdBank_ = SimVars::getBankDegrees();
    }
    load.previousAutopilotLateral = autopilot;
}

void FbwControlLaws::updatePitchLaw() {
    bool autopilot = autopilotFliesVertically();
    if (!autopilot && load.previousAutopilotVertical) {
        // The autopilot has just let go (or the module has just started):
        // the governors take over from the present trim.
        terms_.proportional = 0.0;
        terms_.derivative = 0.0;
        // The integral carries the standing trim, so with no error the first output equals the
        // present trim and the elevator does not jump.
        terms_.integral = SimVars::getElevatorTrimPercent();
        // Cleared so that the call below captures the present attitude; otherwise it would keep
        // the old reference.
        loadFactorLawInitialised_ = 0;
        initialiseLoadFactorLaw();
    }
    load.previousAutopilotVertical = autopilot;
    if (alphaProtectionActive_ || autopilot) return;

    pitchProtection();
    if (std::fabs(SimVars::getElevatorInputPercent()) < trim_.elevatorTolerance) {
        // Seeded once per stay above 50 ft: moving the stick and releasing it keeps the integral
        // reached so far.
        if (!lawTermsSeeded_) {
            terms_.proportional = 0.0;
            terms_.integral = SimVars::getElevatorTrimPercent();
            terms_.derivative = 0.0;
            lawTermsSeeded_ = 1;
        }
        initialiseLoadFactorLaw();
    } else {
        // The next release then captures a new attitude.
        loadFactorLawInitialised_ = 0;
    }
    if (loadFactorLawInitialised_) lawStep();
}

void FbwControlLaws::lawStep() {
    double target = loadFactorTarget_;
    double n1 = SimVars::getEngineN1(0);
    // A divider of 0 from the data file would make the target infinite: no correction then.
    if (n1 > pid_.correctorN1Min && pid_.correctorN1Divider != 0.0) {
        // With the defaults, an N1 of 80 lowers the target by (80 - 50) / 5 = 6, from 624 to 618.
        target -= (n1 - pid_.correctorN1Min) / pid_.correctorN1Divider;
    }
    bool mismatch = flapHandleMismatch();
    // Only while the surfaces travel toward the handle's detent: the target drops by 5 on
    // extension and rises by 5 on retraction.
    if (mismatch) target += flapsExtending() ? -kFlapMismatchCorrection : kFlapMismatchCorrection;

    loadFactorError_ = target - SimVars::getLoadFactorRaw();
    pitchReference_ = std::clamp(pitchReference_, kPitchDownLimit, kPitchUpLimit);
    // Reference minus nose pitch, since the host's sign is the other way round: nose at 4 and
    // reference 6 gives -4 + 6 = 2.
    pitchError_ = SimVars::getPitchDegrees() + pitchReference_;

    // Twenty updates within 10 units of the target make the law stable. Moving flaps keep the
    // count from being reset, as they disturb the load factor anyway.
    if (std::fabs(loadFactorError_) < kStableLoadFactorError) {
        stabilityCounter_ = std::min(stabilityCounter_ + 1, kStableCount);
    } else if (!mismatch) {
        stabilityCounter_ = 0;
    }
    if (stabilityCounter_ >= kStableCount) stable_ = 1;
    // Tested after the line above, so a nose more than 3 degrees below the reference wins even
    // with a full count.
    if (stable_ && (pitchError_ > kUnstablePitchError || stabilityCounter_ < kStableCount)) stable_ = 0;

    if (stable_) {
        stepLimitedIntegral(terms_, loadFactorGains(), loadFactorError_, previousLoadFactorError_);
        previousLoadFactorError_ = loadFactorError_;
        // The reference follows the nose here, so the attitude governor starts from the present
        // pitch when it takes over.
        pitchReference_ = nosePitch();
    } else {
        stepLimitedIncrement(terms_, pitchGains(), pitchError_, previousPitchError_);
        previousPitchError_ = pitchError_;
    }
    commandElevator(terms_.output);
}

void FbwControlLaws::updateFlare() {
    if (SimVars::isOnGround()) {
        load.flareArmed = false;
        load.flareActive = false;
        return;
    }
    if (!load.flareActive) return;
    double trim = SimVars::getElevatorTrimPercent();
    // With a trim of 10 and a fakeFlareTrim of 3 the target is 7; each update commands one step
    // below the trim read back, until that reaches 7.
    if (trim > load.flareTargetTrim) {
        commandElevator(trim - trim_.fakeFlareStep);
    } else {
        load.flareActive = false;
    }
}

void FbwControlLaws::updateAutopilotBankLimit() {
    bool reduced = (SimVars::getBaroAltitudeFeet() > 30000.0 || SimVars::getTrueAirspeedKnots() > 400.0 ||
                    peers_->maneuveringSpeed() > SimVars::getIndicatedAirspeedRounded()) &&
                   !peers_->isNextLegHold();
    reducedBankLimit_ = reduced;
    // The host variable is written only on a change; the state at load counts as the normal limit.
    if (reduced == load.lastReducedBankLimit) return;
    load.lastReducedBankLimit = reduced;
    SimVars::setSimAutopilotBankLimit(reduced ? kReducedAutopilotBankLimit : kNormalAutopilotBankLimit);
}

// A FAC is engaged while its overhead pushbutton is on; without the systems object none is.
bool isAnyFacEngaged() {
    auto* systems = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    return systems && systems->isFacEngaged() != 0;
}
