// The "Analog Clock" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader analogClockGaugeHeader = {
    .name = "Analog Clock",
    .sizeXmm = 200,
};
