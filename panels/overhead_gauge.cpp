// The "Overhead" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader overheadGaugeHeader = {
    .name = "Overhead",
    .sizeXmm = 1600,
};
