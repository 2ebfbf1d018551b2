#pragma once
// Window-less timers on the host's panel thread: the host's frame loop runs
// each callback when its period has passed. Without a host no timer is set.
#include <cstdint>

#include "platform/win/window_services.h"

namespace platform::win {

// The timer's id, or 0 when the host sets none.
std::uint32_t setPanelTimer(std::uint32_t milliseconds, TimerProcedure procedure, void* context);
// Stops the timer; false for an id the host does not know (0 among them).
bool killPanelTimer(std::uint32_t id);

}  // namespace platform::win
