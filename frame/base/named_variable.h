#pragma once
// The host's named panel variables ("LV_..."), as the module publishes its switch positions.

// Sets a named variable, creating it when the host lacks it: 1 when it existed, else 0.
int setNamedVariable(const char* name, double value);
