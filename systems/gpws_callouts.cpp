#include "systems/gpws_callouts.h"

void GpwsCallouts::update() {}
