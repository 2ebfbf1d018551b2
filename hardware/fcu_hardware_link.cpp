#include "hardware/fcu_hardware_link.h"

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"

namespace {
int fcuComPort = 0;
const bool registered = registerModuleLoadReset([] { fcuComPort = 0; });
}  // namespace

FcuHardwareLink::FcuHardwareLink(int comPort) : comPort_(comPort) {}
void FcuHardwareLink::update() {}
void FcuHardwareLink::stop() {}

void setFcuComPort(int port) { fcuComPort = port; }
int getFcuComPort() { return fcuComPort; }

bool markFcuHardwareDirty(int bits) {
    if (fcuComPort == 0) return false;
    auto* fcu = sharedData().getPointer<FcuHardwareLink>(kSlotFcuHardwareLink);
    if (!fcu) return false;
    fcu->markDirty(bits);
    return true;
}
