// The "Left Arrow" gauge.
#include "panels/front_view_arrow.h"
#include "panels/panel_gauges.h"

namespace {
// The header below takes its pointers from this object, so it must be constructed first.
FrontViewArrow arrow(5648);
}  // namespace

platform::gauge::GaugeHeader leftArrowGaugeHeader = {
    .name = "Left Arrow",
    .elementList = arrow.elements(),
    .sizeXmm = 27,
    .mouseRects = arrow.mouseRects(),
};
