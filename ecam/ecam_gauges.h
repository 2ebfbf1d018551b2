#pragma once
// The ECAM display gauges, in the order the host lists them.
#include "platform/gauge/gauge_header.h"

extern platform::gauge::GaugeHeader ewdGaugeHeader;
extern platform::gauge::GaugeHeader sdGaugeHeader;
