#pragma once
// The left radio management panel mirrored on the hardware RMP: its lamps,
// windows and light levels go out when they change, and the hardware's keys
// and knobs run the left panel's own actions.
#include <cstdint>

namespace rmp_hardware_mirror {

// After each service of the left RMP gauge: light levels on connect, and per
// frame whatever changed since it was last sent.
void afterService(std::int32_t service);

}  // namespace rmp_hardware_mirror
