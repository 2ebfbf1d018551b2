// The "Engine/Warning Display" gauge: the shell of the aircraft's engine and
// warning display.
#include "display/display_shell.h"
#include "ecam/ecam_gauges.h"
#include "ecam/ewd_display.h"

using platform::gauge::GaugeHeader;
using EwdGauge = DisplayGauge<EwdDisplay>;

EwdDisplay* ewdDisplay() { return EwdGauge::display(); }

GaugeHeader ewdGaugeHeader = EwdGauge::header("Engine/Warning Display");
