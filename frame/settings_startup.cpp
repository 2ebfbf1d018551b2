/*
 * Applies no start-up options and leaves all state as it was.
 */
#include "frame/settings_store.h"

void SettingsStore::loadStartupSettings() {}
