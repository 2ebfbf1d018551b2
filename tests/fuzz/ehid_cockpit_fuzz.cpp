// Packets from the hardware server as the cockpit handles them: MCDU keys,
// ECAM control-panel keys and knobs, RMP switches, knobs and keys with any
// code and value, routed by the module's own client to the devices, with
// the client's timer ticks (the hardware MCDU's draws) between them. Each
// record of the input is a length byte and that many bytes of a packet.
#include "frame/base/shared_data.h"
#include "hardware/ehid_client.h"
#include "tests/fuzz/fuzz_module.h"

VELTRA_FUZZ_TARGET(ehid_cockpit) {
    if (size > 1024) return 0;
    // The three devices present; nothing listens at port 1, so the link ends at once.
    const veltra_fuzz::SessionSetup setup{
        "ehid_cockpit", "[Common]\r\nMCDUPortNumber=1\r\n",
        "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\MCDU]\r\nID=4711\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\ECAM_CP]\r\nID=4712\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\RMP]\r\nID=4713\r\n",
        false};
    veltra_fuzz::ModuleSession::with(setup, [&](veltra_fuzz::ModuleSession& session) {
        host::SimHost& sim = session.host();
        EhidClient* client = sharedData().getPointer<EhidClient>(kSlotEhidClient);
        if (!client) return;
        for (std::size_t at = 0; at < size;) {
            const std::size_t n = std::min<std::size_t>(data[at] % 24, size - at - 1);
            client->handlePacket(EhidPacket(data + at + 1, n));
            at += 1 + n;
            if (n % 3 == 0) client->onTimer();
            if (n % 7 == 0) sim.runFrame();
        }
        sim.runFrame();
    });
    return 0;
}
