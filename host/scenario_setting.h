#pragma once
// A scenario line that gives the module an option of its settings file, as a user sets it
// before starting the simulator:
//
//   setting <key> <value> [in <section>]
//                           the key of the settings file's "Common" section, or of the section
//                           named (the cockpit state the module saved: "in T610_DATA"), before
//                           load, for instance "setting UserExperience 0"; the file is put back
//                           as it was when the scenario ends
#include <optional>
#include <sstream>
#include <string>

namespace host {

class SimHost;
class SavedFiles;

// None when the command is not "setting"; else whether it succeeded, the reason in *why.
std::optional<bool> runSettingCommand(const std::string& command, std::istringstream& words, SimHost& host,
                                      SavedFiles& saved, std::string* why);

}  // namespace host
