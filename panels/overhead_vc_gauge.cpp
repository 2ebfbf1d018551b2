// The "Overhead4VC" gauge: the overhead's controls the virtual cockpit shows.
#include "panels/overhead_controls.h"
#include "panels/panel_gauges.h"

using platform::gauge::GaugeHeader;

GaugeHeader overheadVcGaugeHeader = {
    .name = "Overhead4VC",
    .elementList = overhead_controls::elementsFor(true),
    .sizeXmm = 1600,
    .mouseRects = overhead_controls::mouseRectsFor(true),
};
