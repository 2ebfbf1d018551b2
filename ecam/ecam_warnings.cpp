#include "ecam/ecam_warnings.h"

#include <new>

void EcamWarnings::update() {}
int EcamWarnings::isPowered() { return 0; }

AircraftSystems::AircraftSystems() = default;

AircraftSystems* createAircraftSystems() { return new (std::nothrow) AircraftSystems(); }
