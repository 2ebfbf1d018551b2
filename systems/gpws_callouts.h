#pragma once
// The ground-proximity voice alerts (SINK RATE, TOO LOW TERRAIN, TOO LOW GEAR,
// TOO LOW FLAPS) with their latched flags, and the automatic radio-altitude
// callouts from 1000 ft down to 10 ft with RETARD at 20 ft and MINIMUMS at
// the decision height. Each callout arms above 1.1 times its height and sounds
// once as the aircraft descends through it. Panel thread only.
#include <cstdint>
#include <memory>

#include "platform/sound/sound_sample.h"

class GpwsCallouts {
public:
    static constexpr int kCalloutCount = 11;
    static constexpr int kCalloutHeights[kCalloutCount] = {1000, 500, 400, 300, 200, 100, 50, 40, 30, 20, 10};
    enum Alert : int { kSinkRate, kTooLowGear, kTooLowFlaps, kTooLowTerrain, kAlertCount };

    struct Callout {
        int heightFt = 0;
        std::unique_ptr<platform::sound::SoundSample> sound;
        int armed = 0;
    };

    GpwsCallouts();

    void update();

    // The overhead GPWS pushbuttons.
    void setSystemOn(int on) { systemOn_ = on; }
    int isSystemOn() const { return systemOn_; }
    void setTerrainSwitch(int on) { terrainSwitch_ = on; }
    int getTerrainSwitch() const { return terrainSwitch_; }
    void setGlideSlopeMode(int on) { glideSlopeSwitch_ = on; }
    int isGlideSlopeModeOn() const { return glideSlopeSwitch_; }
    void setFlapAlertSwitch(int on) { flapAlertSwitch_ = on; }
    int getFlapAlertSwitch() const { return flapAlertSwitch_; }
    // 1 normal (landing flaps = configuration 5), 0 landing flap 3 (configuration 4 or 5).
    void setFlapModeSwitch(int mode) { flapModeSwitch_ = mode; }
    int getFlapModeSwitch() const { return flapModeSwitch_; }

    // The four latched alerts, in Alert order; the data export copies and zeroes them.
    std::int32_t* getAlertFlags() { return alertFlags_; }

    const Callout& callout(int index) const { return callouts_[index]; }
    int isMinimumsArmed() const { return minimumsArmed_; }

private:
    int systemOn_ = 1;
    Callout callouts_[kCalloutCount];
    std::unique_ptr<platform::sound::SoundSample> minimumsSound_;
    int minimumsArmed_ = 0;
    std::unique_ptr<platform::sound::SoundSample> retardSound_;
    int calloutCount_ = kCalloutCount;
    int terrainSwitch_ = 1;
    int glideSlopeSwitch_ = 1;
    int flapAlertSwitch_ = 1;
    int flapModeSwitch_ = 1;
    std::int32_t alertFlags_[kAlertCount] = {0, 0, 0, 0};
};
