// The "Navigation Display" gauge: the shell of the aircraft's navigation
// display, one 24-bit picture.
#include "display/display_shell.h"
#include "efis/efis_gauges.h"
#include "efis/nd_display.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::GaugeHeader;
using NdGauge = DisplayGauge<NdDisplay>;

GaugeHeader ndGaugeHeader = NdGauge::header("Navigation Display", kShellImageFlags | platform::gauge::kImage24Bit);
