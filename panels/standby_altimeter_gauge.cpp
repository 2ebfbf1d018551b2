// The "Standby Altimeter" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader standbyAltimeterGaugeHeader = {
    .name = "Standby Altimeter",
    .sizeXmm = 89,
};
