#pragma once
// The gate on the module's continuous outputs (surfaces, throttles, the
// vertical-speed command): some host events make the host take those
// controls for a moment, and the module's outputs then hold off for about one
// second of simulation time.
#include <cstdint>

// Starts the pause of the gated outputs (host events 65554 and 66389).
void startKeyEventSuppression();
// Sends the host event unless the gate is closed; the first call more than
// 1 s after the gate closed opens it again (that call itself still sends nothing).
void sendGatedKeyEvent(std::uint32_t event, std::int32_t value);
bool isKeyEventSuppressed();
