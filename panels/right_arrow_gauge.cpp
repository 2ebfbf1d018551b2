// The "Right Arrow" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader rightArrowGaugeHeader = {
    .name = "Right Arrow",
    .sizeXmm = 27,
};
