// Keys on the MCDU as the pilot or its hardware presses them: pages chosen,
// characters of the MCDU's alphabet into the scratchpad, line-select keys
// that take the entry, any hardware key code, and frames between them that
// draw the page. Each two bytes of the input are one of those.
#include <string_view>

#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_gauge.h"
#include "tests/fuzz/fuzz_module.h"

namespace {
constexpr std::u16string_view kAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789./-+ ";
}  // namespace

VELTRA_FUZZ_TARGET(mcdu_entries) {
    if (size > 2 * 256) return 0;   // a bounded number of keys keeps every input quick
    veltra_fuzz::ModuleSession::with(veltra_fuzz::SessionSetup{"mcdu_entries"}, [&](veltra_fuzz::ModuleSession& session) {
        host::SimHost& sim = session.host();
        sim.openWindow(9995);
        sim.runFrame();
        for (std::size_t at = 0; at + 2 <= size; at += 2) {
            McduDisplay* mcdu = mcduDisplay();
            if (!mcdu) return;
            const std::uint8_t op = data[at], b = data[at + 1];
            switch (op % 6) {
                case 0: mcdu->setCurrentPage(b % kMcduPageCount); break;
                case 1:
                case 2: mcdu->typeCharacter(kAlphabet[b % kAlphabet.size()]); break;
                case 3: mcdu->dispatchLineSelectKey(b % kMcduFieldCount); break;
                case 4: mcdu->handleMcduKey(b); break;
                default: sim.runFrame();
            }
        }
        sim.runFrame();
    });
    return 0;
}
