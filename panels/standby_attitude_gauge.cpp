// The "Standby Attitude" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader standbyAttitudeGaugeHeader = {
    .name = "Standby Attitude",
    .sizeXmm = 128,
};
