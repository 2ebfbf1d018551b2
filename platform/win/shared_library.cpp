// Outside libraries by absolute path, over the system's dynamic loader.
#include "platform/win/shared_library.h"

#include <dlfcn.h>

namespace platform::win {

void* openSharedLibrary(const char* absolutePath) {
    if (!absolutePath || absolutePath[0] != '/') return nullptr;
    return dlopen(absolutePath, RTLD_NOW | RTLD_LOCAL);
}

void* findSharedSymbol(void* library, const char* name) {
    if (!library || !name) return nullptr;
    return dlsym(library, name);
}

void closeSharedLibrary(void* library) {
    if (library) dlclose(library);
}

}  // namespace platform::win
