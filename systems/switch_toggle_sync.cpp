/*
 * Tests for AC power by asking the engine generators first, then the APU, then external power,
 * reading every source afresh on each call.
 */
#include "systems/switch_toggle_sync.h"

#include "ecam/ecam_warnings.h"
#include "frame/shared_data.h"
#include "frame/sim_vars.h"
#include "systems/apu.h"

namespace {
constexpr double kGeneratorOnlineVolts = 13.0;
}  // namespace

void SwitchToggleSync::update() {}

// An engine generator on line, the APU generator, or external power.
int SwitchToggleSync::isAcPowerAvailable() const {
    for (int engine = 0; engine < 4; ++engine) {
        if (SimVars::getGeneratorVoltage(engine) > kGeneratorOnlineVolts) return 1;
    }
    // With no APU registered the pointer is null, and the test goes on to external power.
    const Apu* apu = sharedData().getPointer<Apu>(kSlotApu);
    if (apu && apu->isAvailable() && apu->isGeneratorOn()) return 1;
    const EcamWarnings* systems = sharedData().getPointer<EcamWarnings>(kSlotAircraftSystems);
    return systems && systems->getExternalPowerSwitch() ? 1 : 0;
}
