// The "Landing Gear Autobrake" gauge.
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader landingGearAutobrakeGaugeHeader = {
    .name = "Landing Gear Autobrake",
    .sizeXmm = 113,
};
