#include "systems/apu.h"

void Apu::update() {}
void Apu::updateSound() {}
