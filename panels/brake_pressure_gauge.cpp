// The "Brake Pressure" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader brakePressureGaugeHeader = {
    .name = "Brake Pressure",
    .sizeXmm = 150,
};
