#pragma once
// The PC keyboard captured for the MCDU and the key commands. Read once per
// simulation step from the host's buffered keyboard: a configured modifier
// must be held to type into the MCDU, and a configured lock key switches a
// typing mode in which the module takes the keyboard for itself.
#include <cstdint>

// The key modifiers a key binding names.
enum KeyModifier : int { kModifierNone = 0, kModifierShift = 1, kModifierCtrl = 2, kModifierShiftCtrl = 3, kModifierWindows = 4 };

// What the keyboard types into: the MCDU display, which fills it when it has
// made itself. Every call comes on the panel thread.
class McduKeyInput {
public:
    virtual ~McduKeyInput() = default;
    virtual void typeCharacter(char16_t character) = 0;
    // The CLR key; a stamp of 1 notes the time, so a held key clears the whole scratchpad.
    virtual void pressClr(int stamp) = 0;
    virtual void releaseClr() = 0;
    // Runs the current page's handler of line-select key 0..11, when it has one.
    virtual void dispatchLineSelectKey(int key) = 0;
};
// The MCDU the keyboard types into; null while no MCDU display exists.
void setMcduKeyInput(McduKeyInput* mcdu);

// Creates and acquires the keyboard capture; true when it is ready.
// The key commands bound to a key, run with the modifiers held; the key
// commands are wiring above the base, so they hand their runner over.
void setKeyCommandRunner(int (*runner)(const bool (&held)[5], int scanCode));
bool initKeyboard();
void pollKeyboard();
void releaseKeyboard();
// 1 while a Shift key is held as of the last poll.
int isShiftKeyDown();

// The MCDU typing modifier (0 none, 1 Shift, 2 Ctrl, 3 Shift+Ctrl, 4 Windows
// key) and lock key (0 none, 1 Scroll Lock, 2 Caps Lock, 3 Num Lock) in use.
int getKeyModifier();
int getKeyLocker();
void setKeyModifier(int modifier);
void setKeyLocker(int locker);
