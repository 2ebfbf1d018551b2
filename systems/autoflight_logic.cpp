/*
 * Keeps the autoflight modes (speed, vertical, lateral and autothrust) and mirrors them into the
 * host's autopilot as key events. Knob and button methods decide whether a request is allowed,
 * then engage methods set the mode fields together and send the events. The vertical mode can own
 * the speed mode: in climb, descent and SRS modes thrust follows the vertical mode, so speed
 * selection steps back. Changes shown on the FCU mark its hardware dirty, and a change of speed
 * mode generally seeds the thrust servo. restoreFcuState rebuilds this state from the settings and
 * brings the host into line.
 */
#include "systems/autoflight_logic.h"

#include <cmath>

#include "fm/fmgc.h"
#include "frame/base/number_conversion.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/fcu_hardware_link.h"
#include "platform/gauge/panel_services.h"
#include "systems/sound_manager.h"
#include "systems/thrust_levers.h"

using number_conversion::clampedInt;

namespace {

using namespace AutoflightEvents;

void send(unsigned event, int value = 0) { platform::gauge::sendHostKeyEvent(event, value); }

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// Starts the servo from the present throttle positions when the mode steering it changes; does
// nothing without a thrust object.
void seedServo() {
    if (ThrustLevers* thrust = engineControlObject()) thrust->seedServoFromThrottles();
}

int roundDegrees360(double degrees) {
    // NaN and infinity give 0, and fmod then keeps the value small enough for the int cast.
    if (!std::isfinite(degrees)) return 0;
    int d = static_cast<int>(std::floor(std::fmod(degrees, 360.0) + 0.5));
    // Rounding can reach 360, so 359.6 becomes 0; -0.6 rounds to -1 and comes back as 359.
    d %= 360;
    return d < 0 ? d + 360 : d;
}

bool onOrBelow30FeetRadio() { return SimVars::getRadioAltitudeFeet() <= 30.0; }

}  // namespace

AutoflightLogic::AutoflightLogic() {
    // Takes over the host's autopilot state as it stands, but switches an active heading hold off.
    autopilotState_ = SimVars::isAutopilotOn() ? 1 : 0;
    if (SimVars::isHeadingHoldOn()) send(kHeadingHoldToggle);
}

int AutoflightLogic::getSpeedDisplay() const { return sharedData().getInt(kSlotFcuSpeedShowsMach); }

int AutoflightLogic::isClimbOrDescentMode() const {
    if (verticalMode_ == kClimb || verticalMode_ == kOpenClimb || verticalMode_ == kOpenDescent) return 1;
    // A managed descent counts only while thrust is idle; one flown on a speed target does not.
    return verticalMode_ == kDescent && speedMode_ == kThrustIdle ? 1 : 0;
}

double AutoflightLogic::getRunwayTrackError() const {
    if (runwayModeSource_ == 1) return runwayHeading_ - SimVars::getMagneticHeadingDegrees();
    if (runwayModeSource_ == 2 && SimVars::isLocalizerValid()) return SimVars::getLocalizerDeviation() * 50.0;
    return 0.0;
}

int AutoflightLogic::setSelectedAltitude(int feet) {
    // The result is kept within 0 to 41000 ft and returned, so the caller sees the value really
    // stored.
    if (feet > 40999) feet = 41000;
    if (feet < 1) feet = 0;
    selectedAltitude_ = feet;
    return selectedAltitude_;
}

void AutoflightLogic::setSelectedVerticalSpeed(int fpm) {
    selectedVerticalSpeed_ = fpm > 6000 ? 6000 : (fpm < -6000 ? -6000 : fpm);
}

// The knob keeps these in range; values from hardware or the command export
// arrive here unchecked, so they are brought into the knob's range.
void AutoflightLogic::setSelectedTrack(int degrees) {
    // The remainder keeps the sign of its input, so -10 stays -10 and needs the 360 added to
    // become 350.
    int d = degrees % 360;
    selectedTrack_ = d < 0 ? d + 360 : d;
}

void AutoflightLogic::setSelectedFpa(float degrees) {
    // NaN would pass both comparisons below and be stored, so a non-finite value leaves the old
    // angle in place.
    if (!std::isfinite(degrees)) return;
    selectedFpa_ = degrees > 6.0f ? 6.0f : (degrees < -6.0f ? -6.0f : degrees);
}

// ---- Speed -------------------------------------------------------------------

namespace {
// The vertical modes in which speedMode_ belongs to the vertical mode and a speed selection must
// not overwrite it.
bool speedFollowsThrustMode(int verticalMode) {
    return verticalMode == AutoflightLogic::kOpenClimb || verticalMode == AutoflightLogic::kOpenDescent ||
           verticalMode == AutoflightLogic::kClimb || verticalMode == AutoflightLogic::kDescent ||
           verticalMode == AutoflightLogic::kSrs;
}
}  // namespace

void AutoflightLogic::selectSpeedTarget(int sendNow) {
    if (speedFollowsThrustMode(verticalMode_)) return;
    // Gives the host the current airspeed, held between 100 and 350 knots, as its new target; with
    // sendNow 0 only the mode changes.
    if (sendNow) send(kAirspeedSet, clampedInt(SimVars::getIndicatedAirspeedKnots(), 100, 350));
    speedMode_ = kSpeed;
    seedServo();
}

void AutoflightLogic::selectMachTarget(int sendNow) {
    if (sendNow) {
        double mach = SimVars::getMach();
        // Written as a negated test so that NaN also becomes 0.60. The host takes hundredths, so
        // 0.60 goes out as 60.
        if (!(mach >= 0.60)) mach = 0.60;
        if (mach > 0.99) mach = 0.99;
        send(kMachSet, clampedInt(mach * 100.0, 0, 1000));
    }
    speedMode_ = kMach;
    seedServo();
}

void AutoflightLogic::engageManagedSpeed() {
    managedSpeed_ = 1;
    // Managed speed is noted in every case, but a climb, descent or SRS mode keeps the thrust mode
    // it has set.
    if (!speedFollowsThrustMode(verticalMode_)) {
        speedMode_ = kSpeed;
        seedServo();
    }
    markFcuHardwareDirty(kFcuWindowsDirty);
}

void AutoflightLogic::disengageManagedSpeed() {
    managedSpeed_ = 0;
    markFcuHardwareDirty(kFcuWindowsDirty);
}

// Mach is used only when speed is selected, not managed, and the display shows Mach. This
// overwrites climb or idle thrust, so callers first set a vertical mode that does not own the
// thrust.
void AutoflightLogic::refreshSpeedMode() { speedMode_ = (managedSpeed_ || getSpeedDisplay() == 0) ? kSpeed : kMach; }

// ---- Vertical ----------------------------------------------------------------

void AutoflightLogic::dashVsWindow() {
    // The flag only records what the window shows; marking the windows dirty is what passes the
    // change on to the hardware.
    vsWindowDashed_ = 1;
    markFcuHardwareDirty(kFcuWindowsDirty);
}

void AutoflightLogic::undashVsWindow() {
    vsWindowDashed_ = 0;
    markFcuHardwareDirty(kFcuWindowsDirty);
}

void AutoflightLogic::setNearLevelOff() {
    // With 10000 ft selected, 11100 ft counts as near and 11200 ft does not. The difference is
    // signed, so an aircraft below the selected altitude counts as near too.
    nearLevelOff_ = SimVars::getBaroAltitudeFeet() - selectedAltitude_ < 1200.0 ? 1 : 0;
}

void AutoflightLogic::enterDescentPhase() {
    // Moves only from phase 4 to 5, so a descent begun in another phase leaves the phase alone.
    if (Fmgc* f = fmgc(); f && f->getFmsFlightPhase() == 4) f->setFmsFlightPhase(5);
}

void AutoflightLogic::sendAltitudeHold(int feet) {
    // The hold is released while the new altitude is set, then switched on again with that
    // altitude in place.
    send(kAltitudeHoldOff);
    send(kAltitudeSet, feet);
    send(kAltitudeHoldOn);
}

void AutoflightLogic::engageOpenClimb() {
    speedMode_ = kThrustClimb;
    verticalMode_ = kOpenClimb;
    armedVerticalMode_ = kAltitude;
    dashVsWindow();
}

void AutoflightLogic::engageOpenDescent() {
    speedMode_ = kThrustIdle;
    verticalMode_ = kOpenDescent;
    armedVerticalMode_ = kAltitude;
    setNearLevelOff();
    enterDescentPhase();
    dashVsWindow();
}

void AutoflightLogic::armOrEngageManagedClimb() {
    // At or below 30 ft radio, climb is only armed and no vertical mode is active. Higher up it
    // engages only in NAV; in another lateral mode just the window is dashed.
    if (onOrBelow30FeetRadio()) {
        verticalMode_ = kVerticalNone;
        armedVerticalMode_ = kClimb;
    } else if (lateralMode_ == kNav) {
        sendAltitudeHold(selectedAltitude_);
        speedMode_ = kThrustClimb;
        verticalMode_ = kClimb;
        armedVerticalMode_ = kAltitude;
    }
    dashVsWindow();
}

void AutoflightLogic::engageManagedDescent() {
    // Without NAV the request is dropped before anything is sent or changed.
    if (lateralMode_ != kNav) return;
    sendAltitudeHold(selectedAltitude_);
    speedMode_ = kThrustIdle;
    verticalMode_ = kDescent;
    armedVerticalMode_ = kAltitude;
    setNearLevelOff();
    enterDescentPhase();
    dashVsWindow();
}

void AutoflightLogic::engageOpenMode(bool climb) {
    // The thrust object gets the current vertical speed before the mode changes, as a starting
    // value for the new mode.
    if (ThrustLevers* thrust = engineControlObject()) {
        thrust->setVerticalSpeedSeed(clampedInt(SimVars::getVerticalSpeedFpm(), -100000, 100000));
    }
    if (climb) engageOpenClimb();
    else engageOpenDescent();
}

void AutoflightLogic::pullAltitudeKnob() {
    // Both altitude knob actions need active autothrust and are refused during an autoland flown
    // by the autopilot.
    if (!isAutothrustActive() || isAutolandWithAutopilot()) return;
    sendAltitudeHold(selectedAltitude_);
    double aircraft = SimVars::getBaroAltitudeFeet();
    // At exactly the selected altitude neither branch runs: the host has been sent the hold, but
    // the modes stay as they were.
    if (selectedAltitude_ < aircraft) engageOpenMode(false);
    else if (selectedAltitude_ > aircraft) engageOpenMode(true);
}

void AutoflightLogic::pushAltitudeKnob() {
    if (!isAutothrustActive() || isAutolandWithAutopilot()) return;
    double aircraft = SimVars::getBaroAltitudeFeet();
    // Unlike the pull, nothing is sent from here; the managed methods send the altitude only if
    // they really engage.
    if (selectedAltitude_ < aircraft) engageManagedDescent();
    else if (selectedAltitude_ > aircraft) armOrEngageManagedClimb();
}

void AutoflightLogic::pushVsKnob() {
    if (isAutolandEngaged()) return;
    dashVsWindow();
    // Levels off at the present altitude in whole hundreds, so 12345 ft gives 12300. The selected
    // altitude is not changed.
    send(kAltitudeSet, clampedInt(SimVars::getBaroAltitudeFeet() * 0.01, -100000, 100000) * 100);
    send(kAltitudeHoldOn);
    verticalMode_ = kAltitudeCapture;
    // Leaving a climb or descent mode would otherwise keep its fixed thrust mode, so speed control
    // is chosen again.
    refreshSpeedMode();
}

void AutoflightLogic::pullVsKnob() {
    if (isAutolandEngaged()) return;
    undashVsWindow();
    verticalMode_ = kVerticalSpeed;
    armedVerticalMode_ = kAltitude;
    refreshSpeedMode();
    send(kAltitudeSet, selectedAltitude_);
    if (!fpaMode_) {
        // Adding 0.5 before floor rounds to the nearest hundred for both signs: 730 gives 700 and
        // -730 gives -700.
        int vs = clampedInt(std::floor(SimVars::getVerticalSpeedFpm() * 0.01 + 0.5), -1000, 1000) * 100;
        // The rate is forced towards the selected altitude by at least 500 fpm: with the target
        // above, 200 or -300 becomes 500. A target level with the aircraft takes the descending
        // branch.
        if (selectedAltitude_ > SimVars::getBaroAltitudeFeet()) {
            if (vs < 500) vs = 500;
        } else if (vs > -500) {
            vs = -500;
        }
        setSelectedVerticalSpeed(vs);
        send(kVerticalSpeedSet, selectedVerticalSpeed_);
        send(kAltitudeHoldOn);
    } else if (selectedFpa_ != 0.0f) {
        send(kAltitudeHoldOn);
    }
}

void AutoflightLogic::toggleExpedite() {
    if (expedite_) {
        expedite_ = 0;
    } else {
        expedite_ = 1;
        bool alreadyOpen = verticalMode_ == kClimb || verticalMode_ == kOpenClimb || verticalMode_ == kOpenDescent ||
                           (verticalMode_ == kDescent && speedMode_ == kThrustIdle);
        // Expedite needs an open or thrust-driven mode, so otherwise it acts like pulling the
        // altitude knob, with that method's own conditions. Switching expedite off leaves the
        // vertical mode as it is.
        if (!alreadyOpen) pullAltitudeKnob();
    }
    markFcuHardwareDirty(kFcuLampsDirty);
}

int AutoflightLogic::toggleMetricAltitude() {
    if (auto* sound = sharedData().getPointer<SoundManager>(kSlotSoundManager)) sound->playButtonClick();
    metricAltitude_ = metricAltitude_ ? 0 : 1;
    return metricAltitude_;
}

// ---- Lateral -----------------------------------------------------------------

void AutoflightLogic::toggleApproachMode() {
    if (SimVars::isGlideslopeHoldOn() || armedVerticalMode_ == kGlideslope) {
        leaveApproachModes();
        // Pressed again, APPR disarms its glide slope too, or it would still capture.
        if (armedVerticalMode_ == kGlideslope) armedVerticalMode_ = kVerticalNone;
    } else {
        // Arming the glide slope overwrites an armed descent, so that is recorded first.
        descentArmedWithGlideslope_ = armedVerticalMode_ == kDescent ? 1 : 0;
        armedVerticalMode_ = kGlideslope;
        // The localizer needs no arming when the host already holds the approach.
        if (!SimVars::isApproachHoldOn()) armedLateralMode_ = kLocalizer;
    }
    markFcuHardwareDirty(kFcuLampsDirty);
}

void AutoflightLogic::leaveApproachModes() {
    // Falls back to heading or track and has the host hold the present heading, after releasing
    // its localizer and approach holds. The vertical modes are left to the caller.
    lateralMode_ = trackMode_ ? kTrack : kHeading;
    armedLateralMode_ = kLateralNone;
    send(kLocalizerHoldOff);
    send(kApproachHoldOff);
    send(kHeadingModeOn);
    send(kHeadingSet, clampedInt(SimVars::getMagneticHeadingDegrees(), 0, 360));
}

void AutoflightLogic::toggleLocalizerMode() {
    if (SimVars::isApproachHoldOn()) {
        // Once the glide slope is held, this button changes no mode, so it cannot take the
        // localizer away from under it.
        if (!SimVars::isGlideslopeHoldOn()) leaveApproachModes();
    } else if (!SimVars::isGlideslopeHoldOn()) {
        armedLateralMode_ = kLocalizer;
    }
    markFcuHardwareDirty(kFcuLampsDirty);
}

void AutoflightLogic::ensureHeadingHold() {
    // The event is a toggle, so it must not be sent when the hold is already on.
    if (!SimVars::isHeadingHoldOn()) send(kHeadingHoldToggle);
}

void AutoflightLogic::engageManagedHeading() {
    managedHeading_ = 1;
    ensureHeadingHold();
    // On the ground NAV is only armed, and only if the active plan has at least three legs; a
    // missing Fmgc counts as no plan. In the air NAV engages at once with no leg check.
    if (onOrBelow30FeetRadio()) {
        lateralMode_ = kLateralNone;
        Fmgc* f = fmgc();
        armedLateralMode_ = (f && f->getActivePlanLegCount() >= 3) ? kNav : kLateralNone;
    } else {
        lateralMode_ = kNav;
        armedLateralMode_ = kLateralNone;
    }
    markFcuHardwareDirty(kFcuLampsDirty | kFcuWindowsDirty);
}

void AutoflightLogic::leaveManagedHeading() {
    managedHeading_ = 0;
    armedLateralMode_ = kLateralNone;
    // The host needs a new heading only if NAV was steering or its heading hold was off.
    // lateralMode_ is not changed here; callers set it afterwards.
    if (lateralMode_ == kNav || !SimVars::isHeadingHoldOn()) {
        send(kHeadingSet, clampedInt(SimVars::getMagneticHeadingDegrees(), 0, 360));
    }
    markFcuHardwareDirty(kFcuWindowsDirty);
}

void AutoflightLogic::selectHeadingMode() {
    // Must come before lateralMode_ changes, because leaveManagedHeading checks whether it is
    // still NAV.
    if (managedHeading_) leaveManagedHeading();
    lateralMode_ = trackMode_ ? kTrack : kHeading;
    if (!SimVars::isHeadingHoldOn()) send(kHeadingHoldOn);
}

void AutoflightLogic::selectHeading(double degrees) {
    selectHeadingMode();
    if (trackMode_) degrees -= SimVars::getDriftAngleDegrees();
    send(kHeadingSet, roundDegrees360(degrees));
}

void AutoflightLogic::toggleTrackMode() {
    if (trackMode_) {
        trackMode_ = 0;
        fpaMode_ = 0;
        send(kHeadingSet, clampedInt(SimVars::getMagneticHeadingDegrees(), 0, 360));
        // Heading and track swap places with the display, while NAV and other lateral modes carry
        // on. The flight path angle mode always switches together with track.
        if (lateralMode_ == kTrack) lateralMode_ = kHeading;
    } else {
        trackMode_ = 1;
        fpaMode_ = 1;
        selectedTrack_ = roundDegrees360(SimVars::getMagneticHeadingDegrees() - SimVars::getDriftAngleDegrees());
        if (lateralMode_ == kHeading) lateralMode_ = kTrack;
    }
}

// ---- Take-off, go-around, landing ---------------------------------------------

void AutoflightLogic::armTakeoffModes() {
    Fmgc* f = fmgc();
    // Arms only in phase 1. At or below 30 ft radio the calls below arm climb and NAV instead of
    // engaging them.
    if (!f || f->getFmsFlightPhase() != 1) return;
    engageManagedSpeed();
    armOrEngageManagedClimb();
    engageManagedHeading();
}

void AutoflightLogic::engageSrs() {
    // Set before engageManagedSpeed, which then sees SRS and leaves speedMode_ alone.
    verticalMode_ = kSrs;
    armedVerticalMode_ = kClimb;
    sharedData().setInt(kSlotFcuSpeedShowsMach, 0);
    engageManagedSpeed();
    dashVsWindow();
    // 50000 is above the 41000 limit of setSelectedAltitude, so the selected altitude does not
    // hold the host's climb down.
    send(kAltitudeSet, 50000);
    send(kAltitudeHoldOn);
}

void AutoflightLogic::engageGoAround() {
    // The host's approach hold would go on flying the glide slope under the go-around's climb.
    if (SimVars::isApproachHoldOn() || SimVars::isNavHoldOn()) leaveApproachModes();
    engageSrs();
    // Replaces the climb that engageSrs has just armed. The selected altitude is armed only if it
    // is still above the aircraft.
    armedVerticalMode_ = SimVars::getBaroAltitudeFeet() < selectedAltitude_ ? kAltitude : kVerticalNone;
    // Called while lateralMode_ still tells whether NAV was flying; the go-around track is set
    // only after it.
    leaveManagedHeading();
    selectedTrack_ = roundDegrees360(SimVars::getMagneticHeadingDegrees() + SimVars::getDriftAngleDegrees());
    send(kHeadingHoldOn);
    lateralMode_ = kGoAroundTrack;
    armedLateralMode_ = kLateralNone;
}

void AutoflightLogic::flare() {
    autolandStage_ = 2;
    // Dropping the approach hold ends glide slope guidance, and the localizer hold keeps the
    // centreline. A target of -2000 ft lies below the runway, so the flare's vertical speed steers
    // the aircraft down without levelling off.
    send(kApproachHoldOff);
    send(kLocalizerHoldOn);
    send(kAltitudeHoldOn);
    send(kAltitudeSet, -2000);
    send(kVerticalSpeedSet, autolandFlareVs_);
}

void AutoflightLogic::restoreFcuTargets() {
    autolandStage_ = 0;
    // The flare sent its own targets without touching the stored selections, so these can simply
    // be sent again.
    send(kAltitudeSet, selectedAltitude_);
    send(kVerticalSpeedSet, selectedVerticalSpeed_);
}

void AutoflightLogic::retargetAltitude() {
    int target = getTargetAltitude();
    // Compared first so that the event goes out only when the host's altitude differs.
    if (target != SimVars::getAutopilotAltitude()) send(kAltitudeSet, target);
}

void AutoflightLogic::pushVsToHost() {
    if (selectedVerticalSpeed_ == SimVars::getAutopilotVerticalSpeed()) return;
    if (!fpaMode_) {
        send(kVerticalSpeedSet, selectedVerticalSpeed_);
        // A vertical speed of zero is sent but does not engage the altitude hold.
        if (selectedVerticalSpeed_ != 0) send(kAltitudeHoldOn);
    } else if (selectedFpa_ != 0.0f) {
        send(kAltitudeHoldOn);
    }
}

// ---- Autothrust --------------------------------------------------------------

void AutoflightLogic::armAutothrust() {
    autothrustState_ = kAthrArmed;
    markFcuHardwareDirty(kFcuLampsDirty);
}

void AutoflightLogic::activateAutothrust() {
    autothrustState_ = kAthrActive;
    // The 0 changes only the mode here and sends the host no new target.
    if (getSpeedDisplay() != 0) selectMachTarget(0);
    else selectSpeedTarget(0);
    // Repeated because selectSpeedTarget returns before seeding when a climb or descent mode owns
    // the thrust.
    seedServo();
    markFcuHardwareDirty(kFcuLampsDirty);
}

void AutoflightLogic::disconnectAutothrust(int lockThrust) {
    autothrustState_ = kAthrOff;
    if (ThrustLevers* thrust = engineControlObject()) {
        // The thrust lock is set only on request and with a FADEC mode above 2. The servo is then
        // seeded again from the throttles.
        if (lockThrust && thrust->getFadecMode() > 2) thrust->setThrustLock(1);
        thrust->clearAutothrustProtections();
        thrust->seedServoFromThrottles();
    }
    markFcuHardwareDirty(kFcuLampsDirty);
}

void AutoflightLogic::pressAutothrustButton(int lockThrust) {
    // Only the active state disconnects; pressed while armed, the button activates.
    if (autothrustState_ == kAthrActive) {
        disconnectAutothrust(lockThrust);
        if (ThrustLevers* thrust = engineControlObject()) thrust->clearAutothrustProtections();
    } else {
        activateAutothrust();
    }
    markFcuHardwareDirty(kFcuLampsDirty);
}

// ---- Host modes at start -------------------------------------------------------

void AutoflightLogic::resetHostAutopilotModes() {
    if (SimVars::isAutothrottleArmed()) send(kAutothrottleArm);
    send(kMachHoldReset);
    send(kAirspeedHoldReset);
    send(kAltitudeHoldOff);
}

void AutoflightLogic::restoreFcuState() {
    int saved = SettingsStore::readFcuAutopilot();
    int mach = 0;
    if (SettingsStore::readFcuSpeedDisplay(&mach)) sharedData().setInt(kSlotFcuSpeedShowsMach, mach != 0 ? 1 : 0);
    SettingsStore::readFcuSpeedState(&speedMode_, &managedSpeed_, &autothrustState_);
    // Starts from the current value and goes through the setter below, so the value read back is
    // held within 6000 fpm either way.
    int verticalSpeed = selectedVerticalSpeed_;
    SettingsStore::readFcuVerticalState(&verticalMode_, &armedVerticalMode_, &expedite_, &verticalSpeed);
    SettingsStore::readFcuLateralState(&lateralMode_, &armedLateralMode_, &managedHeading_);

    // A hand-edited file must not put the machines in states they do not have.
    if (speedMode_ < kSpeed || speedMode_ > kThrustIdle) speedMode_ = kSpeed;
    if (autothrustState_ < kAthrOff || autothrustState_ > kAthrActive) autothrustState_ = kAthrOff;
    if (verticalMode_ < kVerticalNone || verticalMode_ > kSrs) verticalMode_ = kVerticalNone;
    if (armedVerticalMode_ < kVerticalNone || armedVerticalMode_ > kDescent) armedVerticalMode_ = kVerticalNone;
    if (lateralMode_ < kLateralNone || lateralMode_ > kGoAroundTrack) lateralMode_ = kLateralNone;
    if (armedLateralMode_ < kLateralNone || armedLateralMode_ > kLocalizer) armedLateralMode_ = kLateralNone;
    managedSpeed_ = managedSpeed_ != 0;
    managedHeading_ = managedHeading_ != 0;
    expedite_ = expedite_ != 0;
    setSelectedVerticalSpeed(verticalSpeed);

    // The host decides whether the autopilot is on; the saved value only tells which of states 1
    // to 3 applies, with 1 as the fallback.
    if (!SimVars::isAutopilotOn()) autopilotState_ = 0;
    else autopilotState_ = (saved >= 1 && saved <= 3) ? saved : 1;

    if (verticalMode_ == kVerticalSpeed && selectedVerticalSpeed_ != 0) {
        send(kVerticalSpeedSet, selectedVerticalSpeed_);
        send(kAltitudeHoldOn);
    } else if (verticalMode_ == kAltitude || verticalMode_ == kAltitudeCapture) {
        // Both altitude modes resume as a capture.
        verticalMode_ = kAltitudeCapture;
        send(kAltitudeHoldOn);
        dashVsWindow();
    } else if (verticalMode_ == kOpenClimb || verticalMode_ == kOpenDescent) {
        send(kAltitudeSet, selectedAltitude_);
        send(kAltitudeHoldOn);
        // Going through the engage path again also restores the thrust mode, the armed altitude
        // and the dashed window. Climb, descent and SRS keep their saved mode with no vertical
        // event sent.
        engageOpenMode(verticalMode_ == kOpenClimb);
    }
    // NAV needs the host's heading hold as well, as engageManagedHeading does; other lateral modes
    // start with it off.
    send(lateralMode_ == kHeading || lateralMode_ == kNav ? kHeadingHoldOn : kHeadingHoldOff);
}

