/*
 * Forwards command numbers to one installed function; a later installation replaces it.
 */
#include "frame/base/command_dispatch.h"

namespace {
void (*installed)(int id) = nullptr;
}

void setCommandDispatcher(void (*dispatcher)(int id)) { installed = dispatcher; }

void dispatchModuleCommand(int id) {
    if (installed) installed(id);
}
