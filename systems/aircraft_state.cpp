#include "systems/aircraft_state.h"

#include <new>

void AircraftState::update() {}

AircraftState* createAircraftState() { return new (std::nothrow) AircraftState(); }
