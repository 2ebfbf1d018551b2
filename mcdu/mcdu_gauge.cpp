// The "MCDU" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader mcduGaugeHeader = {
    .name = "MCDU",
    .sizeXmm = 493,
};
