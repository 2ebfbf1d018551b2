/*
 * Accepts key events and their values without acting on them.
 */
#include "frame/key_event_router.h"

void routeSimKeyEvent(std::uint32_t, std::int32_t) {}
void routeThrottleAndClickEvents(std::uint32_t, std::int32_t) {}
