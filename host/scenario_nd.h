#pragma once
// Scenario commands of a pilot at the EFIS control panel's navigation
// display selectors, which the cockpit keeps in its shared block:
//
//   nd mode arc|rose|plan   the display mode selected
//   nd range <NM>           the range selected (5 to 640 NM)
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
