// The "Left Arrow" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader leftArrowGaugeHeader = {
    .name = "Left Arrow",
    .sizeXmm = 27,
};
