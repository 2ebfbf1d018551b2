#include "hardware/fsuipc_link.h"

#include "frame/base/module_load.h"

namespace {
int enabled = 0;
bool open = false;
int openings = 0;
const bool registered = registerModuleLoadReset([] {
    enabled = 0;
    open = false;
    openings = 0;
});
}  // namespace

void setFsuipcEnabled(int e) { enabled = e; }
int isFsuipcEnabled() { return enabled; }
void openFsuipcLink() {
    if (enabled && !open) {
        open = true;
        ++openings;
    }
}
bool isFsuipcLinkOpen() { return open; }
int fsuipcLinkOpenings() { return openings; }
void closeFsuipcLink() { open = false; }
