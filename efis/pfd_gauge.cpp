// The "Primary Flight Display" gauge.
#include "efis/efis_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader pfdGaugeHeader = {
    .name = "Primary Flight Display",
    .sizeXmm = 100,
};
