#pragma once
// The radio panel's tuning events: standby frequencies stepped by whole MHz
// and by channel, active and standby swapped, transmitter and receivers
// selected. Frequencies are the host's BCD words: COM "1%d%d.%d%d"
// (118.025 = 0x1802), NAV "1%d%d.%d%d0" (113.10 = 0x1310).
#include <cstdint>

#include "host/token_table.h"

namespace host::flight {

// The frequency of a COM word in kHz (118025), or 0 when it holds no frequency.
int comKhz(std::int32_t bcd);
std::int32_t comBcd(int khz);
// The frequency of a NAV word in 10 kHz units (11310), or 0.
int navTens(std::int32_t bcd);
std::int32_t navBcd(int tens);

// Applies a tuning event; false when the event is not one of them.
bool applyRadioTuningEvent(TokenTable& tokens, std::uint32_t id, std::int32_t value);

}  // namespace host::flight
