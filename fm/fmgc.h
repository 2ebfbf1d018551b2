#pragma once
// The flight management and guidance computer: phases, performance data and flight plans.

class Fmgc {
public:
    void update();
    void updateClimbPrediction();
    void updateLevelOffPrediction();
    int getCostIndex() const { return costIndex_; }
    double getPerfFactor() const { return perfFactor_; }

private:
    int costIndex_ = 0;
    double perfFactor_ = 0.0;
};
