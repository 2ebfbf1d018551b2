#pragma once
// The stand-in for the configuration program's module that the cockpit finds
// in the host process: it records every call the cockpit makes.
#include <string>
#include <vector>

namespace host {

struct ConfigModuleCall {
    std::string function;
    std::string text;          // the menu name given to SetMenuName
    const void* instance = nullptr;
};

class ConfigModuleStandIn {
public:
    std::vector<ConfigModuleCall> calls;
    std::string loadedFlightName;
    std::string flightPath;

    // The entry points, with the shapes the cockpit calls them with.
    static void* symbol(const char* name);
};

// The stand-in the entry points record into; set by the running host.
void setCurrentConfigModule(ConfigModuleStandIn* module);

}  // namespace host
