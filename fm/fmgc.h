#pragma once
// The flight management and guidance computer: phases, performance data and flight plans.

class Fmgc {
public:
    void update();
    void updateClimbPrediction();
    void updateLevelOffPrediction();
    int getCostIndex() const { return costIndex_; }
    double getPerfFactor() const { return perfFactor_; }

    // What the autoflight reads of the FMGC. Until the performance and speed
    // computations arrive these are plain values, settable by their owners.
    int getFmsFlightPhase() const { return fmsFlightPhase_; }
    void setFmsFlightPhase(int phase) { fmsFlightPhase_ = phase; }
    int getActivePlanLegCount() const { return activePlanLegCount_; }
    void setActivePlanLegCount(int legs) { activePlanLegCount_ = legs; }
    // VLS for a configuration (-1 current) and weight in kg (0 or less: current); 0 = none known.
    int getLowestSelectableSpeed(int /*configuration*/, double /*weightKg*/) const { return lowestSelectableSpeed_; }
    void setLowestSelectableSpeed(int knots) { lowestSelectableSpeed_ = knots; }
    // Green dot for a weight in kg; -1 without an engaged flight augmentation computer.
    double facGreenDotSpeed(double /*weightKg*/) const { return greenDotSpeed_; }
    void setGreenDotSpeed(double knots) { greenDotSpeed_ = knots; }
    int getLowerSpeedMargin() const { return lowerSpeedMargin_; }   // -1 none
    void setLowerSpeedMargin(int knots) { lowerSpeedMargin_ = knots; }
    // N1 limit in percent for the present thrust-lever mode.
    double getCurrentThrustLimit() const { return currentThrustLimit_; }
    void setCurrentThrustLimit(double n1) { currentThrustLimit_ = n1; }

private:
    int costIndex_ = 0;
    double perfFactor_ = 0.0;
    int fmsFlightPhase_ = 0;
    int activePlanLegCount_ = 0;
    int lowestSelectableSpeed_ = 0;
    double greenDotSpeed_ = -1.0;
    int lowerSpeedMargin_ = -1;
    double currentThrustLimit_ = 0.0;
};

// VMAX for the present configuration, and the maximum operating Mach.
double getMaxSpeed();
double getMaxMach();
