#pragma once
// Scenario commands of a pilot at the EFIS control panel's navigation
// display selectors:
//
//   nd mode ls|vor|nav|arc|plan   the mode selector turned to ROSE LS, ROSE VOR, ROSE NAV
//                                 ("rose" too), ARC or PLAN, as the knob turns it
//   nd range <NM>                 the range the display shows (5 to 640 NM), written into the
//                                 cockpit's shared block
//
// The shared block must be published (the module loaded).
#include <optional>
#include <sstream>
#include <string>

namespace host {

class SimHost;

// None when the command is not "nd"; else whether it succeeded, the reason in *why.
std::optional<bool> runNdSelectionCommand(const std::string& command, std::istringstream& words, SimHost& host,
                                          std::string* why);

}  // namespace host
