/*
 * Collects reset functions and runs them in order; null ones are dropped.
 */
#include "frame/base/module_load.h"

#include <vector>

namespace {
// Built at first use, so static initialisers of other files can register in whatever order they
// run.
std::vector<ModuleLoadReset>& resets() {
    static std::vector<ModuleLoadReset> list;
    return list;
}
}  // namespace

bool registerModuleLoadReset(ModuleLoadReset reset) {
    if (reset) resets().push_back(reset);
    return true;
}

void resetModuleLoad() {
    for (ModuleLoadReset reset : resets()) reset();
}
