#pragma once
// The weather radar's power switch: off, warming up for 8 s of simulation
// time, on. The navigation display's radar feed reads the state each frame.
namespace weather_radar_switch {

enum RadarPower { kOff = 0, kWarmingUp = 1, kOn = 2 };

int radarPanelState();
// The switch: on from off starts the warm-up; any other state turns it off.
void toggle(double now);
// Every gauge call: the warm-up ends 8 s after it began.
void update(double now);
int switchFrame();

}  // namespace weather_radar_switch
