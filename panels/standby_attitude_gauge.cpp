// The "Standby Attitude" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader standbyAttitudeGaugeHeader = {
    .name = "Standby Attitude",
    .sizeXmm = 128,
};
