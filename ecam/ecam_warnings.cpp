#include "ecam/ecam_warnings.h"

#include <cstdio>
#include <new>

#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/apu.h"
#include "systems/host_engines.h"

EcamWarnings::EcamWarnings() {
    std::snprintf(irsAlignMemo_.text, sizeof irsAlignMemo_.text, "%s", "IRS IN ALIGN");
    irsAlignMemo_.level = 3;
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
    const int listed = irsAlignMemo_.listed;
    irsAlignMemo_ = EcamLine{};
    if (minutes > 7) {
        std::snprintf(irsAlignMemo_.text, sizeof irsAlignMemo_.text, "%s", "IRS IN ALIGN > 7 MIN");
    } else {
        std::snprintf(irsAlignMemo_.text, sizeof irsAlignMemo_.text, "IRS IN ALIGN %d MIN", minutes);
    }
    irsAlignMemo_.level = allEnginesStopped_ ? 3 : 2;
    irsAlignMemo_.listed = listed;
    irsAlignMemo_.active = 1;
}

AircraftSystems::AircraftSystems() = default;

AircraftSystems* createAircraftSystems() { return new (std::nothrow) AircraftSystems(); }
