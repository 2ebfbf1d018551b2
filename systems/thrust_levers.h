#pragma once
// The thrust levers and engine control: detents, FADEC modes and the host
// throttles, driven directly or through the autothrust's N1 servo.
#include <cstdint>

class ThrustLevers {
public:
    // The engine and autothrust tuning of the data file, in its order.
    struct AutothrustTuning {
        double accelerationFactor = 8.0;
        double speedModePredictionFactor = 4.0;
        double vsModePredictionFactor = 2.0;
        double speedFactor = 1.0;
        double machFactor = 375.0;
        double n1Amplificator = 12.0;
        double n1PredictionFactor = 4.0;
        int n1DeltaMax = 6000;
        double idleN1 = 27.0;
        double n1Tolerance = 10.0;
        double n1Ratio = 110.0;
        double vsSpeedFactor = 0.5;
        double vsMachFactor = 300.0;
        int vsDownMin = 500;
        int vsDownMax = 4000;
        int vsUpMin = 500;
        int vsUpMax = 4000;
        double maxReverse = 0.9;
    };
    // One FADEC governor's gains; a maximum of 0 or less means no limit.
    struct PidGains {
        double proportionalFactor = 2000.0;
        double integralFactor = 13.0;
        double derivativeFactor = 0.0;
        double proportionalMax = -1.0;
        double integralMax = -1.0;
        double derivativeMax = -1.0;
        double variationMax = -1.0;
    };

    // FADEC modes (lever detents).
    enum : int { kReverse = 0, kIdle = 1, kManual = 2, kClimb = 3, kFlex = 4, kMct = 5, kToga = 6 };

    static constexpr int kEngines = 4;
    static constexpr std::uint32_t kEventThrottle1Set = 65820;   // + engine index
    static constexpr std::uint32_t kEventThrottleAxis = 65765;

    ThrustLevers();

    void update();
    void setAutothrustTuning(const AutothrustTuning& tuning);
    void setFadecPidTuning(const PidGains& fixed, const PidGains& variable) {
        fixedGains_ = fixed;
        variableGains_ = variable;
    }
    const AutothrustTuning& autothrustTuning() const { return autothrust_; }
    const PidGains& fixedGains() const { return fixedGains_; }
    const PidGains& variableGains() const { return variableGains_; }

    // Lever inputs from the key router.
    void onThrottleAxis(int axisValue);
    void onThrottleKey(std::uint32_t event);
    void onEngineThrottleAxis(int engine, int axisValue);
    void onEngineThrottleKey(std::uint32_t event);
    // The host's autothrottle-arm toggle (the pilot's key or the module's echo).
    void onAutothrustArmEvent();

    // Lever state.
    int getFadecMode() const;
    int getEngineFadecMode(int engine) const { return valid(engine) ? fadecMode_[engine] : kIdle; }
    double getEngineTla(int engine) const;
    double getLeverPercent(int engine) const { return valid(engine) ? leverPercent_[engine] : 0.0; }
    double getLeverPosition(int engine) const;
    int getReverserState(int engine) const;
    // The detent of a lever percent; FLX on the ground, MCT in flight.
    static int detentOf(double percent, bool onGround);

    // Autothrust interface.
    void seedServoFromThrottles();
    void setVerticalSpeedSeed(int fpm) { vsIntegrator_ = fpm; }
    int getVerticalSpeedIntegrator() const { return vsIntegrator_; }
    int getServoOutput(int engine) const;
    void setThrustLock(int on);
    void clearAutothrustProtections() { alphaFloor_ = togaLock_ = alphaFloorArmed_ = 0; }
    int isLeverLimitingThrust() const { return leverThrustDemand_ != 0.0 ? 1 : 0; }
    double getLeverThrustDemand() const { return leverThrustDemand_; }
    double getTargetN1() const { return targetN1_; }
    int isThrustIdle() const { return idleFlag_; }
    double getIdleN1() const { return idleN1_; }
    int isVariableGainSet() const { return gainSet_; }

    // Alpha floor and the locks.
    void triggerAlphaFloor();
    void endAlphaFloor();
    int isAlphaFloor() const { return alphaFloor_; }
    int isAlphaFloorArmed() const { return alphaFloorArmed_; }
    int isTogaLock() const { return togaLock_; }
    int isThrustLocked() const { return thrustLock_; }
    int isThrustLockAlert() const { return thrustLockAlert_; }
    double getLockedN1() const { return lockedN1_; }
    int isUnclampedEngineDisplay() const { return unclampedDisplay_; }

    // The speed loops (autothrust_servo.cpp).
    void computeSpeedModeN1Target();
    void runVerticalSpeedCommand();
    void runAutothrustServo();

private:
    static bool valid(int engine) { return engine >= 0 && engine < kEngines; }
    int engineCount() const;
    bool areAllLeversIdle() const;
    void setAllLevers(double percent);
    void setOneLever(int engine, double percent);
    void setLeverDemand(int engine);
    void armFromLevers();
    void outputStep();
    void animateLevers();
    double axisPercent(int axisValue);
    double manualLeverN1(int engine) const;

    // Lever calibration.
    std::uint32_t axisMin_ = 190;
    std::uint32_t axisMax_ = 32575;
    AutothrustTuning autothrust_;

    // Per engine.
    int servoOutput_[kEngines] = {};
    int fadecMode_[kEngines] = {kManual, kManual, kManual, kManual};
    double leverPercent_[kEngines] = {};

    int vsIntegrator_ = 0;
    int alphaFloor_ = 0;
    int togaLock_ = 0;
    int alphaFloorArmed_ = 1;
    int idleFlag_ = 0;
    int gainSet_ = 0;
    double idleN1_ = 27.0;
    double leverThrustDemand_ = 0.0;
    int thrustLock_ = 0;
    int thrustLockAlert_ = 0;
    double lockedN1_ = 0.0;
    double targetN1_ = 0.0;
    double keyboardLever_ = 0.0;
    double engineKeyboardLever_[kEngines] = {};
    int unclampedDisplay_ = 0;
    PidGains fixedGains_;
    PidGains variableGains_;

    // Kept for the object's life: the first update, the lock timer, the
    // animation variables, the arming permission and the servo's memory.
    bool firstUpdateDone_ = false;
    double lockStart_ = -1.0;
    int leverVarIds_[kEngines] = {};
    int leverVarCount_ = 0;
    int armingPermission_ = 0;
    int autothrustArmEcho_ = 0;
    bool wasOnGround_ = true;
    double integral_[kEngines] = {};
    double previousError_[kEngines] = {};
    double previousOutput_[kEngines] = {};
};
