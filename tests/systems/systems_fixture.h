#pragma once
// The module on a stand-in host panel with every cockpit sound in its sounds
// folder, a parked twin-jet in scripted host variables, and the sounds the
// host's output played, by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "platform/sound/sound_event.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/cockpit_noise.h"
#include "systems/fuel_system.h"
#include "systems/gpws_callouts.h"
#include "systems/sound_manager.h"
#include "systems/switch_toggle_sync.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/sound_test_files.h"

namespace token = platform::gauge::token;

namespace systems_test {

using platform::sound::SoundEvent;
using platform::sound::SoundEventKind;

// Every sound the cockpit loads, 0.5 s long but the APU start (the noises loop).
inline const std::vector<std::string>& cockpitSoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < SoundManager::kSoundCount; ++i) n.push_back(SoundManager::soundName(static_cast<SoundManager::Sound>(i)));
        for (int h : GpwsCallouts::kCalloutHeights) n.push_back("GPWS" + std::to_string(h));
        for (const char* s : {"minimums2", "GPWS20_Retard", "Gear", "LdgLights", "Spoilers"}) n.push_back(s);
        return n;
    }();
    return names;
}

// Writes every cockpit sound into the sounds folder under a host folder.
inline void writeCockpitSounds(const std::filesystem::path& hostFolder) {
    for (const std::string& name : cockpitSoundNames()) {
        // The APU's start sound lasts as long as its start.
        const std::size_t frames = name == "apuStart" ? 22050 * 30 : 11025;
        sound_test::writeFile(hostFolder / "Lumavesta" / "Veltra" / "Sounds" / (name + ".wav"),
                              sound_test::constantWav(22050, frames, 1000));
    }
}

// The sounds a host's output started since an event index, in order.
inline std::vector<std::string> playedSince(const host::SimHost& sim, std::size_t from) {
    std::vector<std::string> out;
    const auto& events = sim.soundOutput().events();
    for (std::size_t i = from; i < events.size(); ++i) {
        if (events[i].kind == SoundEventKind::Play) out.push_back(events[i].buffer);
    }
    return out;
}

class SystemsTest : public SpineTest {
protected:
    static constexpr double kFrame = 1.0 / 18.0;

    // The panel with a forwarding gauge, so the step runs; the aircraft parked with its
    // parking brake set; then long enough for the 6 s resume guard of the clicks to pass.
    void startParked(double settleSeconds = 7.0) {
        writeCockpitSounds(folder.path());
        host::HostOptions options;
        options.hostFolder = folder.path().string();
        start({"System", "Flight Control Unit"}, options);
        host::parkAircraft(*sim);
        sim->aircraft().set(560, 0, 3.0);   // no pushback
        seconds(settleSeconds);
        mark();
    }

    void seconds(double s) { sim->runFrames(static_cast<int>(s * 18.0 + 0.5)); }
    void deliver() { sim->keyEvents().deliver(sim->clock().now()); }

    // From here on, the events and sounds the tests look at.
    void mark() {
        deliver();
        eventMark = sim->keyEvents().log().size();
        soundMark = sim->soundOutput().events().size();
    }
    // Values of the module's events of one id since the mark.
    std::vector<std::int32_t> sent(std::uint32_t id) {
        deliver();
        std::vector<std::int32_t> out;
        const auto& log = sim->keyEvents().log();
        for (std::size_t i = eventMark; i < log.size(); ++i) {
            if (log[i].origin == host::EventOrigin::Module && log[i].id == id) out.push_back(log[i].value);
        }
        return out;
    }
    // The sounds started since the mark, in order.
    std::vector<std::string> played() const { return soundsOf(SoundEventKind::Play); }
    std::vector<std::string> stopped() const { return soundsOf(SoundEventKind::Stop); }
    std::vector<std::string> soundsOf(SoundEventKind kind) const {
        std::vector<std::string> out;
        const auto& events = sim->soundOutput().events();
        for (std::size_t i = soundMark; i < events.size(); ++i) {
            if (events[i].kind == kind && (kind != SoundEventKind::Stop || events[i].wasPlaying)) out.push_back(events[i].buffer);
        }
        return out;
    }
    // The last event of a sound since the mark (a Play or a Volume change), or null.
    const SoundEvent* lastOf(const std::string& name) const {
        const SoundEvent* found = nullptr;
        const auto& events = sim->soundOutput().events();
        for (std::size_t i = soundMark; i < events.size(); ++i) {
            if (events[i].buffer == name) found = &events[i];
        }
        return found;
    }

    template <typename T>
    static T& object(int slot) {
        T* o = sharedData().getPointer<T>(slot);
        EXPECT_NE(o, nullptr);
        return *o;
    }
    AircraftState& state() { return object<AircraftState>(kSlotAircraftState); }
    AircraftSystems& ecam() { return object<AircraftSystems>(kSlotAircraftSystems); }
    Apu& apu() { return object<Apu>(kSlotApu); }
    FuelSystem& fuel() { return object<FuelSystem>(kSlotFuelSystem); }
    GpwsCallouts& gpws() { return object<GpwsCallouts>(kSlotGpwsCallouts); }
    SwitchToggleSync& sync() { return object<SwitchToggleSync>(kSlotSwitchToggleSync); }

    void setN2(int engine, double n2) {
        sim->tokens().setDouble(token::engine(token::kEngineN2, engine), n2);
        sim->tokens().setDouble(token::engine(token::kEngineN1, engine), n2 > 0.0 ? n2 * 0.4 : 0.0);   // N1 turns with it
    }
    void setParkingBrake(bool set) { sim->tokens().setDouble(token::kParkingBrake, set ? 1.0 : 0.0); }
    void setGroundSpeedKnots(double knots) { sim->tokens().setDouble(token::kBodyVelocityZ, host::units::bodyVelocityFromKnots(knots)); }

    sound_test::TempFolder folder;
    std::size_t eventMark = 0;
    std::size_t soundMark = 0;
};

}  // namespace systems_test
