// The "System Display" gauge.
#include "ecam/ecam_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader sdGaugeHeader = {
    .name = "System Display",
    .sizeXmm = 100,
};
