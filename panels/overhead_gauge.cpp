// The "Overhead" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader overheadGaugeHeader = {
    .name = "Overhead",
    .sizeXmm = 1600,
};
