#pragma once
// The element tree and mouse areas of the two radio management panels, the
// same layout on each side.
#include "panels/rmp_panel.h"
#include "platform/gauge/gauge_header.h"

namespace rmp_elements {

platform::gauge::ElementHeader* const* buildElements(rmp_panel::Side side);
const platform::gauge::MouseRect* mouseRects(rmp_panel::Side side);
// The gauge callback's own work after the spine: the redraw on a lighting change.
void afterService(rmp_panel::Side side, platform::gauge::GaugeHeader* gauge, std::int32_t service);

}  // namespace rmp_elements
