#include "fm/fmgc.h"

#include "frame/sim_vars.h"

void Fmgc::update() {}
void Fmgc::updateClimbPrediction() {}
void Fmgc::updateLevelOffPrediction() {}

// Clean and gear up until the configuration tables arrive: the host's VMO.
double getMaxSpeed() { return SimVars::getMaxOperatingSpeedKnots(); }
double getMaxMach() { return 0.82; }
