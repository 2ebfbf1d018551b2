#include "systems/aircraft_state.h"

#include <new>

#include "frame/base/settings_store.h"

CabinAirSystems::CabinAirSystems()
    : irsAlignmentTime_(SettingsStore::readIrsAlignmentTime()), pushbackType_(SettingsStore::readPushbackType()) {}

void CabinAirSystems::update() {}

void AircraftState::update() { CabinAirSystems::update(); }

AircraftState* createAircraftState() { return new (std::nothrow) AircraftState(); }
