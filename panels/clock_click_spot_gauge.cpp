// The "Clock ClickSpot" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader clockClickSpotGaugeHeader = {
    .name = "Clock ClickSpot",
    .sizeXmm = 10,
};
