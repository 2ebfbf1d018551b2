#include "ecam/ecam_warnings.h"

#include <cstdio>
#include <new>

#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/apu.h"
#include "systems/host_engines.h"

EcamWarnings::EcamWarnings() {
    irsAlignMemo_ = EcamMessage("IRS IN ALIGN", kEcamMemo);
    updateEngineRunFlags();
}

void EcamWarnings::update() { updateEngineRunFlags(); }

int EcamWarnings::isPowered() {
    const Apu* apu = sharedData().getPointer<Apu>(kSlotApu);
    if (apu && apu->isAvailable() && apu->isGeneratorOn()) return 1;
    if (anyEngineGeneratorOnLine()) return 1;
    if (SimVars::isBatteryMasterOn()) return 1;
    return externalPower_ != 0 ? 1 : 0;
}

void EcamWarnings::updateEngineRunFlags() {
    const int engines = hostEngineCount();
    int turning = 0;
    for (int e = 0; e < engines; ++e) turning += SimVars::isEngineTurning(e) ? 1 : 0;
    allEnginesRunning_ = turning == engines ? 1 : 0;
    allEnginesStopped_ = turning == 0 ? 1 : 0;
}

void EcamWarnings::setIrsAlignMinutes(int minutes) {
    const int listed = irsAlignMemo_.isListed();
    char text[EcamMessage::kTextCapacity];
    if (minutes > 7) std::snprintf(text, sizeof text, "%s", "IRS IN ALIGN > 7 MIN");
    else std::snprintf(text, sizeof text, "IRS IN ALIGN %d MIN", minutes);
    irsAlignMemo_ = EcamMessage(text, allEnginesStopped_ ? kEcamMemo : kEcamCaution);
    irsAlignMemo_.setListed(listed);
    irsAlignMemo_.setActive(1);
}

AircraftSystems::AircraftSystems() = default;

AircraftSystems* createAircraftSystems() { return new (std::nothrow) AircraftSystems(); }
