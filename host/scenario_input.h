#pragma once
// Scenario commands for the pilot's PC keyboard and the popups over the main
// window:
//   key press|release|tap <key>...   keys by name (see findKey), in order, all
//                                    before the next frame; "tap" presses and
//                                    releases each. While a popup is shown the
//                                    presses go to it (the active window).
//   key layout <language>            the keyboard layout's language (1036 French)
//   key light scroll|caps|num on|off the lock key's toggle light
//   popup click <button text>        a push button of the active popup
//   popup drag <dx> <dy>             drags the active popup by its client area
//   popup list                       prints the shown popups
#include <iosfwd>
#include <sstream>
#include <string>

#include "host/host_keyboard.h"

namespace host {

class SimHost;

// A key on the host's keyboard: to the active popup when one is shown, else to the keyboard.
void pressKey(SimHost& host, const KeyName& key);
void releaseKey(SimHost& host, const KeyName& key);

// Pilot actions on the active popup, its window messages and the key events they send delivered at once.
bool clickPopupButton(SimHost& host, const std::string& buttonText);
bool dragPopup(SimHost& host, int dx, int dy);

// Runs a "key" or "popup" line (the command word already read); false with `error` on failure.
bool runInputCommand(SimHost& host, const std::string& command, std::istringstream& words, std::ostream& out,
                     std::string& error);

}  // namespace host
