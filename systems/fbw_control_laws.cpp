#include "systems/fbw_control_laws.h"

void FbwControlLaws::update() {}

#include "ecam/ecam_warnings.h"
#include "frame/shared_data.h"

// The FAC pushbuttons start on and the systems object cannot switch them off
// yet, so a FAC is engaged whenever that object exists.
bool isAnyFacEngaged() { return sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems) != nullptr; }
