#pragma once
// The EFIS display gauges, in the order the host lists them.
#include "platform/gauge/gauge_header.h"

class NdDisplay;
class PfdDisplay;

extern platform::gauge::GaugeHeader pfdGaugeHeader;
extern platform::gauge::GaugeHeader ndGaugeHeader;

void pfdGaugeCallback(platform::gauge::GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra);
// The primary flight display while its gauge is connected, else null.
PfdDisplay* pfdDisplay();
// The navigation display while its gauge is connected, else null.
NdDisplay* ndDisplay();
