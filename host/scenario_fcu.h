#pragma once
// Scenario commands of the hardware flight control unit on the host's
// pseudo-terminal peer (host/fcu_peer.h) and of the host's offset memory
// with its online-ATC client (host/offset_memory.h):
//   fcu attach <port>                 before "load": the peer on COM<port>, the module's "CPFlightCOMPort"
//   fcu send <token>...               the unit's tokens, each with its NUL
//   fcu bytes <text>                  raw bytes; "\0" stands for a NUL
//   fcu tokens                        prints the tokens the module sent since the last "fcu tokens"
//   fcu expect powered <0|1>
//   fcu expect lamp <number> <0|1>    "L0132" lights 132; second EFIS panel lamps are 1000 + number
//   fcu expect window <02|03|04|05|11|13> <text>   the window's text; "---" dashed
//   fcu expect token <token>          the module has sent it since "attach"
//   fsuipc install                    before "load": the offset memory present, the module's "FsuipcUsage" on
//   fsuipc client <0|1>               the online-ATC client runs (the byte at 0x7B80)
//   fsuipc expect <offset> <value>    a byte of the memory, offset in hex ("0x7B91")
//   fsuipc expect writes <n>          the module's writes so far
// An expectation runs frames (up to 4 simulated seconds) until it holds; one
// that does not hold is counted and reported, and the script goes on. The
// settings and port files are put back at the scenario's end.
#include <functional>
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>

#include "host/common_setting.h"

namespace host {

class SimHost;
class FcuPeer;

struct FcuCommandContext {
    SimHost& host;
    std::ostream& out;
    int& failedExpectations;
    std::string& error;
};

class ScenarioFcu {
public:
    ScenarioFcu();
    ~ScenarioFcu();
    // Runs one "fcu" or "fsuipc" line (the words after the command); false with the error set when it cannot.
    bool runFcu(FcuCommandContext context, std::istringstream& words);
    bool runFsuipc(FcuCommandContext context, std::istringstream& words);

private:
    bool expect(FcuCommandContext& c, const std::string& what, const std::string& wanted,
                const std::function<std::string()>& shown);

    std::shared_ptr<FcuPeer> peer_;
    std::size_t printed_ = 0;
    SavedFiles saved_;
};

}  // namespace host
