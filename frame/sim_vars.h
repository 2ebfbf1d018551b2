#pragma once
// The host-variable layer: the host's simulation state read once per frame
// through the module-variable table, with converted and derived values.

namespace SimVars {

// The System gauge's refresh, run on every panel service but pre-install, connect and disconnect.
void simFrameUpdate();
bool isOnGround();
void setEngineModeSelector(int position);
// The host's time-of-day byte: 4 night, 2 dusk or dawn, other values day; 0 when unavailable.
int getTimeOfDay();
// The host's simulation time in seconds, as of the last refresh.
double getSimulationTime();
// Whether the glass displays have electrical power.
bool isDisplayPowered();
int getEngineCount();

}  // namespace SimVars
