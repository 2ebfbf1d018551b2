// The "Standby Attitude VC" gauge: the standby attitude without its fixed mask.
#include "panels/panel_gauges.h"
#include "panels/standby_attitude_elements.h"

using platform::gauge::GaugeHeader;

GaugeHeader standbyAttitudeVcGaugeHeader = {
    .name = "Standby Attitude VC",
    .elementList = standby_attitude::buildElements(false),
    .sizeXmm = 128,
    .mouseRects = standby_attitude::kMouseRects,
};
