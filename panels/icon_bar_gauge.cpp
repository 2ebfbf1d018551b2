// The "Icon Bar" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader iconBarGaugeHeader = {
    .name = "Icon Bar",
    .sizeXmm = 54,
};
