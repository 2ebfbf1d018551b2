// The "Icon Bar" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader iconBarGaugeHeader = {
    .name = "Icon Bar",
    .sizeXmm = 54,
};
