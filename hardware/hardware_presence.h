#pragma once
// Whether the cockpit hardware of each kind is registered for the current user.
// Each test is evaluated on first use and cached for the module load: a
// device counts when its installer registered its identity code as the "ID"
// value of its key; the MCDU also needs a server port in the settings.

int isMcduHardwarePresent();
int isEcamControlPanelHardwarePresent();
int isRmpHardwarePresent();

// Forgets the cached tests, so the next use of each reads the registry and
// the settings again, as a new module load does.
void forgetHardwarePresence();
