#pragma once
// Functions the configuration program and outside readers call to act on the
// simulated aircraft.
#include <cstdint>

extern "C" {
// Sets the aircraft cold and dark when it is parked: on the ground, parking
// brake set, below 1 kt. 1 when it was, 0 (and nothing changed) otherwise.
std::int32_t AircraftParked();
// Resets every display and the FMGC's flight data.
void ResetFlight();
}
