#pragma once
// The gauge headers of the module: the System gauge of the wiring and the
// gauges each folder declares; the linkage lists them in the host's order.
#include "ecam/ecam_gauges.h"
#include "efis/efis_gauges.h"
#include "mcdu/mcdu_gauges.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/gauge_header.h"

extern platform::gauge::GaugeHeader systemGaugeHeader;

// The module init and deinit routine the host calls at load and unload; the module starts with its gauges instead.
void moduleInitRoutine();

// The module's linkage record, as the host finds it by name.
extern "C" platform::gauge::Linkage Linkage;
