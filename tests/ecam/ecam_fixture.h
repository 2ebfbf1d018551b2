#pragma once
// The warning engine alone on a stand-in host's parked aircraft: the test
// sets host quantities, steps the engine's frame, and reads its messages, its
// memos, the lists of a small engine and warning display and the sounds it
// played. The flight phase is the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/eicas_display_base.h"
#include "ecam/ecam_links.h"
#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "frame/wiring/ecam_wiring.h"
#include "host/parked_aircraft.h"
#include "platform/gauge/host_tokens.h"
#include "platform/sound/sound_mixer.h"
#include "tests/frame/base/sim_vars_fixture.h"
#include "tests/systems/test_cockpit.h"

namespace ecam_test {

namespace token = platform::gauge::token;

// An engine and warning display that only keeps its lists.
class ListedPage : public EcamDisplayBase {
public:
    ~ListedPage() override { stopRenderThread(); }
    bool isPowered() override { return true; }
    SharedData* sharedBlock() const override { return nullptr; }
};

inline std::string narrow(const char16_t* text) {
    std::string s;
    for (; text && *text; ++text) s += static_cast<char>(*text);
    return s;
}

inline std::vector<std::string> texts(std::span<EcamMessage* const> list) {
    std::vector<std::string> out;
    for (EcamMessage* m : list) {
        if (!m) break;
        out.push_back(narrow(m->text()));
    }
    return out;
}

class EcamTest : public SimVarsTest {
protected:
    void SetUp() override {
        SimVarsTest::SetUp();
        test_cockpit::useRecordingSoundManager(mixer);
        tokens().setInt(token::kAutobrake, 1);
        tokens().setDouble(token::kParkingBrake, 0.0);
        refresh();
        SimVars::setUserExperience(0);   // every failure the host can raise
        systems = std::make_unique<test_cockpit::PoweredSystems>();
        sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, systems.get());
        ecamLinks().flightPhase = [this] { return phase; };
        ecamLinks().engineWarningDisplay = [this]() -> EcamDisplayBase* { return &page; };
    }
    void TearDown() override {
        ecamLinks() = EcamLinks{};
        wireEcamLinks();
        sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, nullptr);
        delete sharedData().getPointer<SoundManager>(kSlotSoundManager);
        sharedData().setPointer<SoundManager>(kSlotSoundManager, nullptr);
        systems.reset();
        SimVarsTest::TearDown();
    }

    // One frame: the host-variable refresh, then the engine's update.
    void frame() {
        refreshFrames(1);
        systems->update();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(static_cast<int>(s / host::SimClock::kDefaultStep + 0.5)); }

    void setAirborne(double radioFeet = 3000.0) {
        tokens().setDouble(token::kOnGround, 0.0);
        tokens().setDouble(token::kHeightAboveGround, 3.0 + radioFeet / 3.2808);
    }
    void setN1(int engine, double n1) { tokens().setDouble(token::engine(token::kEngineN1, engine), n1); }
    void setFire(int engine, bool fire) { tokens().setDouble(token::engine(token::kEngineEngineFire, engine), fire ? 1.0 : 0.0); }
    // Wing fuel in kilograms, all in the main tanks.
    void setWingFuelKg(double left, double right) {
        const double perGallon = 6.7, gallons = 2000.0;
        tokens().setDouble(token::kFuelWeightPerGallon, perGallon);
        auto set = [&](std::int32_t level, double kg) {
            tokens().setDouble(level, host::units::tankLevelFromFraction(kg / 0.4536 / (gallons * perGallon)));
            tokens().setDouble(level + 1, gallons);
        };
        set(token::kTankLeftMainLevel, left);
        set(token::kTankRightMainLevel, right);
    }

    const EcamMessage& message(int slot) { return *systems->getMessage(slot); }
    const EcamMessage& memo(int slot) { return *systems->getMemo(slot); }
    std::vector<std::string> warningList() { return texts(page.warningList()); }
    std::vector<std::string> memoList() { return texts(page.memoList()); }
    int playsOf(const std::string& name) const {
        int n = 0;
        for (const auto& e : mixer.events()) n += e.kind == platform::sound::SoundEventKind::Play && e.buffer == name;
        return n;
    }

    platform::sound::SoundMixer mixer;
    ListedPage page;
    std::unique_ptr<test_cockpit::PoweredSystems> systems;
    int phase = 0;
};

}  // namespace ecam_test
