// The "Radar" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader radarGaugeHeader = {
    .name = "Radar",
    .sizeXmm = 309,
};
