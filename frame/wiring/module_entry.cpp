// The shared library's entry point: records the module instance handle when
// the host loads the library, and does nothing else.
#include <dlfcn.h>

#include "frame/base/module_instance.h"
#include "frame/base/module_load.h"

namespace {
__attribute__((constructor)) void onLibraryAttach() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&onLibraryAttach), &info) != 0) {
        setModuleInstance(info.dli_fbase);
    }
}

// The host unloads the library: the main objects kept for the whole load go with it.
__attribute__((destructor)) void onLibraryDetach() { resetModuleLoad(); }
}  // namespace
