#pragma once
// The PC keyboard captured for the MCDU and the key commands.

// Creates and acquires the keyboard capture; true when it is ready.
bool initKeyboard();
void pollKeyboard();
void releaseKeyboard();

// The MCDU typing modifier (0 none, 1 Shift, 2 Ctrl, 3 Shift+Ctrl, 4 Windows
// key) and lock key (0 none, 1 Scroll Lock, 2 Caps Lock, 3 Num Lock) in use.
int getKeyModifier();
int getKeyLocker();
void setKeyModifier(int modifier);
void setKeyLocker(int locker);
