#pragma once
// Whether the cockpit hardware of each kind is registered for the current user.
// Each test is evaluated on first use and cached for the module load.

int isMcduHardwarePresent();
int isEcamControlPanelHardwarePresent();
int isRmpHardwarePresent();
