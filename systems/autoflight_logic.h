#pragma once
// The flight-guidance object: FCU targets, autopilot and autothrust states and modes.

class AutoflightLogic {
public:
    void update();
    int isAutothrustEngaged() const;

    // The altitude-capture tuning; the capture margin changes only for a positive value.
    void setTuning(int captureDelta, int tolerance, int flareVs) {
        if (captureDelta > 0) captureDelta_ = captureDelta;
        altitudeTolerance_ = tolerance;
        autolandFlareVs_ = flareVs;
    }
    int altitudeCaptureDelta() const { return captureDelta_; }
    int altitudeTolerance() const { return altitudeTolerance_; }
    int autolandFlareVs() const { return autolandFlareVs_; }

    // The FCU state the cockpit snapshot keeps.
    int isManagedSpeed() const { return managedSpeed_; }
    int isManagedHeading() const { return managedHeading_; }
    int getAutopilotState() const { return autopilotState_; }   // 0 off, 1 AP1, 2 AP2, 3 both
    int getVerticalMode() const { return verticalMode_; }
    int getArmedVerticalMode() const { return armedVerticalMode_; }
    int isExpediteMode() const { return expedite_; }
    int getSelectedVerticalSpeed() const { return selectedVerticalSpeed_; }
    int getLateralMode() const { return lateralMode_; }
    int getArmedLateralMode() const { return armedLateralMode_; }
    int getAutolandStage() const { return autolandStage_; }
    int isAutolandWithAutopilot() const { return autolandWithAutopilot_; }
    int getAutothrustState() const { return autothrustState_; }   // 0 off, 1 armed, 2 active
    int getSpeedMode() const { return speedMode_; }

private:
    int captureDelta_ = 0;
    int altitudeTolerance_ = 50;
    int autolandFlareVs_ = -400;
    int managedSpeed_ = 0;
    int managedHeading_ = 0;
    int autopilotState_ = 0;
    int verticalMode_ = 0;
    int armedVerticalMode_ = 0;
    int expedite_ = 0;
    int selectedVerticalSpeed_ = 0;
    int lateralMode_ = 0;
    int armedLateralMode_ = 0;
    int autolandStage_ = 0;
    int autolandWithAutopilot_ = 0;
    int autothrustState_ = 0;
    int speedMode_ = 0;
};
