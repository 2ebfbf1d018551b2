// The "Overhead4VC" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader overheadVcGaugeHeader = {
    .name = "Overhead4VC",
    .sizeXmm = 1600,
};
