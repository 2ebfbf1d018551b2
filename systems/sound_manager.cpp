/*
 * Loads the cockpit sounds at construction and plays them on request through two gates, one for
 * single playback and one for loops. Both gates check the enabled flag, the optional sound switch,
 * the pause state and, unless told otherwise, the time since the simulation resumed. Time, pause
 * state, volume setting and folder come through replaceable functions in the environment. The
 * ground-proximity and PTU sounds are also spaced by simulation time. If the device fails to
 * initialize, the manager stays disabled and its play, stop and volume calls have no effect.
 */
#include "systems/sound_manager.h"

#include <algorithm>
#include <memory>

#include "frame/base/settings_store.h"
#include "frame/base/sim_vars_getters.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/crt_rand.h"
#include "platform/crt/trace.h"
#include "platform/gauge/host_token_var.h"
#include "platform/gauge/panel_services.h"
#include "platform/sound/sound_result.h"

namespace {

constexpr const char* kSoundsFolder = "Lumavesta\\Veltra\\Sounds";
constexpr const char* kSoundNames[SoundManager::kSoundCount] = {
    "switch", "button", "detent", "Pull", "Rotary", "CautionWarn", "MasterWarn", "ATHRdisengage",
    "Signs", "CavCharge", "PTU_FirstSound", "PTU_Sound", "apuStart", "apuRun", "apuShut",
    "GPWSSinkRate", "GPWSTooLowGear", "GPWSTooLowFlaps", "GPWSTooLowTerrain", "Traffic", "AltAlert",
    "elecHydPump"};

constexpr int kPrimaryChannels = 2;
constexpr int kPrimaryRate = 22050;
constexpr int kPrimaryBits = 16;
// Sounds that respect this guard stay silent until more than this time has passed since the
// simulation resumed.
constexpr double kResumeGuardSeconds = 6.0;
constexpr double kGpwsSpacingSeconds = 2.0;
constexpr double kPtuStepSeconds = 2.0;

// Fills what a caller left out with the host's own.
SoundManager::Environment completed(SoundManager::Environment e) {
    SoundManager::Environment host = SoundManager::hostEnvironment();
    if (!e.simulationTime) e.simulationTime = host.simulationTime;
    if (!e.isSimulationPaused) e.isSimulationPaused = host.isSimulationPaused;
    if (!e.secondsSinceResume) e.secondsSinceResume = host.secondsSinceResume;
    if (!e.panelVolumeSetting) e.panelVolumeSetting = host.panelVolumeSetting;
    if (!e.hostFolder) e.hostFolder = host.hostFolder;
    if (!e.hostMainWindow) e.hostMainWindow = host.hostMainWindow;
    return e;
}

}  // namespace

SoundManager::Environment SoundManager::hostEnvironment() {
    Environment e;
    e.simulationTime = [] { return SimVars::getSimulationTime(); };
    e.isSimulationPaused = [] { return SimVars::isSimulationPaused() != 0; };
    e.secondsSinceResume = [] { return SimVars::getSecondsSinceResume(); };
    e.panelVolumeSetting = [] { return SettingsStore::readPanelVolume(); };
    e.hostFolder = [] { return std::string(platform::gauge::hostFolder()); };
    // The stand-in device needs no window; the host main window joins when the window layer finds it.
    e.hostMainWindow = []() -> void* { return nullptr; };
    // The sound output of the machine the host runs on, when it offers one.
    void* output = platform::gauge::findHostSymbol(platform::gauge::findHostModule("SoundOutput"), "Mixer");
    // When the host offers no such output the pointer is null and the constructor falls back to
    // the default mixer.
    e.mixer = static_cast<platform::sound::SoundMixer*>(output);
    return e;
}

const char* SoundManager::soundName(Sound sound) {
    return sound >= 0 && sound < kSoundCount ? kSoundNames[sound] : "";
}

SoundManager::SoundManager() : SoundManager(hostEnvironment()) {}

SoundManager::SoundManager(Environment environment)
    : device_(environment.mixer ? *environment.mixer : platform::sound::defaultMixer()),
      environment_(completed(std::move(environment))) {
    // Nothing may be created on the device before this succeeds. On failure the constructor leaves
    // early, with no samples loaded and no volume applied.
    if (device_.initialize(environment_.hostMainWindow(), platform::sound::kCooperativePriority) !=
        platform::sound::kSoundOk) {
        enabled_ = 0;
        platform::crt::traceMessage("Sound Initialization failed...");
        return;
    }
    // Must be set before the setVolume call below, which returns at once while the manager is
    // disabled.
    enabled_ = 1;
    device_.setPrimaryBufferFormat(kPrimaryChannels, kPrimaryRate, kPrimaryBits);
    for (int i = 0; i < kSoundCount; ++i) {
        // The result is not checked here. The play, stop and query methods test for a null sample
        // instead.
        device_.createSound(samples_[i], soundPath(kSoundNames[i]), kCreationFlags);
    }
    lastGpwsTime_ = 0.0;
    setVolume(environment_.panelVolumeSetting());
}

SoundManager::~SoundManager() = default;

std::string SoundManager::soundPath(const char* name) const {
    std::string relative = platform::crt::format("%s\\%s.wav", kSoundsFolder, name);
    // Only the relative part is converted to forward slashes; the host folder is used exactly as
    // supplied.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return environment_.hostFolder() + "/" + relative;
}

void SoundManager::setVolume(int percent) {
    if (!enabled_) return;
    // The exports and the settings file may ask for any number; the law holds for 0-100 only.
    percent = std::clamp(percent, 0, 100);
    // 100 percent gives 0, 50 gives -1500 and 1 gives -2970. Zero does not follow the line to
    // -3000 but uses the separate silent value.
    volume_ = percent == 0 ? kSilentAttenuation : percent * 30 - 3000;
    // Attenuation is handed over when playback starts, so a running master warning is restarted to
    // take the new volume at once. Other sounds pick it up the next time they are played.
    if (SoundSample* warning = sample(kMasterWarn); warning && warning->isPlaying()) {
        warning->stop();
        warning->play(volume_, true);
    }
}

int SoundManager::getVolume() const {
    if (!enabled_ || volume_ == kSilentAttenuation) return 0;
    // Inverts the line exactly, because every stored value is a multiple of 30: -1500 gives back
    // 50. The silent value is off that line and is handled above.
    return volume_ / 30 + 100;
}

bool SoundManager::canPlay(bool ignoreResumeGuard) const {
    if (!enabled_) return false;
    // A null pointer means that no sound switch is attached, which counts as on.
    if (soundOn_ && *soundOn_ == 0) return false;
    if (environment_.isSimulationPaused()) return false;
    // Ignoring the guard skips only the wait after a resume. The switch and the pause state were
    // already checked and still apply.
    return ignoreResumeGuard || environment_.secondsSinceResume() > kResumeGuardSeconds;
}

void SoundManager::playOnce(SoundSample* sample, bool ignoreResumeGuard) {
    // A sample that is still sounding is left to finish, so repeated requests neither restart nor
    // queue it.
    if (!enabled_ || !sample || !canPlay(ignoreResumeGuard) || sample->isPlaying()) return;
    sample->play(volume_, false);
}

void SoundManager::playLooped(SoundSample* sample, std::int32_t attenuation, bool ignoreResumeGuard) {
    // Because a running loop is left alone, callers can repeat the request on every update. A
    // different attenuation passed meanwhile has no effect until the loop has been stopped.
    if (!enabled_ || !sample || !canPlay(ignoreResumeGuard) || sample->isPlaying()) return;
    sample->play(attenuation, true);
}

// Does not consult canPlay, so a sound can be stopped while the simulation is paused or the sound
// switch is off.
void SoundManager::stop(Sound sound) {
    if (enabled_ && sample(sound)) sample(sound)->stop();
}

bool SoundManager::isPlaying(Sound sound) const { return enabled_ && sample(sound) && sample(sound)->isPlaying(); }

void SoundManager::stopLoopingSounds() {
    stop(kMasterWarn);
    stop(kApuRun);
    // The APU start sound is played once, not looped, but is stopped along with the loops.
    stop(kApuStart);
    stop(kElecHydPump);
}

void SoundManager::loadSound(std::unique_ptr<SoundSample>& out, const char* name) {
    // The old sound is released first, so the caller is left with an empty pointer when the
    // manager is disabled or the name is null.
    out.reset();
    if (!enabled_ || !name) return;
    device_.createSound(out, soundPath(name), kCreationFlags);
}

// The flag in these wrappers decides whether the sound may play right after a resume: true for
// buttons, knobs and the APU, false for switches, detents and the cautions.
void SoundManager::playSwitchClick() { playOnce(sample(kSwitch), false); }
void SoundManager::playButtonClick() { playOnce(sample(kButton), true); }
void SoundManager::playDetentClick() { playOnce(sample(kDetent), false); }
void SoundManager::playPullClick() { playOnce(sample(kPull), true); }
void SoundManager::playRotaryClick() { playOnce(sample(kRotary), true); }
void SoundManager::playCautionWarn() { playOnce(sample(kCautionWarn), false); }
void SoundManager::playAltitudeAlert() { playOnce(sample(kAltAlert), false); }
void SoundManager::playTraffic() { playOnce(sample(kTraffic), false); }
void SoundManager::playAthrDisengage() { playOnce(sample(kAthrDisengage), true); }
void SoundManager::playCavalryCharge() { playOnce(sample(kCavCharge), true); }
void SoundManager::playSigns() { playOnce(sample(kSigns), true); }
void SoundManager::playApuStart() { playOnce(sample(kApuStart), true); }
void SoundManager::playApuShutdown() { playOnce(sample(kApuShut), true); }

void SoundManager::playMasterWarning() { playLooped(sample(kMasterWarn), volume_, false); }
void SoundManager::playApuRun() { playLooped(sample(kApuRun), volume_, true); }
void SoundManager::playElecHydPump() { playLooped(sample(kElecHydPump), volume_, true); }
void SoundManager::stopMasterWarning() { stop(kMasterWarn); }
void SoundManager::stopApuStart() { stop(kApuStart); }
void SoundManager::stopApuRun() { stop(kApuRun); }
void SoundManager::stopElecHydPump() { stop(kElecHydPump); }
bool SoundManager::isApuStartPlaying() const { return isPlaying(kApuStart); }
bool SoundManager::isApuRunPlaying() const { return isPlaying(kApuRun); }
bool SoundManager::isElecHydPumpPlaying() const { return isPlaying(kElecHydPump); }

void SoundManager::playGpws(Sound sound) {
    if (!enabled_) return;
    const double now = environment_.simulationTime();
    // All four alerts share this timer. After one at 10.0 s, another at 11.5 s is dropped, not
    // queued, and the next can pass only after 12.0 s.
    if (now - lastGpwsTime_ > kGpwsSpacingSeconds) {
        playOnce(sample(sound), false);
        // The time is recorded even if playOnce declined to play, so a refused alert also starts a
        // new interval.
        lastGpwsTime_ = now;
    }
}

void SoundManager::playGpwsSinkRate() { playGpws(kGpwsSinkRate); }
void SoundManager::playGpwsTooLowGear() { playGpws(kGpwsTooLowGear); }
void SoundManager::playGpwsTooLowFlaps() { playGpws(kGpwsTooLowFlaps); }
void SoundManager::playGpwsTooLowTerrain() { playGpws(kGpwsTooLowTerrain); }

void SoundManager::updatePtuSound() {
    if (!enabled_) return;
    const double now = environment_.simulationTime();
    // Meant to be called repeatedly; calls within 2 s of the last step return without changing the
    // sequence.
    if (!(now - lastPtuTime_ > kPtuStepSeconds)) return;
    lastPtuTime_ = now;
    Sound chosen = kPtuSound;
    if (ptuRepeats_ == 0) {
        chosen = kPtuFirstSound;
        // Draws a cycle length of 8 to 12 steps, the first of which uses the opening sound. With
        // 8, one opening sound is followed by seven steps of the repeating one before a new draw.
        ptuRepeats_ = 8 + static_cast<int>(platform::crt::rand() / static_cast<double>(platform::crt::kRandMax) * 4);
    }
    --ptuRepeats_;
    // The step has already been counted, so a step that finds either PTU sound still playing is
    // skipped, not postponed.
    if (!isPlaying(kPtuFirstSound) && !isPlaying(kPtuSound)) playOnce(sample(chosen), false);
}
