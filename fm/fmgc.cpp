#include "fm/fmgc.h"

void Fmgc::update() {}
void Fmgc::updateClimbPrediction() {}
void Fmgc::updateLevelOffPrediction() {}
