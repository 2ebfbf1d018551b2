// The "Engine/Warning Display" gauge.
#include "ecam/ecam_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader ewdGaugeHeader = {
    .name = "Engine/Warning Display",
    .sizeXmm = 100,
};
