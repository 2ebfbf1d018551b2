#pragma once
// The MCDU gauge.
#include "platform/gauge/gauge_header.h"

extern platform::gauge::GaugeHeader mcduGaugeHeader;
