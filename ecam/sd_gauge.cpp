// The "System Display" gauge: the shell of the aircraft's system display.
#include "display/display_shell.h"
#include "ecam/ecam_gauges.h"
#include "ecam/sd_display_variant.h"

using platform::gauge::GaugeHeader;
using SdGauge = DisplayGauge<SdDisplayVariant>;

SdDisplay* sdDisplay() { return SdGauge::display(); }

// The clickable rectangle covers the middle 70 % of the screen.
GaugeHeader sdGaugeHeader = SdGauge::header("System Display", kShellImageFlags, 15);
