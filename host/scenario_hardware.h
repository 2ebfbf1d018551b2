#pragma once
// Scenario commands of the cockpit hardware on the local hardware server,
// which the host plays itself (host/hardware_server.h):
//   hardware register <mcdu|ecam|rmp>...   before "load": the devices registered for the user and
//                                          the server's port in the "MCDUPortNumber" setting
//   hardware key <key>...                  hardware MCDU keys, named as "mcdu key" names them
//   hardware type <text>                   hardware MCDU characters; a blank is no key
//   hardware ecam <key>                    ENG BLEED PRESS ELEC HYD FUEL APU COND DOOR WHEEL F/CTL STS T.O
//   hardware brightness upper|lower <0..32767>   an ECAM control-panel knob
//   hardware rmp <control>                 on off coarse+ coarse- fine+ fine- transfer vhf1 vhf2 nav vor ils adf
//   hardware screen                        prints the hardware MCDU's rows and the RMP
//   hardware expect screen <row> <text>    the row shows the text (blanks count; "-" an empty row)
//   hardware expect lamp <vhf1|vhf2|nav|vor|ils|adf> <0|1>
//   hardware expect window <left|right> <text>   an RMP window ("-" for an empty one)
//   hardware expect blank                  the RMP dark: every lamp 0, both windows blank, both lights 0
//   hardware expect ecam-light <0|1>
// An expectation runs frames (up to 4 simulated seconds) until it holds: the
// module hands on one hardware packet each 50 ms. One that does not hold is
// counted and reported, and the script goes on. The registration lasts for
// the scenario: the registry and settings files are put back at its end.
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/common_setting.h"

namespace host {

class SimHost;
class HardwareServer;

struct HardwareCommandContext {
    SimHost& host;
    std::ostream& out;
    int& failedExpectations;
    std::string& error;
};

class ScenarioHardware {
public:
    ScenarioHardware();
    ~ScenarioHardware();
    // Runs one "hardware" line (the words after "hardware"); false with the error set when it cannot.
    bool run(HardwareCommandContext context, std::istringstream& words);

private:
    std::shared_ptr<HardwareServer> server_;
    // The registry and settings files as they were before the first "register":
    // put back when the scenario ends, so a host folder keeps no hardware.
    SavedFiles saved_;
};

}  // namespace host
