#pragma once
// The cockpit's sound player: every click, chime, call and noise of the module,
// loaded once from the sounds folder and played through the sound device at one
// panel volume, only while the host's sound is on and the simulation runs. Most
// clicks also stay silent in the first 6 s after the simulation resumes, so that
// the flood of state changes at load does not click. Panel thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sound/sound_device.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_sample.h"
#include "platform/sound/wav_file.h"

using SoundDevice = platform::sound::SoundDevice;
using SoundSample = platform::sound::SoundSample;
using WavFile = platform::sound::WavFile;

class SoundManager {
public:
    // What the manager reads of its surroundings. hostEnvironment() reads the host; tests give their own.
    struct Environment {
        std::function<double()> simulationTime;        // seconds
        std::function<bool()> isSimulationPaused;
        std::function<double()> secondsSinceResume;
        std::function<int()> panelVolumeSetting;       // "PanelVolume", percent
        std::function<std::string()> hostFolder;       // the sounds folder lies below it
        std::function<void*()> hostMainWindow;
        platform::sound::SoundMixer* mixer = nullptr;  // null: the default mixer
    };
    static Environment hostEnvironment();

    // The loaded sounds, in loading order.
    enum Sound : int {
        kSwitch, kButton, kDetent, kPull, kRotary, kCautionWarn, kMasterWarn, kAthrDisengage, kSigns,
        kCavCharge, kPtuFirstSound, kPtuSound, kApuStart, kApuRun, kApuShut, kGpwsSinkRate,
        kGpwsTooLowGear, kGpwsTooLowFlaps, kGpwsTooLowTerrain, kTraffic, kAltAlert, kElecHydPump,
        kSoundCount
    };
    // The file name of each sound, without folder and extension.
    static const char* soundName(Sound sound);

    static constexpr std::int32_t kSilentAttenuation = -9600;
    static constexpr std::uint32_t kCreationFlags = platform::sound::kBufferControlVolume;

    SoundManager();
    explicit SoundManager(Environment environment);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The host's sound-on byte: while it reads 0 nothing starts. Without one, sound counts as on.
    void setHostSoundOnByte(const volatile std::uint8_t* soundOn) { soundOn_ = soundOn; }

    bool isEnabled() const { return enabled_ != 0; }
    // Panel volume in percent (clamped to 0-100): 100 is full, 0 silent.
    void setVolume(int percent);
    int getVolume() const;
    std::int32_t getAttenuation() const { return volume_; }

    bool canPlay(bool ignoreResumeGuard) const;
    void playOnce(SoundSample* sample, bool ignoreResumeGuard);
    void playLooped(SoundSample* sample, std::int32_t attenuation, bool ignoreResumeGuard);
    // The final stop: the sounds that loop, or would play on, fall silent.
    void stopLoopingSounds();
    // Loads one more sound of the sounds folder by name (for the cockpit noise and the GPWS calls).
    void loadSound(std::unique_ptr<SoundSample>& out, const char* name);

    void playSwitchClick();
    void playButtonClick();
    void playDetentClick();
    void playPullClick();
    void playRotaryClick();
    void playCautionWarn();
    void playAltitudeAlert();
    void playTraffic();
    void playAthrDisengage();
    void playCavalryCharge();
    void playSigns();
    void playApuStart();
    void playApuShutdown();

    void playMasterWarning();
    void playApuRun();
    void playElecHydPump();
    void stopMasterWarning();
    void stopApuStart();
    void stopApuRun();
    void stopElecHydPump();
    bool isApuStartPlaying() const;
    bool isApuRunPlaying() const;
    bool isElecHydPumpPlaying() const;

    // At most one GPWS call every 2 s of simulation time, whichever it is.
    void playGpwsSinkRate();
    void playGpwsTooLowGear();
    void playGpwsTooLowFlaps();
    void playGpwsTooLowTerrain();

    // The power transfer unit's barking: one first sound, then 7 to 11 running sounds, at most one every 2 s.
    void updatePtuSound();

private:
    SoundSample* sample(Sound sound) const { return samples_[sound].get(); }
    std::string soundPath(const char* name) const;
    void playGpws(Sound sound);
    void stop(Sound sound);
    bool isPlaying(Sound sound) const;

    std::uint8_t enabled_ = 0;
    const volatile std::uint8_t* soundOn_ = nullptr;
    double lastGpwsTime_ = 0.0;
    std::int32_t volume_ = 0;
    SoundDevice device_;
    std::unique_ptr<SoundSample> samples_[kSoundCount];

    Environment environment_;
    double lastPtuTime_ = 0.0;
    int ptuRepeats_ = 0;
};
