#include "hardware/fsuipc_link.h"

#include "frame/module_load.h"

namespace {
int enabled = 0;
bool open = false;
const bool registered = registerModuleLoadReset([] {
    enabled = 0;
    open = false;
});
}  // namespace

void setFsuipcEnabled(int e) { enabled = e; }
int isFsuipcEnabled() { return enabled; }
void openFsuipcLink() {
    if (enabled) open = true;
}
void closeFsuipcLink() { open = false; }
