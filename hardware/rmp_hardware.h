#pragma once
// The radio management panels' hardware lamps and displays.

// All lamps off, both displays blank, lighting off.
void blankRmpHardware();
