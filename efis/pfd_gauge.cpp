// The "Primary Flight Display" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader pfdGaugeHeader = {
    .name = "Primary Flight Display",
    .sizeXmm = 100,
};
