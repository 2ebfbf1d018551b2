// The "Navigation Display" gauge: the shell of the navigation display, one
// 24-bit picture. Until the airliner's own display takes its place the gauge
// shows the generic one, laid out by the "ND" section of the data file.
#include "display/display_shell.h"
#include "display/nd_display_base.h"
#include "efis/efis_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::GaugeHeader;
using NdGauge = DisplayGauge<NdDisplayBase>;

GaugeHeader ndGaugeHeader = NdGauge::header("Navigation Display", kShellImageFlags | platform::gauge::kImage24Bit);
