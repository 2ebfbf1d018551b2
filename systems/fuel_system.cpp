#include "systems/fuel_system.h"

#include <new>

FuelSystem::FuelSystem() = default;

FuelSystem* createFuelSystem() { return new (std::nothrow) FuelSystem(); }

void updateFuelSystem(FuelSystem*) {}
