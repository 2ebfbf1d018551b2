// The shared library's entry point: records the module instance handle when
// the host loads the library, and does nothing else.
#include <dlfcn.h>

#include "frame/module_instance.h"

namespace {
__attribute__((constructor)) void onLibraryAttach() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&onLibraryAttach), &info) != 0) {
        setModuleInstance(info.dli_fbase);
    }
}
}  // namespace
