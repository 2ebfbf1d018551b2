#pragma once
// Scenario commands of a pilot at the MCDU. Keys are pressed by clicking the
// MCDU gauge's keys, one key a frame:
//
//   mcdu key <key>...      page keys INIT DIR PROG PERF DATA F-PLN RADNAV FUEL MENU AIRPORT
//                          NEXT UP DOWN, line keys L1-L6 R1-R6, CLR, OVFY, DIM, BRT,
//                          or one character A-Z 0-9 . / + -
//   mcdu hold CLR <seconds> CLR held down that long, then released
//   mcdu type <text>       each character on the letter or digit pad; a blank is no key
//   mcdu screen            prints what the screen shows, line by line
//   mcdu expect <text>     the screen shows the text (a failure stops the script)
//
// The screen is read from the MCDU on a visible window; open 9995 (the MCDU window) first.
#include <iosfwd>
#include <optional>
#include <sstream>
#include <string>

namespace host {

class SimHost;

// None when the command is not "mcdu"; else whether it succeeded, the reason in *why.
std::optional<bool> runMcduCommand(const std::string& command, std::istringstream& words, SimHost& host,
                                   std::ostream& out, std::string* why);

// The screen's text rows, top to bottom, each the texts of one line left to right.
std::string readMcduScreen(SimHost& host);

}  // namespace host
