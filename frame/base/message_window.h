#pragma once
// The two-line message window over the host's main window.
#include <string>

void showMessageWindow(const char* line1, const char* line2);
bool messageWindowExists();
void destroyMessageWindow();
// The two lines shown, for the host's snapshot of the screen.
std::string messageWindowText();
