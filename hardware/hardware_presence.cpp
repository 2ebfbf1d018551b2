#include "hardware/hardware_presence.h"

// The registry look-up of the hardware comes with the hardware links; until
// then no hardware is present.
int isMcduHardwarePresent() { return 0; }
int isEcamControlPanelHardwarePresent() { return 0; }
int isRmpHardwarePresent() { return 0; }
