#pragma once
// The maker's configuration module "Lumadesk.dll", beside the gauge module: its
// menu entry and what it knows of the host's flights. A missing library or entry
// leaves each call without effect.

void configSetMenuName(const char* menuText, void* moduleInstance);
void configResetMenuName();
// The host flight loaded last, or null.
const char* configGetLoadedFlightName();
// The folder of saved host flights, or null.
const char* configGetFlightPath();

// The product's menu text.
extern const char* const kProductMenuName;
