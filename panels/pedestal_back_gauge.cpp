// The "Pedestal Back" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader pedestalBackGaugeHeader = {
    .name = "Pedestal Back",
    .sizeXmm = 1131,
};
