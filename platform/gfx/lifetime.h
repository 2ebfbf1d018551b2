#pragma once
// Counted start-up of the drawing layer. Objects remember the start-up period
// they were made in; once the last shutdown ends that period they turn inert,
// which catches drawing after the layer was released.
#include <cstdint>

namespace platform::gfx {

using StartupToken = std::uintptr_t;

StartupToken startup();
void shutdown(StartupToken token);

bool isStarted();
// Identifies the current start-up period; 0 while the layer is not started.
std::uint64_t currentEpoch();

}  // namespace platform::gfx
