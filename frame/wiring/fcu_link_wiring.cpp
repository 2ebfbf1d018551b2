// The hardware FCU link's view of the cockpit: the autoflight logic, the
// aircraft's power, the FCU panel's lights and the host's autopilot targets,
// and the key commands and named-variable rows its tokens reach.
#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/wiring/key_commands.h"
#include "frame/wiring/named_var_bridge.h"
#include "hardware/fcu_hardware_link.h"
#include "panels/fcu_panel.h"
#include "systems/autoflight_logic.h"

namespace {

// Overwrites the caller's state field by field. Without the autoflight logic its fields keep what
// the caller passed in, while power, lights and host values are still refreshed.
void readCockpitState(FcuCockpitState& s) {
    SharedData& block = sharedData();
    auto* systems = block.getPointer<AircraftSystems>(kSlotAircraftSystems);
    // A missing aircraft systems object counts as unpowered.
    s.avionicsPowered = systems && systems->isPowered() != 0;
    if (const auto* af = block.getPointer<AutoflightLogic>(kSlotAutoflightLogic)) {
        s.autopilotState = af->getAutopilotState();
        s.autothrustState = af->getAutothrustState();
        // Comparing with 0 turns any nonzero answer into true, here and in the similar lines
        // below.
        s.expedite = af->isExpediteMode() != 0;
        s.managedSpeed = af->isManagedSpeed() != 0;
        s.machDisplay = af->getSpeedDisplay() != 0;
        s.managedHeading = af->isManagedHeading() != 0;
        s.trackFpa = af->isTrackMode() != 0;
        s.selectedTrack = af->getSelectedTrack();
        s.selectedAltitude = af->getSelectedAltitude();
        s.vsWindowDashed = af->isVsWindowDashed() != 0;
        s.verticalMode = af->getVerticalMode();
        s.autolandEngaged = af->isAutolandEngaged() != 0;
        s.fpaMode = af->isFpaMode() != 0;
        s.selectedFpa = af->getSelectedFpa();
        s.selectedVerticalSpeed = af->getSelectedVerticalSpeed();
    }
    // The panel answers for these lights, not the autoflight logic, so they sit outside the test
    // above.
    s.locLight = fcu_panel::isFcuLocLightOn();
    s.apprLight = fcu_panel::isFcuApprLightOn();
    s.altitudeDot = fcu_panel::isFcuAltitudeDotLit();
    s.autopilotMach = SimVars::getAutopilotMach();
    s.autopilotSpeed = SimVars::getAutopilotSpeed();
    s.autopilotHeading = SimVars::getAutopilotHeading();
    s.panelLighting = block.getInt(kSlotPanelLighting) != 0;
    s.flightDirector = SimVars::isFlightDirectorOn() != 0;
}

// Uses the same dispatcher as SendCommand, which passes an id alone.
void runCommand(int id, const double* argument) { dispatchCommand(id, argument); }

const bool installed = [] {
    // The hooks are given by position: clock, state reader, command runner, named-value setter.
    // Their order must match the structure's. Initialising the constant installs them at module
    // load.
    setFcuLinkHooks({SimVars::getSimulationTime, readCockpitState, runCommand, setPendingNamedValue});
    return true;
}();

}  // namespace
