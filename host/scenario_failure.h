#pragma once
// Scenario commands that fail parts of the stand-in aircraft, as the host's own failures do:
//
//   fail engine <1|2>       the engine flames out: its combustion stops with the fuel valve still
//                           open, and the spools run down to windmilling; the cockpit's start
//                           procedure (master switch off, then on with the mode selector at IGN)
//                           lights it again
#include <optional>
#include <sstream>
#include <string>

namespace host {

namespace flight {
class FlightSimulation;
}

// None when the command is not "fail"; else whether it succeeded, the reason in *why.
std::optional<bool> runFailureCommand(const std::string& command, std::istringstream& words,
                                      flight::FlightSimulation* flight, std::string* why);

}  // namespace host
