#pragma once
// The navigation display's module-wide values: the mode and range last taken
// from the shared block, and whether the layout was read since the module
// was loaded (the initial mode and range apply only then).
struct NdModuleState {
    int lastMode = 0;
    float lastRange = 0;
    bool firstConfiguration = true;
};

NdModuleState& ndModuleState();
