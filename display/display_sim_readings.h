#pragma once
// The host readings a display steps with: the time-of-day code and the
// simulation time. They come from SimVars; a test may put its own source in
// their place (an empty source gives SimVars back).

struct DisplaySimReadings {
    int (*timeOfDay)() = nullptr;
    double (*simulationTime)() = nullptr;
};

void setDisplaySimReadings(DisplaySimReadings readings);
// 4 night, 2 dusk or dawn, other values day.
int displayTimeOfDay();
double displaySimulationTime();
