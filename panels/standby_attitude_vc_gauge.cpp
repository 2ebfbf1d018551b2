// The "Standby Attitude VC" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader standbyAttitudeVcGaugeHeader = {
    .name = "Standby Attitude VC",
    .sizeXmm = 128,
};
