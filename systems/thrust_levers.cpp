#include "systems/thrust_levers.h"

void ThrustLevers::update() {}
