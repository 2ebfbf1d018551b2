#pragma once
// The two-line message window over the host's main window: a popup with two
// centred lines and a "CLOSE" button that pauses the simulation while it is
// shown; closing it (CLOSE, Escape, or the module's final stop) restores the
// pause state the host had before, once per shown window.
#include <string>

void showMessageWindow(const char* line1, const char* line2);
void closeMessageWindow();
bool messageWindowExists();
// The module's final stop: closes a window still shown.
void destroyMessageWindow();
// The two lines while a message is up, for traces and tests.
std::string messageWindowText();
// The chime a new window sounds: the cockpit's sounds are above the base
// services, so the wiring hands it over.
void setMessageWindowChime(void (*chime)());
