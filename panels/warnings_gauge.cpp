// The "Warnings" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader warningsGaugeHeader = {
    .name = "Warnings",
    .sizeXmm = 55,
};
