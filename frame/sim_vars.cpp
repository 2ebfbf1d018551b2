#include "frame/sim_vars.h"

namespace SimVars {

void simFrameUpdate() {}
bool isOnGround() { return true; }
void setEngineModeSelector(int) {}
int getTimeOfDay() { return 0; }

}  // namespace SimVars
