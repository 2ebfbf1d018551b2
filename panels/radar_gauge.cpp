// The "Radar" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader radarGaugeHeader = {
    .name = "Radar",
    .sizeXmm = 309,
};
