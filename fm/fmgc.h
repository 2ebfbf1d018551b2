#pragma once
// The flight management and guidance computer: phases, performance data and flight plans.

class Fmgc {
public:
    void update();
    void updateClimbPrediction();
    void updateLevelOffPrediction();
};
