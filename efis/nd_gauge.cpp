// The "Navigation Display" gauge.
#include "efis/efis_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader ndGaugeHeader = {
    .name = "Navigation Display",
    .sizeXmm = 100,
};
