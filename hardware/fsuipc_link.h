#pragma once
// The link to the host's offset memory, through which an online-ATC
// client's transponder follows the cockpit's transponder panel: whether the
// client runs (0x7B80), standby or active (0x7B91) and IDENT (0x7B93).
#include <cstdint>

namespace fsuipc_offset {
inline constexpr std::uint32_t kClientRunning = 0x7B80;
inline constexpr std::uint32_t kTransponderStandby = 0x7B91;
inline constexpr std::uint32_t kTransponderIdent = 0x7B93;
}  // namespace fsuipc_offset

void setFsuipcEnabled(int enabled);
int isFsuipcEnabled();
// Opens the link when its use is enabled and it is not open yet; closeFsuipcLink closes it when open.
void openFsuipcLink();
void closeFsuipcLink();
bool isFsuipcLinkOpen();
// How often the link was opened in this module load.
int fsuipcLinkOpenings();

// False when the link is closed or the read fails; else whether the byte at 0x7B80 is non-zero.
bool isFsuipcTransponderClientRunning();
// The low byte of the value at 0x7B91 (1 standby, 0 active); whether processing succeeded.
bool writeFsuipcTransponderStandby(int value);
// The byte 1 at 0x7B93.
bool sendFsuipcTransponderIdent();
