#include "frame/sim_vars.h"

#include "platform/gauge/host_token_var.h"
#include "platform/gauge/panel_services.h"

namespace SimVars {

void simFrameUpdate() {}
// Read straight from the host until the variable table caches it with the rest.
bool isOnGround() {
    platform::gauge::HostTokenVar onGround;
    onGround.id = 60;
    onGround.setDouble(1.0);
    platform::gauge::lookupModuleVariable(onGround);
    return onGround.asDouble() != 0.0;
}
void setEngineModeSelector(int) {}
int getTimeOfDay() { return 0; }
double getSimulationTime() { return 0.0; }
bool isDisplayPowered() { return false; }
int getEngineCount() {
    platform::gauge::HostTokenVar count;
    count.id = 267;
    platform::gauge::lookupModuleVariable(count);
    return static_cast<int>(count.asDouble());
}

}  // namespace SimVars
