#pragma once
// One point found in the navigation database or built from a typed entry, as
// a new-waypoint entry hands it to the page that asked for it.
#include <cstdint>

struct WaypointCandidate {
    std::int32_t ID;          // database ID; -1 for a built point or a waypoint
    double latitude;          // degrees
    double longitude;
    double elevation;         // feet; 0 for a built point or a waypoint
    char16_t ident[10];       // the ident, or "LLnn" for a latitude/longitude point
    char16_t frequency[10];   // navaid frequency text; empty for other kinds
    float distance;           // NM from the FMGC position; -1 without a valid position
    std::int32_t kind;        // navigation item kind (1 VOR, 4 NDB, 16 waypoint, 32 ILS); 0 built
};
