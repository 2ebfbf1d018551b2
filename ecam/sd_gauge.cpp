// The "System Display" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader sdGaugeHeader = {
    .name = "System Display",
    .sizeXmm = 100,
};
