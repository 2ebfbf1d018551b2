// The "Analog Clock" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader analogClockGaugeHeader = {
    .name = "Analog Clock",
    .sizeXmm = 200,
};
