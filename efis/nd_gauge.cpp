// The "Navigation Display" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader ndGaugeHeader = {
    .name = "Navigation Display",
    .sizeXmm = 100,
};
