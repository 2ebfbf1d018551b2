#include "systems/switch_toggle_sync.h"

void SwitchToggleSync::update() {}
int SwitchToggleSync::isAcPowerAvailable() const { return 0; }
