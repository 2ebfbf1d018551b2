#pragma once
// The flight management and guidance computer: phases, performance data and flight plans.

class Fmgc {
public:
    void update();
    void updateClimbPrediction();
    void updateLevelOffPrediction();
    int getCostIndex() const { return costIndex_; }
    double getPerfFactor() const { return perfFactor_; }
    int getUnit() const { return unit_; }
    void setUnit(int flag) { unit_ = flag; }
    int getSaveMode() const { return saveMode_; }
    void setSaveMode(int mode) { saveMode_ = mode; }
    int getAutoPause() const { return autoPause_; }
    void setAutoPause(int value) { autoPause_ = value; }
    void resetFlight(int) {}

private:
    int unit_ = 1;
    int saveMode_ = 1;
    int autoPause_ = 1;
    int costIndex_ = 0;
    double perfFactor_ = 0.0;
};
