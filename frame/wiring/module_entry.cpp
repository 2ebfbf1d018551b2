// The shared library's entry point: records the module instance handle when
// the host loads the library, and does nothing else.
#include <dlfcn.h>

#include <cstdlib>

#include "frame/base/module_instance.h"
#include "frame/base/module_load.h"

namespace {
bool processExiting = false;
void onProcessExit() { processExiting = true; }

__attribute__((constructor)) void onLibraryAttach() {
    // Runs at exit after the module's static objects are gone, but at an
    // unload only after the detach below: the detach then knows which it is.
    std::atexit(onProcessExit);
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&onLibraryAttach), &info) != 0) {
        setModuleInstance(info.dli_fbase);
    }
}

// The host unloads the library: the main objects kept for the whole load go
// with it. A process that ends with the module still loaded (a companion
// program) has already destroyed them, and nothing is left to reset.
__attribute__((destructor)) void onLibraryDetach() {
    if (!processExiting) resetModuleLoad();
}
}  // namespace
