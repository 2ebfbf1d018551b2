#include "systems/sound_manager.h"

SoundManager::SoundManager() = default;
void SoundManager::stopLoopingSounds() {}
