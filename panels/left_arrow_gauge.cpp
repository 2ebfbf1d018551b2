// The "Left Arrow" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader leftArrowGaugeHeader = {
    .name = "Left Arrow",
    .sizeXmm = 27,
};
