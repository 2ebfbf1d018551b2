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

private:
    int captureDelta_ = 0;
    int altitudeTolerance_ = 50;
    int autolandFlareVs_ = -400;
};
