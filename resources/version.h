#pragma once
// The module's version number, as the option export and the MCDU's A/C STATUS page give it.
#include <cstdint>

inline constexpr std::int32_t kVersionNumber = 3508;
