// The "Navigation Display" gauge: the shell of the aircraft's navigation
// display, one 16-bit picture (the weather radar draws into it). Its
// pre-update service feeds the weather radar before the panel events.
#include "display/display_shell.h"
#include "efis/efis_gauges.h"
#include "efis/nd_display.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::GaugeHeader;

template <>
DisplayShellRow displayShellRow<NdDisplay>() {
    DisplayShellRow row;
    row.create = []() -> std::unique_ptr<DisplayBase> { return std::make_unique<NdDisplay>(); };
    row.brightnessUp = [](DisplayBase& d) { static_cast<NdDisplay&>(d).increaseBrightness(); };
    row.brightnessDown = [](DisplayBase& d) { static_cast<NdDisplay&>(d).decreaseBrightness(); };
    row.preUpdate = [](DisplayBase& d) { static_cast<NdDisplay&>(d).feedWeatherRadar(); };
    return row;
}

using NdGauge = DisplayGauge<NdDisplay>;

NdDisplay* ndDisplay() { return NdGauge::display(); }

GaugeHeader ndGaugeHeader = NdGauge::header("Navigation Display");
