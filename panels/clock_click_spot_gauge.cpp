// The "Clock ClickSpot" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader clockClickSpotGaugeHeader = {
    .name = "Clock ClickSpot",
    .sizeXmm = 10,
};
