#include "systems/autoflight_logic.h"

void AutoflightLogic::update() {}
int AutoflightLogic::isAutothrustEngaged() const { return 0; }
