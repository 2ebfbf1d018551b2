#include "systems/fbw_control_laws.h"

void FbwControlLaws::update() {}
