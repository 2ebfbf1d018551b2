#pragma once
// The module context of the display code: the kind of host the module runs in
// and the shared block as found by name through the host.
#include "platform/gauge/gauge_header.h"

struct SharedData;

// 0 any other host, 1 "fs2002.exe", 2 "fs9.exe".
enum HostKind : int { kHostOther = 0, kHostFs2002 = 1, kHostFs9 = 2 };

// The host kind of this module load, evaluated from the host executable's file
// name on the first query and unchanged afterwards. It needs no context, so the
// sound manager can ask for it before the System gauge has connected.
HostKind queryHostKind();

class ModuleContext {
public:
    ModuleContext();

    // Binds the block by name (once per context) and, once per module load,
    // loads the data file. Returns the once-flag when the load had already run,
    // else the loader's result.
    int bindSharedData(platform::gauge::GaugeHeader* gauge);

    SharedData* getSharedData() const { return sharedData_; }
    HostKind getHostKind();

private:
    HostKind hostKind_ = kHostOther;
    SharedData* sharedData_ = nullptr;
};

void setModuleContext(ModuleContext* context);
ModuleContext* getModuleContext();

// The shared block through the global context; null without a context or before it is bound.
SharedData* getSharedData();
