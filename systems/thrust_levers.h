#pragma once
// The thrust levers and engine control: detents, FADEC modes and the host throttles.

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
    // One FADEC governor's gains; a maximum below 0 means no limit.
    struct PidGains {
        double proportionalFactor = 2000.0;
        double integralFactor = 13.0;
        double derivativeFactor = 0.0;
        double proportionalMax = -1.0;
        double integralMax = -1.0;
        double derivativeMax = -1.0;
        double variationMax = -1.0;
    };

    void update();
    void setAutothrustTuning(const AutothrustTuning& tuning) { autothrust_ = tuning; }
    void setFadecPidTuning(const PidGains& fixed, const PidGains& variable) {
        fixedGains_ = fixed;
        variableGains_ = variable;
    }
    const AutothrustTuning& autothrustTuning() const { return autothrust_; }

    static constexpr int kEngines = 4;
    // Each engine's FADEC mode and thrust-lever angle, kept by the cockpit snapshot.
    int getEngineFadecMode(int engine) const { return valid(engine) ? fadecMode_[engine] : 0; }
    double getEngineTla(int engine) const { return valid(engine) ? tla_[engine] : 0.0; }
    const PidGains& fixedGains() const { return fixedGains_; }
    const PidGains& variableGains() const { return variableGains_; }

private:
    static bool valid(int engine) { return engine >= 0 && engine < kEngines; }
    int fadecMode_[kEngines] = {1, 1, 1, 1};
    double tla_[kEngines] = {};
    AutothrustTuning autothrust_;
    PidGains fixedGains_;
    PidGains variableGains_;
};
