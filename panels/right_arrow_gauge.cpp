// The "Right Arrow" gauge.
#include "panels/front_view_arrow.h"
#include "panels/panel_gauges.h"

namespace {
// Defined before the header, whose initialiser calls elements() and mouseRects() on it and keeps
// the results.
FrontViewArrow arrow(5649);
}  // namespace

platform::gauge::GaugeHeader rightArrowGaugeHeader = {
    .name = "Right Arrow",
    .elementList = arrow.elements(),
    .sizeXmm = 27,
    .mouseRects = arrow.mouseRects(),
};
