// The "Gear Lever" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader gearLeverGaugeHeader = {
    .name = "Gear Lever",
    .sizeXmm = 84,
};
