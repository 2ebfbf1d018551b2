// The "Warnings" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader warningsGaugeHeader = {
    .name = "Warnings",
    .sizeXmm = 55,
};
