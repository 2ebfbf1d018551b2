#pragma once
// Routes the host key events the module's hook sees to the cockpit's handlers.
#include <cstdint>

void routeSimKeyEvent(std::uint32_t event, std::int32_t value);
void routeThrottleAndClickEvents(std::uint32_t event, std::int32_t value);

// 0 none, 1 speed, 2 heading, 3 altitude, 4 vertical speed: the FCU knob the
// host's increase and decrease keys turn.
int getFcuKnobSelection();
