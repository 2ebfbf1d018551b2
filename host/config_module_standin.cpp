/*
 * Offers four functions by name, as a symbol lookup would, and records their calls on one current
 * object. They take no object of their own, so setCurrentConfigModule has to come first; without
 * one, the menu functions do nothing and the getters return null.
 */
#include "host/config_module_standin.h"

#include <cstring>

namespace host {

namespace {
ConfigModuleStandIn* current = nullptr;
constexpr std::size_t kMaxMenuText = 256;

void setMenuName(const char* text, void* instance) {
    if (!current) return;
    // Reads at most 256 characters of the text, and records null as an empty string.
    current->calls.push_back({"SetMenuName", text ? std::string(text, strnlen(text, kMaxMenuText)) : "", instance});
}
void resetMenuName() {
    if (current) current->calls.push_back({"ResetMenuName", "", nullptr});
}
const char* getLoadedFlightName() {
    if (!current) return nullptr;
    current->calls.push_back({"GetLoadedFlightName", "", nullptr});
    // The pointer leads into the current object's own string, so it holds only while that string
    // is unchanged.
    return current->loadedFlightName.c_str();
}
const char* getFlightPath() {
    if (!current) return nullptr;
    current->calls.push_back({"GetFlightPath", "", nullptr});
    return current->flightPath.c_str();
}
}  // namespace

void setCurrentConfigModule(ConfigModuleStandIn* module) { current = module; }

void* ConfigModuleStandIn::symbol(const char* name) {
    if (!name) return nullptr;
    if (std::strcmp(name, "SetMenuName") == 0) return reinterpret_cast<void*>(&setMenuName);
    if (std::strcmp(name, "ResetMenuName") == 0) return reinterpret_cast<void*>(&resetMenuName);
    if (std::strcmp(name, "GetLoadedFlightName") == 0) return reinterpret_cast<void*>(&getLoadedFlightName);
    if (std::strcmp(name, "GetFlightPath") == 0) return reinterpret_cast<void*>(&getFlightPath);
    return nullptr;
}

}  // namespace host
