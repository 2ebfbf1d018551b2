// The "MCDU" gauge.
#include "mcdu/mcdu_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader mcduGaugeHeader = {
    .name = "MCDU",
    .sizeXmm = 493,
};
