#pragma once
// The fuel system: tanks, pumps, crossfeed and the host's tank selection.

class FuelSystem {
public:
    FuelSystem();
};

// Allocates and constructs the fuel system; null when the allocation fails.
FuelSystem* createFuelSystem();

// The fuel system's per-frame update.
void updateFuelSystem(FuelSystem* fuel);
