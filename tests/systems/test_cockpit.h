#pragma once
// Stand-ins tests put into the running module's shared block: a powered
// aircraft-systems object and a sound manager whose plays a test mixer records.
#include <string>

#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "platform/sound/sound_mixer.h"
#include "systems/sound_manager.h"

namespace test_cockpit {

// Aircraft systems whose electrical power the test sets.
struct PoweredSystems : AircraftSystems {
    int isPowered() override { return powered; }
    int powered = 1;
};

// Replaces the module's sound manager by one that plays into `mixer`, with the
// silence after load long over, reading the sounds the build generated.
inline void useRecordingSoundManager(platform::sound::SoundMixer& mixer) {
    mixer.setManualClock(true);
    SoundManager::Environment e = SoundManager::hostEnvironment();
    e.simulationTime = [] { return 1000.0; };
    e.isSimulationPaused = [] { return false; };
    e.secondsSinceResume = [] { return 60.0; };
    e.hostFolder = [] { return std::string(VELTRA_BINARY_DIR "/fs"); };
    e.mixer = &mixer;
    delete sharedData().getPointer<SoundManager>(kSlotSoundManager);
    sharedData().setPointer(kSlotSoundManager, new SoundManager(e));
    mixer.clearEvents();
}

}  // namespace test_cockpit
