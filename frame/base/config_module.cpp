/*
 * Reaches the configuration module by name: each call looks up its entry anew, casts it and calls
 * it if found, so no function pointer is kept between calls. The cast is unchecked, so each Fn
 * type must match the entry's real signature.
 */
#include "frame/base/config_module.h"

#include "platform/gauge/panel_services.h"

const char* const kProductMenuName = "Veltra T610";

namespace {
void* configModuleSymbol(const char* name) {
    void* module = platform::gauge::findHostModule("Lumadesk.dll");
    return platform::gauge::findHostSymbol(module, name);
}
}  // namespace

void configSetMenuName(const char* menuText, void* moduleInstance) {
    using Fn = void (*)(const char*, void*);
    if (auto f = reinterpret_cast<Fn>(configModuleSymbol("SetMenuName"))) f(menuText, moduleInstance);
}

void configResetMenuName() {
    using Fn = void (*)();
    if (auto f = reinterpret_cast<Fn>(configModuleSymbol("ResetMenuName"))) f();
}

// The pointer is handed on as the entry returned it, without a copy.
const char* configGetLoadedFlightName() {
    using Fn = const char* (*)();
    auto f = reinterpret_cast<Fn>(configModuleSymbol("GetLoadedFlightName"));
    return f ? f() : nullptr;
}

const char* configGetFlightPath() {
    using Fn = const char* (*)();
    auto f = reinterpret_cast<Fn>(configModuleSymbol("GetFlightPath"));
    return f ? f() : nullptr;
}
