/*
 * Plays looping airflow noises that grow louder with airspeed, and switches the hydraulic pump and
 * PTU sounds kept by the SoundManager. The constructor loads the samples; update() then works out
 * a loudness in percent, which playNoise() turns into an attenuation and gives to the sample,
 * starting it if it is silent. At or below the quietest speed, while suspended or when sound may
 * not play, the three samples are stopped. The shared objects are looked up anew on every update
 * and may be null.
 */
#include "systems/cockpit_noise.h"

#include <algorithm>
#include <cmath>

#include "ecam/ecam_warnings.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "systems/aircraft_state.h"
#include "systems/sound_manager.h"

namespace {

// Keeps the logarithm finite: a loudness of 0 counts as 0.1 and gives -9966.
constexpr double kMinLoudness = 0.1;
constexpr double kHalvingsPerDecade = 3.321928047038501;
constexpr double kQuietestSpeed = 20.0;            // knots
constexpr double kSpeedFactorPerKnot = 0.005;      // full noise at 200 kt
constexpr double kGearScale = 0.00006103888176768602;   // 0..16383 to 0..1
// This is 1/4096, so a spoiler position of 8192 already reaches the cap of 2.
constexpr double kSpoilerScale = 0.000244140625;
constexpr double kMaxSpoilerFactor = 2.0;

bool firstUpdate = true;
const bool registered = registerModuleLoadReset([] { firstUpdate = true; });

SoundManager* sound() { return sharedData().getPointer<SoundManager>(kSlotSoundManager); }

}  // namespace

std::int32_t CockpitNoise::volumeToAttenuation(double loudness) {
    // For 50 the logarithm lies 0.301 below 2, which gives -1000, or 10 dB down; 200 would give
    // +1000.
    const double attenuation = (std::log10(std::max(loudness, kMinLoudness)) - 2.0) * kHalvingsPerDecade * 1000.0;
    // The spoiler law asks for up to twice full loudness; a buffer takes no volume above 0.
    return static_cast<std::int32_t>(std::lround(std::min(attenuation, 0.0)));
}

CockpitNoise::CockpitNoise() {
    (void)registered;
    if (SoundManager* s = sound()) {
        s->loadSound(gear_, "Gear");
        s->loadSound(landingLights_, "LdgLights");
        s->loadSound(spoilers_, "Spoilers");
    }
}

void CockpitNoise::playNoise(platform::sound::SoundSample* sample, double loudness) {
    SoundManager* s = sound();
    if (!s || !sample) return;
    const std::int32_t attenuation = volumeToAttenuation(loudness);
    // A sample that is already looping only changes its volume, so the noise does not begin again
    // at each update.
    if (sample->isPlaying()) sample->setVolume(attenuation);
    else s->playLooped(sample, attenuation, true);
}

void CockpitNoise::stopNoise(platform::sound::SoundSample* sample) {
    if (sample && sample->isPlaying()) sample->stop();
}

void CockpitNoise::update() {
    const bool lights = SimVars::isLandingLightOn() != 0;
    if (firstUpdate) {
        firstUpdate = false;
        // Lights already on at the first update start at the full level, without a fade-in.
        landingLightLevel_ = lights ? kMaxLandingLightLevel : 0;
    }
    // One step per update, so a complete fade takes 50 updates.
    landingLightLevel_ = std::clamp(landingLightLevel_ + (lights ? 1 : -1), 0, kMaxLandingLightLevel);

    SoundManager* s = sound();
    const EcamWarnings* ecam = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
    if (s && ecam) {
        const bool pump = ecam->getYellowElecPumpSwitch() != 0;
        // A command goes out only when the switch and the sound disagree.
        if (pump && !s->isElecHydPumpPlaying()) s->playElecHydPump();
        else if (!pump && s->isElecHydPumpPlaying()) s->stopElecHydPump();
    }

    const double ias = SimVars::getIndicatedAirspeedKnots();
    if (s && s->canPlay(false) && !SimVars::isSimulationSuspended() && ias > kQuietestSpeed) {
        const double speed = std::min(ias * kSpeedFactorPerKnot, 1.0);
        const double volume = s->getVolume();
        if (!SimVars::isGearUp()) playNoise(gear_.get(), volume * speed * SimVars::getNoseGearPosition() * kGearScale);
        const double left = SimVars::getLeftSpoilerPosition();
        if (left > 0.0 && SimVars::getRightSpoilerPosition() > 0.0 && spoilers_) {
            playNoise(spoilers_.get(), volume * speed * std::min(left * kSpoilerScale, kMaxSpoilerFactor));
        }
        if (landingLightLevel_ > 0 && landingLights_) {
            // The product is a double before it is divided, so level 25 gives one half and not 0.
            playNoise(landingLights_.get(), volume * speed * landingLightLevel_ / kMaxLandingLightLevel);
        }
    } else {
        stopNoise(gear_.get());
        stopNoise(spoilers_.get());
        stopNoise(landingLights_.get());
    }

    const AircraftState* state = sharedData().getPointer<AircraftState>(kSlotAircraftState);
    if (s && state && state->getPtuDirection() != 0) s->updatePtuSound();
}

void CockpitNoise::stopSounds() { stopNoise(gear_.get()); }
