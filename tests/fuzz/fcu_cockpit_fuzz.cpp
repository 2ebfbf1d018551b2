// Tokens from the hardware FCU as the cockpit handles them: any bytes
// between the NULs, run by the module's own link on the panel thread as
// its update runs the tokens it read, with frames between them. The unit's
// port is not there, so nothing is written to a line.
#include <string>

#include "hardware/fcu_hardware_link.h"
#include "tests/fuzz/fuzz_module.h"

VELTRA_FUZZ_TARGET(fcu_cockpit) {
    if (size > 1024) return 0;
    veltra_fuzz::ModuleSession::with(veltra_fuzz::SessionSetup{"fcu_cockpit", "[Common]\r\nCPFlightCOMPort=7\r\n"},
                                     [&](veltra_fuzz::ModuleSession& session) {
        host::SimHost& sim = session.host();
        sim.runFrame();
        FcuHardwareLink* link = fcuHardwareLink();
        if (!link) return;
        std::string token;
        int tokens = 0;
        for (std::size_t at = 0; at < size; ++at) {
            if (data[at] != 0) {
                if (token.size() < 60) token.push_back(static_cast<char>(data[at]));
                continue;
            }
            link->handleToken(token);
            token.clear();
            if (++tokens % 8 == 0) sim.runFrame();
        }
        if (!token.empty()) link->handleToken(token);
        sim.runFrame();
    });
    return 0;
}
