#include "systems/cockpit_noise.h"

void CockpitNoise::update() {}
void CockpitNoise::stopSounds() {}
