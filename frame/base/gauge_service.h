#pragma once
// The hand-over from a forwarding gauge to the module's spine. Every gauge that
// forwards the host's panel services calls handleGaugeService() before its own
// work; the wiring installs the spine's handler when the module is linked, so a
// gauge of any folder forwards without reaching the wiring above it.
#include <cstdint>

#include "platform/gauge/gauge_header.h"

using GaugeServiceHandler = void (*)(platform::gauge::GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra);

// Installs the handler; returns true so the wiring can install it from a static initialiser.
bool setGaugeServiceHandler(GaugeServiceHandler handler);

// Passes the host's arguments on to the installed handler; without one it does nothing.
void handleGaugeService(platform::gauge::GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra);
