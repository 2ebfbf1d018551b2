#pragma once
// The PC keyboard captured for the MCDU and the key commands.

// Creates and acquires the keyboard capture; true when it is ready.
bool initKeyboard();
void pollKeyboard();
void releaseKeyboard();
