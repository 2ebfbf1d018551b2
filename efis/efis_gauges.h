#pragma once
// The EFIS display gauges, in the order the host lists them.
#include "platform/gauge/gauge_header.h"

extern platform::gauge::GaugeHeader pfdGaugeHeader;
extern platform::gauge::GaugeHeader ndGaugeHeader;
