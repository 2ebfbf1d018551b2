// The "Overhead4VC" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader overheadVcGaugeHeader = {
    .name = "Overhead4VC",
    .sizeXmm = 1600,
};
