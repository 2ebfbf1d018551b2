// The host's offset memory as an outside program (an online-ATC client)
// writes it: bytes around the transponder client's offsets set to anything,
// with frames and transponder switches between them. Each three bytes of the
// input are an offset within the block, a value and whether a frame follows.
#include <array>

#include "platform/gauge/host_tokens.h"
#include "tests/fuzz/fuzz_module.h"

namespace {
constexpr std::uint32_t kClientBlock = 0x7B80;   // the client's flag and the transponder bytes after it
constexpr std::uint32_t kClientBytes = 0x40;
}  // namespace

VELTRA_FUZZ_TARGET(offset_memory) {
    if (size > 3 * 128) return 0;
    veltra_fuzz::SessionSetup setup{"offset_memory", "[Common]\r\nFsuipcUsage=1\r\n", "", true};
    veltra_fuzz::ModuleSession::with(setup, [&](veltra_fuzz::ModuleSession& session) {
        host::SimHost& sim = session.host();
#ifdef VELTRA_FUZZ_PROGRAM
        // The client's bytes start each input where the session started.
        static const std::array<std::uint8_t, kClientBytes> startBytes = [&] {
            std::array<std::uint8_t, kClientBytes> bytes{};
            for (std::uint32_t i = 0; i < kClientBytes; ++i) bytes[i] = sim.offsetMemory().byte(kClientBlock + i);
            return bytes;
        }();
        for (std::uint32_t i = 0; i < kClientBytes; ++i) sim.offsetMemory().setByte(kClientBlock + i, startBytes[i]);
#endif
        for (std::size_t at = 0; at + 3 <= size; at += 3) {
            sim.offsetMemory().setByte(kClientBlock + data[at] % kClientBytes, data[at + 1]);
            if (data[at + 2] & 1) sim.runFrame();
            // The transponder's mode selector and IDENT, as the pilot works them.
            if (data[at + 2] & 2) sim.sendPilotEvent(65536u + 0x1000u + data[at + 2], data[at + 1]);
        }
        sim.runFrame();
    });
    return 0;
}
