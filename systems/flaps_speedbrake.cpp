#include "systems/flaps_speedbrake.h"

void FlapsSpeedbrake::update() {}
