#pragma once
// Where a glass display stands in its power-up and power-down fade.
#include <cstdint>

enum class DisplayPowerState : std::int32_t { off = 0, rising = 1, on = 2, falling = 3 };
