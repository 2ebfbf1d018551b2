// The "Brake Pressure" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader brakePressureGaugeHeader = {
    .name = "Brake Pressure",
    .sizeXmm = 150,
};
