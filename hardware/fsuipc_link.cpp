/*
 * Keeps a single connection to the host's offset memory behind an enable switch, and turns each
 * transponder request into a queued one-byte transfer followed by a process call. Enabling comes
 * first, then opening. The module load reset closes the link before it clears the switch and the
 * count.
 */
#include "hardware/fsuipc_link.h"

#include <cstddef>

#include "frame/base/module_load.h"
#include "platform/fsuipc/fsuipc_client.h"

namespace {
constexpr std::size_t kBufferBytes = 10000;
int enabled = 0;
bool open = false;
int openings = 0;
// Owned by the link for its whole life and handed to the client when opening.
std::uint8_t buffer[kBufferBytes];

void closeLink() {
    if (open) platform::fsuipc::close();
    open = false;
}

const bool registered = registerModuleLoadReset([] {
    closeLink();
    enabled = 0;
    openings = 0;
});

bool writeByte(std::uint32_t offset, std::uint8_t value) {
    return platform::fsuipc::queueWrite(offset, 1, &value) && platform::fsuipc::process();
}
}  // namespace

// Stores the switch only: clearing it leaves an open link open and just stops later openings.
void setFsuipcEnabled(int e) { enabled = e; }
int isFsuipcEnabled() { return enabled; }

void openFsuipcLink() {
    if (!enabled || open) return;
    open = platform::fsuipc::open(buffer, sizeof buffer);
    if (open) ++openings;
}

bool isFsuipcLinkOpen() { return open; }
int fsuipcLinkOpenings() { return openings; }
void closeFsuipcLink() { closeLink(); }

bool isFsuipcTransponderClientRunning() {
    if (!open) return false;
    std::uint8_t running = 0;
    if (!platform::fsuipc::queueRead(fsuipc_offset::kClientRunning, 1, &running)) return false;
    if (!platform::fsuipc::process()) return false;
    return running != 0;
}

bool writeFsuipcTransponderStandby(int value) {
    // The mask keeps the low byte, so 257 goes out as 1 and -1 as 255.
    return writeByte(fsuipc_offset::kTransponderStandby, static_cast<std::uint8_t>(value & 0xFF));
}

bool sendFsuipcTransponderIdent() { return writeByte(fsuipc_offset::kTransponderIdent, 1); }
