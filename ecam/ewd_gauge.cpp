// The "Engine/Warning Display" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader ewdGaugeHeader = {
    .name = "Engine/Warning Display",
    .sizeXmm = 100,
};
