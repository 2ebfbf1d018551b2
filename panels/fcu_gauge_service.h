#pragma once
// What the two FCU gauges do with each host service after the module's spine.
#include <cstdint>

#include "panels/panel_conventions.h"
#include "platform/gauge/gauge_header.h"

namespace fcu_panel {

void fcuGaugeService(platform::gauge::GaugeHeader* gauge, std::int32_t service, panel::LightingWatch& lighting);

}  // namespace fcu_panel
