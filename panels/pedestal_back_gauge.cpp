// The "Pedestal Back" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader pedestalBackGaugeHeader = {
    .name = "Pedestal Back",
    .sizeXmm = 1131,
};
