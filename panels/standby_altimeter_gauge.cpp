// The "Standby Altimeter" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader standbyAltimeterGaugeHeader = {
    .name = "Standby Altimeter",
    .sizeXmm = 89,
};
