#include "hardware/rmp_hardware.h"

void blankRmpHardware() {}
