// The "Standby Airspeed" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader standbyAirspeedGaugeHeader = {
    .name = "Standby Airspeed",
    .sizeXmm = 89,
};
