// The "Standby Attitude" gauge.
#include "panels/panel_gauges.h"
#include "panels/standby_attitude_elements.h"

using platform::gauge::GaugeHeader;

// Asks for the chain with the mask; the tooltip area is shared with the other variant.
GaugeHeader standbyAttitudeGaugeHeader = {
    .name = "Standby Attitude",
    .elementList = standby_attitude::buildElements(true),
    .sizeXmm = 128,
    .mouseRects = standby_attitude::kMouseRects,
};
