// The "Right Arrow" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader rightArrowGaugeHeader = {
    .name = "Right Arrow",
    .sizeXmm = 27,
};
