// The "Standby Airspeed" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader standbyAirspeedGaugeHeader = {
    .name = "Standby Airspeed",
    .sizeXmm = 89,
};
