/*
 * Loads and saves nothing, and gives 0 as the MCDU port.
 */
#include "frame/settings_store.h"

void SettingsStore::loadStartupSettings() {}
void SettingsStore::saveCockpitState(int) {}
int SettingsStore::readMcduPortNumber() { return 0; }
