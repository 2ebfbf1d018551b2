#pragma once
// The invisible "System" gauge: owns the module context and refreshes the
// host variables on its panel services.
#include <cstdint>

#include "platform/gauge/gauge_header.h"

void systemGaugeCallback(platform::gauge::GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra);
