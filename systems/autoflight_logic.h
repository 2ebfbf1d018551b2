/*
 * Keeps one set of active and armed guidance modes, changed both by pilot commands and by a
 * per-frame update, and drives the host autopilot from them with key events. Each update measures
 * the distance to the host's altitude target once, then runs altitude captures, the alert,
 * approach and take-off modes, climb and descent transitions, autoland and the after-landing
 * steps, and publishes the modes. The order matters: a constraint found by the transitions is what
 * the next frame's captures work with.
 */
#pragma once
// The flight-guidance object: FCU targets, autopilot and autothrust states and
// modes. It flies the aircraft by choosing which of the host autopilot's holds
// run and with which values, through host key events.

#include "systems/autoflight_update.h"

class AutoflightLogic {
public:
    // Vertical modes.
    enum : int {
        kVerticalNone = 0, kGlideslope = 1, kGlideslopeCapture = 2, kAltitude = 3, kAltitudeCapture = 4,
        kVerticalSpeed = 5, kClimb = 6, kDescent = 7, kOpenClimb = 8, kOpenDescent = 9, kSrs = 10,
    };
    // Lateral modes.
    enum : int {
        // In kTrack and kGoAroundTrack the update corrects the host heading for drift each frame:
        // track 2 with 5 degrees of drift gives (2 - 5 + 360) % 360 = 357.
        kLateralNone = 0, kRunway = 1, kRunwayTrack = 2, kHeading = 3, kTrack = 4, kNav = 5,
        kLocalizerCapture = 6, kLocalizer = 7, kGoAroundTrack = 8,
    };
    // Speed modes.
    enum : int { kSpeed = 1, kMach = 2, kThrustClimb = 3, kThrustIdle = 4 };
    // Autothrust states.
    enum : int { kAthrOff = 0, kAthrArmed = 1, kAthrActive = 2 };

    AutoflightLogic();

    void update();
    // The autoland stages, run by the update from the approach phase on.
    void updateAutoland();

    // The altitude-capture tuning; the capture margin changes only for a positive value.
    void setTuning(int captureDelta, int tolerance, int flareVs) {
        if (captureDelta > 0) captureDelta_ = captureDelta;
        altitudeTolerance_ = tolerance;
        autolandFlareVs_ = flareVs;
    }
    int altitudeCaptureDelta() const { return captureDelta_; }
    int altitudeTolerance() const { return altitudeTolerance_; }
    int autolandFlareVs() const { return autolandFlareVs_; }

    // Accessors.
    int getSelectedAltitude() const { return selectedAltitude_; }
    // A constraint of 0 or -1 means none. Descending to 5000 ft with a 9000 ft floor on the way
    // gives 9000.
    int getTargetAltitude() const { return constraintAltitude_ > 0 ? constraintAltitude_ : selectedAltitude_; }
    int getSelectedVerticalSpeed() const { return selectedVerticalSpeed_; }
    int getSelectedTrack() const { return selectedTrack_; }
    float getSelectedFpa() const { return selectedFpa_; }
    int getAutopilotState() const { return autopilotState_; }   // 0 off, 1 AP1, 2 AP2, 3 both
    int getAutothrustState() const { return autothrustState_; }   // 0 off, 1 armed, 2 active
    int getSpeedMode() const { return speedMode_; }
    int isManagedSpeed() const { return managedSpeed_; }
    int isManagedHeading() const { return managedHeading_; }
    int getLateralMode() const { return lateralMode_; }
    int getArmedLateralMode() const { return armedLateralMode_; }
    int getVerticalMode() const { return verticalMode_; }
    int getArmedVerticalMode() const { return armedVerticalMode_; }
    int isTrackMode() const { return trackMode_; }
    int isFpaMode() const { return fpaMode_; }
    int isExpediteMode() const { return expedite_; }
    int isMetricAltitude() const { return metricAltitude_; }
    int isVsWindowDashed() const { return vsWindowDashed_; }
    int getConstraintAltitude() const { return constraintAltitude_; }
    int getVerticalDeviation() const { return verticalDeviation_; }
    int getPredictedVerticalDeviation() const { return predictedVerticalDeviation_; }
    int isApproachingSelectedAltitude() const { return approachingSelectedAltitude_; }
    int isDeviatingFromSelectedAltitude() const { return deviatingFromSelectedAltitude_; }
    int isAutolandEngaged() const { return autolandStage_ != 0 ? 1 : 0; }
    int isAutolandWithAutopilot() const { return autolandStage_ != 0 && autopilotState_ != 0 ? 1 : 0; }
    int getAutolandStage() const { return autolandStage_; }
    int isFdResetInProgress() const { return fdResetInProgress_; }
    int isAutopilotOffWarning() const { return autopilotOffWarning_; }
    int isAutothrustActive() const { return autothrustState_ == kAthrActive ? 1 : 0; }
    int isAutothrustArmed() const { return autothrustState_ == kAthrArmed ? 1 : 0; }
    int isAutothrustOff() const { return autothrustState_ == kAthrOff ? 1 : 0; }
    int isAutothrustEngaged() const { return autothrustState_ != kAthrOff ? 1 : 0; }
    int isSpeedModeSpeed() const { return speedMode_ == kSpeed ? 1 : 0; }
    int isSpeedModeMach() const { return speedMode_ == kMach ? 1 : 0; }
    int getSpeedDisplay() const;   // 0 knots, 1 Mach
    int isNearLevelOff() const { return nearLevelOff_; }
    int getSrsPitchMin() const { return srsPitchMin_; }
    int getSrsPitchMax() const { return srsPitchMax_; }
    int hasRunwayModeSource() const { return runwayModeSource_ != 0 ? 1 : 0; }
    int isOpenClimb() const { return verticalMode_ == kOpenClimb ? 1 : 0; }
    int isOpenDescent() const { return verticalMode_ == kOpenDescent ? 1 : 0; }
    int isManagedClimb() const { return verticalMode_ == kClimb ? 1 : 0; }
    int isManagedDescent() const { return verticalMode_ == kDescent ? 1 : 0; }
    int isClimbOrDescentMode() const;
    double getRunwayTrackError() const;
    int isOwnEventPending() const { return ownEventPending_; }

    // Setters.
    int setSelectedAltitude(int feet);
    void setSelectedVerticalSpeed(int fpm);
    void setSelectedTrack(int degrees);
    void setSelectedFpa(float degrees);
    void setLateralMode(int mode) { lateralMode_ = mode; }
    void setArmedLateralMode(int mode) { armedLateralMode_ = mode; }
    void setVerticalMode(int mode) { verticalMode_ = mode; }
    void setArmedVerticalMode(int mode) { armedVerticalMode_ = mode; }
    void setSpeedModeValue(int mode) { speedMode_ = mode; }
    // Lasts until the next runClimbTransitions, which resets the constraint to -1 and derives it
    // again from the flight plan.
    void setConstraintAltitude(int feet) { constraintAltitude_ = feet; }
    void setVerticalDeviation(int feet) { verticalDeviation_ = feet; }
    void setAutolandStage(int stage) { autolandStage_ = stage; }

    // Speed commands.
    void selectSpeedTarget(int sendNow);
    void selectMachTarget(int sendNow);
    void engageManagedSpeed();
    void disengageManagedSpeed();
    void refreshSpeedMode();

    // Vertical commands.
    void dashVsWindow();
    void undashVsWindow();
    void engageOpenClimb();
    void engageOpenDescent();
    void armOrEngageManagedClimb();
    void engageManagedDescent();
    void pullAltitudeKnob();
    void pushAltitudeKnob();
    void pushVsKnob();
    void pullVsKnob();
    void toggleExpedite();
    int toggleMetricAltitude();

    // Lateral and approach commands.
    void toggleApproachMode();
    void leaveApproachModes();
    void toggleLocalizerMode();
    void engageManagedHeading();
    void ensureHeadingHold();
    void leaveManagedHeading();
    void selectHeadingMode();
    void selectHeading(double degrees);
    void toggleTrackMode();

    // Take-off, go-around and landing.
    void armTakeoffModes();
    void engageSrs();
    void engageGoAround();
    void flare();
    void restoreFcuTargets();
    void retargetAltitude();
    // updateVerticalDeviation only stores its -1000 ft/min; it reaches this call through the next
    // captureAltitudes, while the managed descent is in SPEED.
    void pushVsToHost();

    // Autothrust.
    void armAutothrust();
    void activateAutothrust();
    void disconnectAutothrust(int lockThrust);
    void pressAutothrustButton(int lockThrust);

    // Host modes at start and after a reload.
    void resetHostAutopilotModes();
    void restoreFcuState();

    // Autopilot engagement (autopilot_engagement.cpp).
    void pressAp1Button();
    void pressAp2Button();
    void engageHostAutopilot();
    void disengageAutopilot();
    void onHostAutopilotMasterEvent();
    void disengageWithWarning();

private:
    void pressApButton(int own, int other);
    void engageOpenMode(bool climb);
    void setNearLevelOff();
    void enterDescentPhase();
    void sendAltitudeHold(int feet);
    // Steps of the per-frame update (autoflight_update.cpp).
    void captureAltitudes(int alt, int d);
    // Runs after captureAltitudes, so a capture within the tolerance becomes kAltitude in the same
    // frame. The alert is marked as played even when an engaged autopilot keeps it silent, so
    // disconnecting inside the margin does not sound it.
    void updateAltitudeAlert(int d);
    // The localizer is handled first because the glide slope may only be joined on it; both can be
    // captured in one frame.
    void captureApproach();
    void runTakeoffModes(int alt);
    // The acceleration altitude counts as crossed when it lies between two frames' altitudes: 1500
    // ft with 1490 then 1505. The constraint must be known before a levelled descent resumes: at
    // 9000 ft with a 300 ft margin, a next constraint of 7000 is below 8700, so it goes on.
    void runClimbTransitions(int alt);
    // Needs this frame's constraint. The held altitude is rounded down to hundreds, 8470 ft
    // becoming 8400.
    void holdDescentAboveTarget(int alt);
    // Between -600 and -100 ft of deviation the speed mode is left alone, so the descent does not
    // flip between SPEED and idle around one limit.
    void updateVerticalDeviation(int alt);
    // A touchdown time of 0 means airborne, so a landing at simulation time 0 is stored as 1e-6.
    // The reset at 60 s moves the touchdown time to exactly 60 s ago, which times the directors'
    // return and the end of the reset from that moment.
    void runAfterTouchdown(int onGround);
    // A value is remembered only after it was written, so a failed variable registration is tried
    // again next frame.
    void publishModes();

    AutoflightFrameState frame_;

    int selectedAltitude_ = 0;
    int selectedVerticalSpeed_ = 0;
    int selectedTrack_ = 0;
    // At 70 m/s over the ground, -3 degrees gives about -722 ft/min, sent to the host as -700.
    float selectedFpa_ = 0.0f;
    int autopilotState_ = 0;
    int ownEventPending_ = 0;
    int autopilotOffWarning_ = 0;
    int silentOwnEvent_ = 0;
    int autothrustState_ = 0;
    int speedMode_ = 0;
    int verticalMode_ = 0;
    int armedVerticalMode_ = 0;
    int lateralMode_ = 0;
    int armedLateralMode_ = 0;
    int trackMode_ = 0;
    int fpaMode_ = 0;
    int managedSpeed_ = 0;
    int managedHeading_ = 0;
    int metricAltitude_ = 0;
    int vsWindowDashed_ = 0;
    int constraintAltitude_ = 0;
    // The managed descent armed under an armed glide slope: levelled at a constraint with
    // APPR pressed, the descent still goes on past the fix.
    int descentArmedWithGlideslope_ = 0;
    int nearLevelOff_ = 0;
    // SRS captures use the larger of this and a sixth of the climb rate: 3000 ft/min starts them
    // 500 ft below.
    int captureDelta_ = 300;
    int altitudeTolerance_ = 50;
    int srsPitchMin_ = 9;
    int srsPitchMax_ = 18;
    // 0 none, 1 the heading read at take-off thrust, 2 the departure runway's ILS. Cleared in the
    // air.
    int runwayModeSource_ = 0;
    int runwayHeading_ = 0;
    int expedite_ = 0;
    // Becomes 1 only between 350 and 400 ft radio altitude with localizer and glide slope both
    // captured, so missing that window leaves no flare. Directors off or TOGA return it to 0.
    int autolandStage_ = 0;
    int autolandFlareVs_ = -400;
    int fdResetInProgress_ = 0;
    // 1 ready for the reset, 2 directors switched off and due back on, 3 done. A flight phase
    // below 5 makes it ready again.
    int fdResetState_ = 0;
    int verticalDeviation_ = 0;
    // The deviation plus 40 times its change since the last frame: from -210 to -200 ft gives 200.
    int predictedVerticalDeviation_ = 0;
    int approachingSelectedAltitude_ = 0;
    int deviatingFromSelectedAltitude_ = 0;
};

// Host key events the autoflight logic sends.
namespace AutoflightEvents {
inline constexpr unsigned kAutopilotMaster = 65580;
inline constexpr unsigned kHeadingHoldToggle = 65798;
inline constexpr unsigned kLocalizerHoldOn = 65805;
inline constexpr unsigned kLocalizerHoldOff = 65813;
inline constexpr unsigned kApproachHoldOn = 65806;
inline constexpr unsigned kApproachHoldOff = 65814;
inline constexpr unsigned kHeadingHoldOn = 65807;
inline constexpr unsigned kHeadingHoldOff = 65815;
inline constexpr unsigned kAutothrottleArm = 65860;
inline constexpr unsigned kVerticalSpeedSet = 66036;
inline constexpr unsigned kAirspeedSet = 66037;
inline constexpr unsigned kMachSet = 66038;
inline constexpr unsigned kHeadingSet = 66042;
inline constexpr unsigned kAltitudeHoldOn = 66103;
inline constexpr unsigned kAltitudeHoldOff = 66104;
inline constexpr unsigned kHeadingModeOn = 66106;
inline constexpr unsigned kAirspeedHoldReset = 66110;
inline constexpr unsigned kMachHoldReset = 66113;
inline constexpr unsigned kAltitudeSet = 66124;
// A toggle carries no wanted state, so the update checks whether the directors are on before
// sending it.
inline constexpr unsigned kFlightDirectorToggle = 66288;
}  // namespace AutoflightEvents
