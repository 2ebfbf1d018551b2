#pragma once
// The "LV_" named panel variables through which outside gauges and hardware
// drive panel state: each step reads every bridged variable and hands its
// value to the selector that owns it; the panels publish their changes back.
#include <functional>

#include "frame/base/named_variable.h"

struct NamedVarBinding {
    char name[100];
    int id;                           // the host's id; 0 until registered
    std::function<void(int)> setter;  // called only with a value within the row's limits
    int low, high;                    // the values the selector has
    int pending;                      // a value waiting to be written; -1 = none
    int counter;                      // remaining writes of the pending value
};

inline constexpr int kNamedVarBindingCount = 22;
// Writes of a pending value before the bridge stops waiting for it to read back.
inline constexpr int kPendingWrites = 6;

void updateNamedVarBindings();
// Holds a value from the hardware in the row of that name for a few steps; false without such a row.
bool setPendingNamedValue(const char* name, int value);
const NamedVarBinding* findNamedVarBinding(const char* name);
