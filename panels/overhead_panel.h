#pragma once
// The overhead panel's controls: each reads and writes the state of the
// object that owns it (the aircraft systems, APU, fuel system, FMGC, GPWS),
// or the three switches the overhead keeps itself, and publishes the "LV_"
// variables of its selectors after a change. Lamp states are the frame of
// the lamp before the lighting offset. Panel thread only.
#include <cstddef>

namespace overhead_panel {

// The overhead's own panel window, which its hide button toggles.
inline constexpr int kOverheadWindow = 250;

// The gauge's load-time work and its hide button.
void onFirstConnect();
// Every gauge call: the first connect's restore once the aircraft systems exist.
void onService();
void onDraw(double now);
void pressHide(bool leftClick, double now);
int isHidePressed();

// Lights and signs: one step up (+1) or down (-1); no click at an end stop.
void stepStrobe(int direction);
void stepNoseLight(int direction);
void stepLandingLight(int direction);
void stepSeatBelts(int direction);
void stepNoSmoking(int direction);
// The spring-loaded manual V/S switch: 2 up, 1 down, 0 released.
int getManualVsSwitch();
void holdManualVs(int position);

// Electrics, APU and fuel.
void toggleBattery(int battery);
void pressExternalPower();
void toggleProbeHeat();
void pressApuMaster();
void pressApuStart();
void toggleApuGenerator();
void toggleApuBleed();
enum FuelPump { kLeft1, kLeft2, kCenter1, kCenter2, kRight1, kRight2, kFuelPumps };
void toggleFuelPump(int pump);

// Hydraulics, flight-control computers, ADIRS, air and GPWS.
void toggleHydraulicPump(int pump);   // 0 green engine 1, 1 blue electric, 2 yellow engine 2
void toggleYellowElectricPump();
void togglePtu();
enum Computer { kElac1, kElac2, kSec1, kSec2, kSec3, kFac1, kFac2, kComputers };
void toggleComputer(int computer);
void stepAdirsDisplay(int direction);
void stepAdirsSystem(int direction);
void stepIrMode(int ir, int direction);
void stepPackFlow(int direction);
void stepCrossBleed(int direction);
void stepTemperature(int zone, int direction);
void toggleHotAir();
void togglePack(int pack);
void toggleEngineBleed(int engine);
enum GpwsSwitch { kGpwsTerrain, kGpwsSystem, kGpwsGlideSlope, kGpwsFlapAlert, kGpwsFlapMode, kGpwsSwitches };
void toggleGpws(int which);

// Lamp states (0 dark; 1 the lower legend, 2 the upper, 3 both), dark without power where the lamp needs it.
int batteryLamp(int battery);
int externalPowerLamp();
int generatorLamp(int engine);
int antiIceLamp(int token);
int probeHeatLamp();
int apuMasterLamp();
int apuStartLamp();
int apuGeneratorLamp();
int apuBleedLamp();
int fuelPumpLamp(int pump);
int crossFeedLamp();
int hydraulicPumpLamp(int pump);
int yellowElectricPumpLamp();
int ptuLamp();
int computerLamp(int computer);
int alignLamp();
int hotAirLamp();
int packLamp(int pack);
int engineBleedLamp(int engine);
int gpwsLamp(int which);
// The beacon and navigation-light switches the switch synchroniser keeps.
int beaconLamp();
int navLightLamp();
// Selector and switch positions as the panel shows them.
int strobeSwitch();
int seatBeltsSwitch();
int noSmokingSwitch();
int crossBleedSelector();
int irModeSelector(int ir);
// Battery voltage window text; empty without power.
void formatBatteryVoltage(int battery, char* out, std::size_t size);

// Setters of the named-variable bridge: a position within the selector's
// range (values beyond it are brought to the nearest end), a click on change.
void setSeatBelts(int position);
void setNoSmoking(int position);
void setPackFlow(int position);
void setCrossBleed(int position);
void setTemperature(int zone, int position);
void setIrMode(int ir, int position);
void setAdirsSystem(int position);

void publishOverheadVariables();

}  // namespace overhead_panel
