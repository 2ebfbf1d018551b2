#pragma once
// The audio management panel: the VHF transmission keys over the host's radio-audio switches.
#include <cstdint>

namespace audio_panel {

inline constexpr std::uint32_t kEventCom1Transmit = 66463;
inline constexpr std::uint32_t kEventCom2Transmit = 66464;
inline constexpr std::uint32_t kEventReceiveBoth = 66466;

void pressVhf1();
void pressVhf2();
bool isVhf1Lit();
bool isVhf2Lit();

}  // namespace audio_panel
