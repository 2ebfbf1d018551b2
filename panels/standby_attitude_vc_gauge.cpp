// The "Standby Attitude VC" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader standbyAttitudeVcGaugeHeader = {
    .name = "Standby Attitude VC",
    .sizeXmm = 128,
};
