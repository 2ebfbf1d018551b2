#pragma once
// The "LV_" named panel variables through which outside gauges and hardware drive panel state.

void updateNamedVarBindings();
