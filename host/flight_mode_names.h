#pragma once
// The autoflight modes by the names the flight mode annunciator gives them,
// read from the named variables the module publishes them in.
#include <string>
#include <vector>

#include "host/named_variables.h"

namespace host {

// The names a column shows: "lateral" (HDG, NAV, LOC*, LOC, RWY, ...),
// "vertical" (SRS, CLB, OP CLB, ALT*, ALT, V/S, G/S*, G/S, ...), "speed"
// (SPEED, MACH, THR CLB, THR IDLE; none with the autothrust off) and
// "armed" (the armed vertical mode, then the armed lateral one). From the
// autoland's LAND on, the lateral and vertical columns both show its stage
// (LAND, FLARE, ROLL OUT). An empty list: nothing shown. False, with the
// reason, for another column or when the module publishes no modes.
bool flightModeNames(const NamedVariables& variables, const std::string& column, std::vector<std::string>* names,
                     std::string* why);

}  // namespace host
