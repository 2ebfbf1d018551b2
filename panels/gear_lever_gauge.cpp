// The "Gear Lever" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader gearLeverGaugeHeader = {
    .name = "Gear Lever",
    .sizeXmm = 84,
};
