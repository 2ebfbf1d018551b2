#pragma once
// The cockpit's key commands: every action that can be run from outside the
// panel's mouse areas has an id from 0 to 99. Most ids have a row in the
// table of named commands with a PC key binding the user may change in the
// "Keys" section of the settings file.
#include "frame/base/pc_keyboard.h"


struct KeyCommand {
    int id;
    char name[100];
    int modifier;   // KeyModifier
    int key;        // keyboard scan code; 0 = not bound
};

inline constexpr int kKeyCommandRows = 91;
inline constexpr int kMaxCommandId = 99;

int getKeyCommandCount();
// The row's record; a row outside 0..90 gives an unbound record with id -1.
const KeyCommand& getKeyCommand(int row);
// Applies the "Keys" section of the given settings file over the bindings.
void readKeyBindings(const char* settingsPath);
// Back to the built-in bindings (module load and tests).
void resetKeyBindings();

// A key press from the PC keyboard: the first row, in row order, whose
// modifier is held and whose key is the pressed scan code runs its command.
// `held` gives the held state of each modifier 0..4. Returns the command id
// run, or -1 when no row matched.
int runKeyCommandForKey(const bool (&held)[5], int scanCode);

// Runs command `id`. The value commands (94-99) need an argument and refuse
// one that is not finite; out-of-range values are clamped to the selector or
// window limits. Ids outside 0..99 do nothing.
void dispatchCommand(int id, const double* argument = nullptr);
