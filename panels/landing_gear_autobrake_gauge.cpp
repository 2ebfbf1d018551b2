// The "Landing Gear Autobrake" gauge.
#include "frame/gauge_table.h"

using platform::gauge::GaugeHeader;

GaugeHeader landingGearAutobrakeGaugeHeader = {
    .name = "Landing Gear Autobrake",
    .sizeXmm = 113,
};
