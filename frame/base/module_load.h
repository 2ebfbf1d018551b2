#pragma once
// State that lives for one load of the module. A host that unloads the shared
// library gets it fresh on the next load; a host that keeps the module in its
// own process (the tests) ends a load with resetModuleLoad(), which runs the
// reset of every part that keeps such state.

using ModuleLoadReset = void (*)();

// Registers a reset; returns true so a file can register from a static initialiser.
bool registerModuleLoadReset(ModuleLoadReset reset);

// Runs every registered reset, in registration order.
void resetModuleLoad();
