#pragma once
// Flaps, slats and the speed brake with their levers and host events: the
// configuration recognised from the host's flap and slat angles, automatic
// flap moves between the host detents by speed, the speed-brake lever steps,
// the module's own ground-spoiler arming and the spoilers on reverse.
#include <cstdint>

class FlightControlPeers;

class FlapsSpeedbrake {
public:
    static constexpr int kConfigurations = 10;   // entries of an angle table
    static constexpr int kFlapConfigurations = 6; // configurations 0 (clean) .. 5 (FULL)

    // Host key events.
    static constexpr std::uint32_t kEventSpoilerToggle = 65589;
    static constexpr std::uint32_t kEventSpoilerSet = 65786;
    static constexpr std::uint32_t kEventFlapsDetent0 = 65595;
    static constexpr std::uint32_t kEventFlapsDetent1 = 65597;
    static constexpr std::uint32_t kEventFlapsDetent2 = 65599;
    static constexpr std::uint32_t kEventFlapsDetent3 = 65601;
    static constexpr std::uint32_t kEventSpoilersRetract = 66065;
    static constexpr std::uint32_t kEventSpoilerArmOn = 66066;
    static constexpr std::uint32_t kEventSpoilerArmOff = 66067;

    static constexpr int kFullSpoiler = 16384;

    FlapsSpeedbrake();
    void update();

    // The peers this model asks for the thrust-lever state; the built-in ones by default.
    void setPeers(FlightControlPeers* peers);

    // Lever tuning of the data file. A handle-position count below 3 would
    // leave no step between the first and the top one (and divide by zero);
    // such a set is refused and the previous values stay.
    void setSpoilerTuning(int halfPosition, int minimumPosition, int positions);
    int spoilerHalfPosition() const { return spoilerHalfPosition_; }
    int spoilerMinimumPosition() const { return spoilerMinimumPosition_; }
    int spoilerPositions() const { return spoilerPositions_; }
    int getSpoilerHalfPosition() const { return spoilerHalfPosition_; }

    // Angle tables of the display configuration, in degrees per configuration.
    // A table of 10 or more entries, or with a value that is not a number, is
    // refused and the previous one stays.
    void setFlapPositions(const double* angles, int count);
    void setSlatPositions(const double* angles, int count);

    int getFlapHandleIndex() const;
    int getFlapConfiguration();
    bool isFlapHandleMismatch();
    bool isFlapsExtending();
    bool isFlapsOrSlatsExtended() const;
    // Host flap units (0..16384) of configuration 0..5, FULL being 16384; 0 outside.
    double getNormalisedFlapPosition(int configuration) const;
    // The larger trailing-edge flap position of the two wings, asked of the host now.
    double getMaxTrailingEdgeFlap() const;

    int isGroundSpoilersArmed() const { return groundSpoilersArmed_; }
    int getSpeedbrakeStep() const { return speedbrakeStep_; }
    int getLeverAnimation() const { return leverAnimation_; }
    int isLeverAnimating() const { return animating_; }

    // Speed-brake lever clicks; the step stays within the lever's positions.
    void stepSpeedbrake(int delta);
    // The setter of the lever's named variable; ignored while the lever animates.
    void setSpeedbrakeStep(int step);
    // The key router's handler of the host's speed-brake key.
    void onSpoilerKey();

private:
    void sendStep();
    void moveStep(int step);
    void updateAutomaticFlaps();
    void updateGroundSpoilerArming();
    void updateSpoilers();
    void updateLeverAnimation();
    void computeStepSize();

    FlightControlPeers* peers_;
    double flapAngles_[kConfigurations] = {};
    double slatAngles_[kConfigurations] = {};
    double normalisedFlap_[kFlapConfigurations] = {};
    int flapCount_ = 0;
    int slatCount_ = 0;
    int groundSpoilersArmed_ = 0;
    int armingLatched_ = 0;
    int speedbrakeStep_ = 0;
    int spoilerHalfPosition_ = 8192;
    double stepSize_ = 764.0;
    int spoilerMinimumPosition_ = 5900;
    int spoilerPositions_ = 5;
    int leverAnimation_ = 0;
    int animating_ = 0;
};
