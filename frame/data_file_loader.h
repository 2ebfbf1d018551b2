#pragma once
// The data file load run once per module load by the System gauge's first
// pre-install: deciphers the tuning constants and display layouts.
#include "platform/gauge/gauge_header.h"

// Returns the loader's result: 1 when the data file was read, 0 when it was not.
int loadDataFile(platform::gauge::GaugeHeader* gauge);
