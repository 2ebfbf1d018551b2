// Tests of the sound manager: loading the cockpit's sounds, volumes, pause and silence, loops and the GPWS gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "platform/crt/crt_rand.h"
#include "platform/crt/trace.h"
#include "platform/gauge/panel_services.h"
#include "platform/sound/sound_mixer.h"
#include "systems/sound_manager.h"
#include "tests/platform/sound_test_files.h"

namespace {

using platform::sound::SoundEvent;
using platform::sound::SoundEventKind;
using platform::sound::SoundMixer;
using namespace sound_test;

// Sample rate of the generated files; a 0.2 s sound therefore has 4410 samples.
constexpr std::uint32_t kRate = 22050;

// A host folder with every cockpit sound (0.2 s each unless a test wants otherwise),
// a mixer on the manual clock, and a simulation whose time, pause and resume timer the test sets.
class SoundManagerTest : public ::testing::Test {
protected:
    // The manual clock keeps the mixer still until a test calls advance, so whether a sound has
    // ended never depends on real time. The files are written here because the manager loads them
    // while it is constructed; a test that wants a different file has to change it before calling
    // make.
    void SetUp() override {
        mixer.setManualClock(true);
        for (int i = 0; i < SoundManager::kSoundCount; ++i) {
            writeSound(SoundManager::soundName(static_cast<SoundManager::Sound>(i)), 0.2);
        }
    }

    // Replaces the file if it exists, which lets a test give one sound another length.
    void writeSound(const std::string& name, double seconds) {
        writeFile(sounds() / (name + ".wav"), constantWav(kRate, static_cast<std::size_t>(seconds * kRate), 1000));
    }
    std::filesystem::path sounds() const { return host.path() / "Lumavesta" / "Veltra" / "Sounds"; }

    // The callbacks capture the fixture and read its members at each call, so a test changes time,
    // pause or volume setting by assigning to a member while the manager runs. The mixer is lent
    // by address and remains owned by the fixture.
    SoundManager::Environment environment() {
        SoundManager::Environment e;
        e.simulationTime = [this] { return simTime; };
        e.isSimulationPaused = [this] { return paused; };
        e.secondsSinceResume = [this] { return sinceResume; };
        e.panelVolumeSetting = [this] { return volumeSetting; };
        e.hostFolder = [this] { return host.path().string(); };
        e.hostMainWindow = []() -> void* { return nullptr; };
        e.mixer = &mixer;
        return e;
    }
    std::unique_ptr<SoundManager> make() {
        auto m = std::make_unique<SoundManager>(environment());
        // Drops whatever construction recorded, so that tests see only the events they cause
        // themselves.
        mixer.clearEvents();
        return m;
    }

    // Returns copies in the order of occurrence, which stay valid after the mixer's event list is
    // cleared.
    std::vector<SoundEvent> eventsOf(SoundEventKind kind) const {
        std::vector<SoundEvent> out;
        for (const SoundEvent& e : mixer.events()) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }
    // Lists started sounds by name. A refused request leaves no entry and a restarted sound
    // appears twice, so tests compare this list to tell the two apart.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const SoundEvent& e : eventsOf(SoundEventKind::Play)) names.push_back(e.buffer);
        return names;
    }

    // Managers are local to the test bodies and are destroyed before these members, so their
    // callbacks and mixer pointer stay valid for as long as they live.
    TempFolder host;
    SoundMixer mixer;
    double simTime = 100.0;
    bool paused = false;
    // 60 s lies well past the silence after load, so guarded sounds are audible unless a test
    // lowers it.
    double sinceResume = 60.0;
    int volumeSetting = 100;
};

// Ties a play method to the sound it must start. The resume guard tells whether the silence after
// load holds the sound back; looping is the flag expected on its Play event.
struct PlayCase {
    void (SoundManager::*play)();
    const char* sound;
    bool resumeGuard;
    bool looping;
};

// The order matters to the loading test, which calls the methods in sequence and compares the
// names heard. GPWS calls and the PTU sound are left to their own tests, because their result also
// depends on earlier calls.
const std::vector<PlayCase> kPlayCases{
    {&SoundManager::playSwitchClick, "switch", true, false},
    {&SoundManager::playButtonClick, "button", false, false},
    {&SoundManager::playDetentClick, "detent", true, false},
    {&SoundManager::playPullClick, "Pull", false, false},
    {&SoundManager::playRotaryClick, "Rotary", false, false},
    {&SoundManager::playCautionWarn, "CautionWarn", true, false},
    {&SoundManager::playAltitudeAlert, "AltAlert", true, false},
    {&SoundManager::playTraffic, "Traffic", true, false},
    {&SoundManager::playAthrDisengage, "ATHRdisengage", false, false},
    {&SoundManager::playCavalryCharge, "CavCharge", false, false},
    {&SoundManager::playSigns, "Signs", false, false},
    {&SoundManager::playApuStart, "apuStart", false, false},
    {&SoundManager::playApuShutdown, "apuShut", false, false},
    {&SoundManager::playMasterWarning, "MasterWarn", true, true},
    {&SoundManager::playApuRun, "apuRun", false, true},
    {&SoundManager::playElecHydPump, "elecHydPump", false, true},
};

TEST_F(SoundManagerTest, LoadsEverySoundFromTheHostFolder) {
    auto m = make();
    EXPECT_TRUE(m->isEnabled());
    EXPECT_EQ(mixer.bufferCount(), static_cast<std::size_t>(SoundManager::kSoundCount));
    EXPECT_EQ(mixer.outputFormat().channels, 2);
    EXPECT_EQ(mixer.outputFormat().samplesPerSecond, 22050u);
    EXPECT_EQ(mixer.outputFormat().bitsPerSample, 16);
    // Every entry uses a different sound, so none is refused for still playing and all of them
    // must appear.
    for (const PlayCase& c : kPlayCases) (m.get()->*c.play)();
    std::vector<std::string> expected;
    for (const PlayCase& c : kPlayCases) expected.push_back(c.sound);
    EXPECT_EQ(played(), expected);
}

TEST_F(SoundManagerTest, MissingAndCorruptFilesLeaveOnlyThoseSoundsSilent) {
    // Three ways for a load to fail: no file at all, a header whose fmt chunk claims 0xFFFFFFFF
    // bytes while the file ends right there, and a file of three bytes, too short for any header.
    std::filesystem::remove(sounds() / "Pull.wav");
    writeFile(sounds() / "Rotary.wav", Bytes{'R', 'I', 'F', 'F', 0x10, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0xFF, 0xFF, 0xFF, 0xFF});
    writeFile(sounds() / "Signs.wav", Bytes(3, 0));
    std::vector<std::string> trace;
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) { trace.push_back(line); });
    auto m = make();
    // The sink holds a reference to the local vector, so it is removed before the test can end;
    // the trace settings are global and would otherwise carry over into later tests.
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(0);

    EXPECT_EQ(mixer.bufferCount(), static_cast<std::size_t>(SoundManager::kSoundCount - 3));
    // One trace line per failed sound, and none for the sounds that loaded.
    EXPECT_EQ(trace.size(), 3u);
    m->playPullClick();
    m->playRotaryClick();
    m->playSigns();
    m->playButtonClick();
    EXPECT_EQ(played(), std::vector<std::string>{"button"});
}

TEST_F(SoundManagerTest, WithoutADeviceEverythingIsSilent) {
    // The device has to be gone before construction, since that is when the manager tries to
    // initialize sound.
    mixer.setDeviceAvailable(false);
    std::vector<std::string> trace;
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) { trace.push_back(line); });
    auto m = make();
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(0);

    EXPECT_FALSE(m->isEnabled());
    // A single line reports the failure; the sounds do not each add their own.
    EXPECT_EQ(trace, std::vector<std::string>{"Sound Initialization failed..."});
    EXPECT_EQ(mixer.bufferCount(), 0u);
    EXPECT_EQ(m->getVolume(), 0);
    // Without a device the volume setting has no effect and still reads back as 0.
    m->setVolume(80);
    EXPECT_EQ(m->getVolume(), 0);
    EXPECT_FALSE(m->canPlay(true));
    // From here on each call must be harmless with no samples loaded. The empty event list at the
    // end shows that none of them reached the mixer.
    for (const PlayCase& c : kPlayCases) (m.get()->*c.play)();
    m->playGpwsSinkRate();
    m->updatePtuSound();
    m->stopLoopingSounds();
    EXPECT_FALSE(m->isApuRunPlaying());
    std::unique_ptr<SoundSample> extra;
    m->loadSound(extra, "GPWS100");
    EXPECT_FALSE(extra);
    EXPECT_TRUE(mixer.events().empty());
}

TEST_F(SoundManagerTest, VolumeLawBothWays) {
    auto m = make();
    struct Case {
        int percent;
        std::int32_t attenuation;
        int readBack;
    };
    // Each percent below 100 costs 30 units: 50 % gives -1500 and 1 % gives -2970. Zero does not
    // follow the line, which would end at -3000, but jumps to -9600. Reading back reverses both
    // branches.
    const std::vector<Case> cases{
        {100, 0, 100}, {50, -1500, 50}, {1, -2970, 1}, {0, -9600, 0},
        // Beyond the law's range: clamped, never louder than full nor an attenuation the device refuses.
        {150, 0, 100}, {-20, -9600, 0},
    };
    for (const Case& c : cases) {
        m->setVolume(c.percent);
        EXPECT_EQ(m->getAttenuation(), c.attenuation) << c.percent;
        EXPECT_EQ(m->getVolume(), c.readBack) << c.percent;
        mixer.clearEvents();
        m->playButtonClick();
        // Lets the 0.2 s click end. Otherwise the next case's click would be refused as still
        // playing and no Play event would carry the new volume.
        mixer.advance(1.0);
        ASSERT_EQ(eventsOf(SoundEventKind::Play).size(), 1u) << c.percent;
        // The braces give the constant the same type as the attenuation, which std::max needs to
        // deduce its argument type.
        EXPECT_EQ(eventsOf(SoundEventKind::Play)[0].volume, std::max(c.attenuation, std::int32_t{-10000}));
    }
}

TEST_F(SoundManagerTest, StartsAtThePanelVolumeSetting) {
    volumeSetting = 40;
    auto m = make();
    // The setting is taken over during construction: 60 percent below full at 30 units each is
    // -1800.
    EXPECT_EQ(m->getAttenuation(), -1800);
    EXPECT_EQ(m->getVolume(), 40);
}

TEST_F(SoundManagerTest, SilenceAfterLoadHoldsOnlyGuardedSounds) {
    auto m = make();
    struct Moment {
        double sinceResume;
        bool guardedPlay;
    };
    // "More than 6 s": exactly 6 is still silent.
    for (Moment moment : {Moment{0.0, false}, Moment{3.0, false}, Moment{6.0, false}, Moment{6.01, true}}) {
        // The manager asks for the elapsed time at each play request, so one manager can serve all
        // four moments.
        sinceResume = moment.sinceResume;
        for (const PlayCase& c : kPlayCases) {
            mixer.clearEvents();
            (m.get()->*c.play)();
            const bool expected = !c.resumeGuard || moment.guardedPlay;
            EXPECT_EQ(played().size(), expected ? 1u : 0u) << c.sound << " at " << moment.sinceResume;
            if (expected) {
                EXPECT_EQ(eventsOf(SoundEventKind::Play)[0].looping, c.looping) << c.sound;
            }
            // Looping sounds never end by themselves, so they are stopped explicitly, and the
            // second that follows lets the one-shot sounds run out. Each sound is thus silent
            // again before the next moment tries it.
            m->stopLoopingSounds();
            mixer.advance(1.0);
        }
    }
}

TEST_F(SoundManagerTest, PauseAndHostSoundOffStartNothingButLetPlayingSoundsGoOn) {
    auto m = make();
    std::uint8_t soundOn = 1;
    // The manager keeps the address and reads the byte at each request, which is why the plain
    // assignments below take effect without another call.
    m->setHostSoundOnByte(&soundOn);
    m->playApuRun();
    ASSERT_TRUE(m->isApuRunPlaying());

    soundOn = 0;
    for (const PlayCase& c : kPlayCases) (m.get()->*c.play)();
    // The only entry is the start from before the byte went to 0; none of the sixteen requests
    // added one.
    EXPECT_EQ(played(), std::vector<std::string>{"apuRun"});
    // Five seconds is many times the file's 0.2 s, so the sound can only still be playing because
    // its loop continued.
    mixer.advance(5.0);
    EXPECT_TRUE(m->isApuRunPlaying());

    soundOn = 1;
    // With the sound byte back on, the pause alone now refuses the click.
    paused = true;
    EXPECT_FALSE(m->canPlay(true));
    m->playButtonClick();
    EXPECT_EQ(played().size(), 1u);
    paused = false;
    m->playButtonClick();
    EXPECT_EQ(played(), (std::vector<std::string>{"apuRun", "button"}));

    m->setHostSoundOnByte(nullptr);  // no byte: sound counts as on
    EXPECT_TRUE(m->canPlay(false));
}

TEST_F(SoundManagerTest, ASoundIsNotRestartedWhilePlaying) {
    auto m = make();
    m->playButtonClick();
    // Halfway through the click a second request is ignored; the sound is neither restarted nor
    // queued.
    mixer.advance(0.1);
    m->playButtonClick();
    EXPECT_EQ(played().size(), 1u);
    mixer.advance(0.15);  // past its 0.2 s
    m->playButtonClick();
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(SoundManagerTest, LoopingSoundsLoopUntilStopped) {
    auto m = make();
    m->playMasterWarning();
    m->playApuRun();
    m->playElecHydPump();
    m->playApuStart();
    m->playSigns();
    mixer.advance(0.1);
    // Checked at 0.1 s, while the 0.2 s start sound is still running; the same query must turn
    // false after it has ended.
    EXPECT_TRUE(m->isApuStartPlaying());
    mixer.advance(10.0);
    EXPECT_TRUE(m->isApuRunPlaying());
    EXPECT_TRUE(m->isElecHydPumpPlaying());
    EXPECT_FALSE(m->isApuStartPlaying());  // played once and ended

    m->stopApuRun();
    EXPECT_FALSE(m->isApuRunPlaying());
    // Both sounds are started again so that stopLoopingSounds meets a running loop and a running
    // one-shot. The earlier Signs had ended long before, so this request is accepted.
    m->playApuRun();
    m->playSigns();
    mixer.clearEvents();
    m->stopLoopingSounds();
    std::set<std::string> stopped;
    for (const SoundEvent& e : eventsOf(SoundEventKind::Stop)) stopped.insert(e.buffer);
    // apuStart is stopped along with the loops although it had already played to its end. A set is
    // used, so neither the order of the stops nor repeats matter.
    EXPECT_EQ(stopped, (std::set<std::string>{"MasterWarn", "apuRun", "apuStart", "elecHydPump"}));
    EXPECT_FALSE(m->isElecHydPumpPlaying());
    mixer.advance(0.1);
    // What is not a looping sound plays out.
    EXPECT_TRUE(eventsOf(SoundEventKind::Finished).empty());
    // Now 0.3 s after its start, Signs has ended by itself. It is the only Finished event, since a
    // stopped loop does not produce one.
    mixer.advance(0.2);
    ASSERT_EQ(eventsOf(SoundEventKind::Finished).size(), 1u);
    EXPECT_EQ(eventsOf(SoundEventKind::Finished)[0].buffer, "Signs");
}

TEST_F(SoundManagerTest, VolumeChangeRestartsTheMasterWarningLoop) {
    auto m = make();
    m->setVolume(0);
    EXPECT_TRUE(played().empty());  // a warning that is not sounding is not started
    m->setVolume(100);
    m->playMasterWarning();
    mixer.advance(1.0);
    mixer.clearEvents();
    // A sounding warning takes on the new volume by being stopped and started again, so exactly
    // one Stop and one Play are expected.
    m->setVolume(0);
    const auto stops = eventsOf(SoundEventKind::Stop);
    const auto plays = eventsOf(SoundEventKind::Play);
    ASSERT_EQ(stops.size(), 1u);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(stops[0].buffer, "MasterWarn");
    EXPECT_EQ(plays[0].buffer, "MasterWarn");
    EXPECT_TRUE(plays[0].looping);
    // The loop goes on at the lowest attenuation instead of staying stopped, so the warning
    // remains active at zero volume.
    EXPECT_EQ(plays[0].volume, -9600);
    // Shows that the restarted sound really loops: played once, it would have finished after 0.2
    // s.
    mixer.advance(5.0);
    EXPECT_TRUE(eventsOf(SoundEventKind::Finished).empty());
}

TEST_F(SoundManagerTest, GpwsCallsAreAtLeastTwoSecondsApart) {
    auto m = make();
    struct Call {
        double time;
        void (SoundManager::*call)();
        const char* heard;  // null: silent
    };
    // All calls share one spacing, so a sink rate call also holds back the gear call a second
    // later. Refused calls do not extend the wait: 12.5 is heard because it counts from 10.0, not
    // from the refusal at 12.0. The first row shows that the spacing also counts from time 0.
    const std::vector<Call> calls{
        {1.5, &SoundManager::playGpwsSinkRate, nullptr},            // within 2 s of the start
        {10.0, &SoundManager::playGpwsSinkRate, "GPWSSinkRate"},
        {11.0, &SoundManager::playGpwsTooLowGear, nullptr},         // 1 s later: only the first is heard
        {12.0, &SoundManager::playGpwsTooLowFlaps, nullptr},        // exactly 2 s: not more than 2
        {12.5, &SoundManager::playGpwsTooLowFlaps, "GPWSTooLowFlaps"},
        {20.0, &SoundManager::playGpwsTooLowTerrain, "GPWSTooLowTerrain"},
        {30.0, &SoundManager::playGpwsTooLowGear, "GPWSTooLowGear"},
    };
    for (const Call& c : calls) {
        simTime = c.time;
        mixer.clearEvents();
        (m.get()->*c.call)();
        // Ends the 0.2 s call before the next row, so a silent row is due to the spacing and not
        // to a sound still playing.
        mixer.advance(1.0);
        if (c.heard) {
            EXPECT_EQ(played(), std::vector<std::string>{c.heard}) << c.time;
        } else {
            EXPECT_TRUE(played().empty()) << c.time;
        }
    }
    // Within the silence after load a call is not heard, and it still starts the 2 s.
    simTime = 40.0;
    // The call at 40 s passes the spacing, the last accepted one being at 30, but the silence
    // after load holds it back. The call at 41 s is then refused only because the unheard one took
    // the slot.
    sinceResume = 1.0;
    mixer.clearEvents();
    m->playGpwsSinkRate();
    sinceResume = 60.0;
    simTime = 41.0;
    m->playGpwsSinkRate();
    EXPECT_TRUE(played().empty());
}

TEST_F(SoundManagerTest, PtuBarksOneFirstSoundThenSevenToElevenRepeats) {
    std::map<int, int> lengths;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // Seeding the generator makes the drawn run lengths repeatable, and several seeds give
        // several different draws.
        platform::crt::srand(seed);
        mixer.clearEvents();
        // A new manager per seed starts the pattern from its first sound instead of continuing the
        // previous one. Its own construction events are cleared right after.
        auto ptu = std::make_unique<SoundManager>(environment());
        mixer.clearEvents();
        std::vector<std::string> heard;
        for (int step = 0; step < 60; ++step) {
            // Steps of 2.5 s exceed both the 2 s spacing and the 0.2 s sounds, so each step yields
            // exactly one sound and 60 steps yield 60.
            simTime = 200.0 + step * 2.5;
            ptu->updatePtuSound();
            ptu->updatePtuSound();  // asked again at once: nothing new within 2 s
            mixer.advance(2.5);
        }
        heard = played();
        ASSERT_EQ(heard.size(), 60u);
        ASSERT_EQ(heard[0], "PTU_FirstSound");
        int run = 0;
        std::vector<int> runs;
        // Starts after the opening first sound and closes a run whenever the next first sound
        // appears. The run still open at the end is dropped, as the 60 steps may have cut it
        // short. A cycle has 8 to 12 sounds, so 4 to 7 complete runs remain for each seed.
        for (std::size_t i = 1; i < heard.size(); ++i) {
            if (heard[i] == "PTU_Sound") {
                ++run;
            } else {
                runs.push_back(run);
                run = 0;
            }
        }
        ASSERT_FALSE(runs.empty()) << seed;
        for (int r : runs) {
            EXPECT_GE(r, 7) << seed;
            EXPECT_LE(r, 11) << seed;
            ++lengths[r];
        }
    }
    EXPECT_GE(lengths.size(), 2u);  // the length is drawn, not fixed
}

TEST_F(SoundManagerTest, PtuStepsWhileItsSoundStillPlaysStaySilent) {
    // Has to be written before make, because the manager loads its files on construction.
    writeSound("PTU_FirstSound", 3.0);
    auto m = make();
    simTime = 10.0;
    m->updatePtuSound();
    mixer.advance(2.5);
    simTime = 12.5;
    // The 2 s spacing has passed, but 0.5 s of the first sound remains. The step stays silent and
    // nothing is queued; the repeat is heard at 15.0, when the sound has ended.
    m->updatePtuSound();  // the first sound still plays
    mixer.advance(2.5);
    simTime = 15.0;
    m->updatePtuSound();
    EXPECT_EQ(played(), (std::vector<std::string>{"PTU_FirstSound", "PTU_Sound"}));
}

TEST_F(SoundManagerTest, LoadSoundReadsMoreSoundsFromTheSameFolder) {
    writeSound("GPWS100", 0.3);
    auto m = make();
    // The caller owns the sample. The manager only fills the pointer and plays what it is handed,
    // and a null sample is skipped without an event.
    std::unique_ptr<SoundSample> callout;
    m->loadSound(callout, "GPWS100");
    ASSERT_TRUE(callout);
    m->playOnce(callout.get(), false);
    m->playLooped(nullptr, 0, true);
    m->playOnce(nullptr, true);
    EXPECT_EQ(played(), std::vector<std::string>{"GPWS100"});

    // A name without a file leaves the pointer empty, so callers can test it before use.
    std::unique_ptr<SoundSample> missing;
    m->loadSound(missing, "GPWS9999");
    EXPECT_FALSE(missing);

    std::unique_ptr<SoundSample> noise;
    m->loadSound(noise, "apuRun");
    ASSERT_TRUE(noise);
    mixer.clearEvents();
    // The caller's own attenuation is used here instead of the manager's volume, which is still at
    // full.
    m->playLooped(noise.get(), -2500, true);
    ASSERT_EQ(eventsOf(SoundEventKind::Play).size(), 1u);
    EXPECT_EQ(eventsOf(SoundEventKind::Play)[0].volume, -2500);
    // The request changes nothing on a running loop, so a new attenuation needs a stop first, as
    // the next lines do.
    m->playLooped(noise.get(), 1000, true);  // already playing: not restarted
    EXPECT_EQ(eventsOf(SoundEventKind::Play).size(), 1u);
    noise->stop();
    m->playLooped(noise.get(), 1000, true);  // louder than full: the most the device accepts
    EXPECT_EQ(eventsOf(SoundEventKind::Play).back().volume, 0);
}

}  // namespace

namespace {

// The host as the module's panel services show it: its folder, simulation time, the
// suspended variable, and the "GLOBAL.DLL" block with the pause byte.
struct FakeHost {
    // Static, because the service functions below are lambdas without captures and can reach only
    // such state. It also outlives each test and therefore has to be reset in SetUp.
    static inline std::string folder;
    static inline double time = 0.0;
    static inline double suspended = 0.0;
    static inline std::uint8_t global[0x1160] = {};
    // Only its address matters: it serves as the module handle that findHostSymbol expects back.
    static inline int globalModule = 0;

    static platform::gauge::PanelServices services() {
        platform::gauge::PanelServices s;
        s.hostFolder = [] { return folder.c_str(); };
        // Answers variable 604 alone with the simulation time and leaves any other request
        // untouched.
        s.lookupModuleVariable = [](platform::gauge::HostTokenVar* r) {
            if (r->id == 604) r->setDouble(time);
        };
        s.getAircraftVariable = [](std::int32_t number, std::int32_t, std::int32_t) {
            return number == 572 ? suspended : 0.0;
        };
        // The block is found in two steps, first the module by name and then the symbol within it.
        // Any other name or handle gives null.
        s.findHostModule = [](const char* name) -> void* {
            return std::string(name) == "GLOBAL.DLL" ? &globalModule : nullptr;
        };
        s.findHostSymbol = [](void* module, const char* symbol) -> void* {
            return module == &globalModule && std::string(symbol) == "Linkage" ? global : nullptr;
        };
        return s;
    }
};

class SoundManagerHostTest : public SoundManagerTest {
protected:
    // The base class runs first, since it writes the sound files into the folder that the fake
    // host then reports.
    void SetUp() override {
        SoundManagerTest::SetUp();
        FakeHost::folder = host.path().string();
        FakeHost::time = 100.0;
        FakeHost::suspended = 0.0;
        std::fill(std::begin(FakeHost::global), std::end(FakeHost::global), std::uint8_t{0});
        services = FakeHost::services();
        // The old entry is saved before it is overwritten. The new one points to a member of this
        // fixture, so it must not stay in the table beyond the test.
        saved = ImportTable.panels;
        ImportTable.panels = {platform::gauge::kPanelServicesImportId, &services};
    }
    // Puts the previous panel services back and resets the module's load state, so later tests do
    // not see the fake host.
    void TearDown() override {
        ImportTable.panels = saved;
        resetModuleLoad();
    }

    platform::gauge::PanelServices services;
    platform::gauge::ImportEntry saved{};
};

TEST_F(SoundManagerHostTest, ReadsTheHostsFolderPauseAndResumeTimer) {
    SoundManager::Environment e;
    // Only the mixer is set. With the callbacks left empty the manager turns to the module's panel
    // services, so this test covers the path that the other tests replace.
    e.mixer = &mixer;
    SoundManager m(e);
    ASSERT_TRUE(m.isEnabled());
    EXPECT_EQ(mixer.bufferCount(), static_cast<std::size_t>(SoundManager::kSoundCount));
    mixer.clearEvents();

    struct Step {
        double time, suspended;
        std::uint8_t pause;
        bool switchHeard;
    };
    // At 106.0 exactly 6 s have passed since the first question, which is not enough; 106.5 is.
    // The suspension at 110 restarts the count, so 112 is silent again and 118.5 is heard. In the
    // last step the timer has long run out, and only the pause byte keeps the switch silent.
    const std::vector<Step> steps{
        {100.0, 0, 0, false},   // the timer starts with the first question
        {106.0, 0, 0, false},
        {106.5, 0, 0, true},
        {110.0, 1, 0, false},   // suspended: the timer starts again
        {112.0, 0, 0, false},
        {118.5, 0, 0, true},
        {130.0, 0, 1, false},   // paused
    };
    for (const Step& s : steps) {
        FakeHost::time = s.time;
        FakeHost::suspended = s.suspended;
        FakeHost::global[0x268] = s.pause;
        // Has to follow the assignments above, otherwise the manager would still see the previous
        // step's values.
        SimVars::simFrameUpdate();   // the manager reads the host through the variable layer
        mixer.clearEvents();
        m.playSwitchClick();
        EXPECT_EQ(played().size(), s.switchHeard ? 1u : 0u) << s.time;
        mixer.advance(1.0);
    }
    // The GPWS spacing follows the host's simulation time.
    FakeHost::global[0x268] = 0;
    FakeHost::time = 200.0;
    SimVars::simFrameUpdate();
    mixer.clearEvents();
    m.playGpwsSinkRate();
    FakeHost::time = 201.0;
    SimVars::simFrameUpdate();
    mixer.advance(1.0);
    // Only 1 s of host time after the first call, whose sound has already ended, so the refusal
    // comes from the 2 s spacing.
    m.playGpwsSinkRate();
    EXPECT_EQ(played(), std::vector<std::string>{"GPWSSinkRate"});
}

}  // namespace
