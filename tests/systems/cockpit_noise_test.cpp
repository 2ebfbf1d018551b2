// The cockpit noise on scripted host variables: the gear, spoiler and
// landing-light airflow loudness laws, their stop at low speed, and the
// electric pump's running sound.
#include <gtest/gtest.h>

#include "platform/gauge/host_blocks.h"
#include "platform/gauge/host_tokens.h"
#include "tests/systems/systems_fixture.h"

namespace token = platform::gauge::token;

namespace {

using systems_test::SystemsTest;

class CockpitNoiseTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        startParked();
    }
    void setIas(double knots) { sim->tokens().setDouble(token::kIndicatedAirspeed, knots); }
    // The attenuation the sound plays at now: its last play or volume change; 1 when it is not playing.
    std::int32_t attenuationOf(const std::string& name) {
        // 1 lies outside the range of a playing sound, whose attenuation runs from 0 down to
        // -9966. A test can therefore read "less than 1" as playing and "equal to 1" as stopped.
        const systems_test::SoundEvent* e = lastOf(name);
        if (!e || e->kind == systems_test::SoundEventKind::Stop || e->kind == systems_test::SoundEventKind::Finished) return 1;
        return e->volume;
    }
};

// The attenuation is in hundredths of a decibel, 1000 x log2(loudness / 100): 25 % is two
// halvings, so -2000. Loudness is held between 0.1 and 100 before the logarithm, which is why zero
// and negative values all end at -9966 and 150 % stays at 0.
TEST_F(CockpitNoiseTest, LoudnessLawHalvesEveryTenDecibelsAndNeverGoesAboveFullVolume) {
    struct Case {
        double loudness;
        std::int32_t attenuation;
    };
    const Case cases[] = {{100.0, 0}, {50.0, -1000}, {25.0, -2000}, {0.1, -9966}, {0.0, -9966}, {-5.0, -9966},
                          {150.0, 0}, {200.0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CockpitNoise::volumeToAttenuation(c.loudness), c.attenuation) << c.loudness << " %";
    }
}

// With the gear fully out the loudness in percent is half the airspeed in knots: 50 kt gives 25 %
// and -2000, while 300 kt would give 150 % and is cut to full volume.
TEST_F(CockpitNoiseTest, GearNoiseIsHalfLoudAt100KnotsAndFullFrom200) {
    struct Case {
        double knots;
        std::int32_t attenuation;
    };
    for (const Case& c : {Case{100.0, -1000}, Case{200.0, 0}, Case{300.0, 0}, Case{50.0, -2000}}) {
        setIas(c.knots);
        sim->runFrames(2);
        EXPECT_EQ(attenuationOf("Gear"), c.attenuation) << c.knots << " kt";
    }
    setIas(20.0);
    sim->runFrame();
    EXPECT_EQ(attenuationOf("Gear"), 1) << "stopped at 20 kt";
}

TEST_F(CockpitNoiseTest, GearNoiseFollowsTheNoseGearAndKeepsItsLastLoudnessOnceTheGearIsUp) {
    setIas(200.0);
    sim->runFrame();
    // At 200 kt the speed part is 100 %, so the quarter extension alone brings the loudness to 25
    // %.
    sim->tokens().setDouble(token::kNoseGear, 16383.0 / 4);
    sim->runFrame();
    EXPECT_EQ(attenuationOf("Gear"), -2000) << "a quarter out: two halvings";
    // Once the legs read zero the volume must stay frozen. A stop would read 1, and a
    // recalculation from zero extension would read -9966.
    for (int leg : {332, 333, 334}) sim->tokens().setDouble(leg, 0.0);
    sim->runFrames(3);
    EXPECT_EQ(attenuationOf("Gear"), -2000) << "up: neither stopped nor changed";
}

TEST_F(CockpitNoiseTest, FullSpoilersPlayAtFullVolumeNotAbove) {
    setIas(200.0);
    sim->tokens().setDouble(token::kLeftSpoiler, 16384.0);
    sim->tokens().setDouble(token::kRightSpoiler, 16384.0);
    sim->runFrames(2);
    EXPECT_EQ(attenuationOf("Spoilers"), 0) << "200 % loudness is still 0 dB";
    // The right spoiler stays at 16384, so the drop to -1000 also shows that the loudness does not
    // simply follow the larger of the two.
    sim->tokens().setDouble(token::kLeftSpoiler, 2048.0);
    sim->runFrame();
    EXPECT_EQ(attenuationOf("Spoilers"), -1000) << "half the law's unit: half loud";
}

// The level moves by one per update between 0 and 50 and scales the loudness: 25 of 50 is 50 %,
// hence -1000. At 200 kt the speed takes nothing off, so the ramp can be read directly.
TEST_F(CockpitNoiseTest, LandingLightAirflowRisesOverFiftyUpdatesAndFallsOverFifty) {
    setIas(200.0);
    sim->tokens().setDouble(token::kLandingLights, 1.0);
    sim->runFrames(25);
    EXPECT_EQ(object<CockpitNoise>(kSlotCockpitNoise).getLandingLightLevel(), 25);
    EXPECT_EQ(attenuationOf("LdgLights"), -1000);
    sim->runFrames(25);
    EXPECT_EQ(attenuationOf("LdgLights"), 0);
    sim->tokens().setDouble(token::kLandingLights, 0.0);
    sim->runFrames(50);
    EXPECT_EQ(object<CockpitNoise>(kSlotCockpitNoise).getLandingLightLevel(), 0);
}

TEST_F(CockpitNoiseTest, TheElectricPumpRunsItsSoundWhileItsSwitchIsOn) {
    ecam().setYellowElecPumpSwitch(1);
    sim->runFrame();
    // The whole list is compared, so any other sound starting in the same frame would fail the
    // test too.
    EXPECT_EQ(played(), (std::vector<std::string>{"elecHydPump"}));
    ecam().setYellowElecPumpSwitch(0);
    sim->runFrame();
    EXPECT_EQ(stopped(), (std::vector<std::string>{"elecHydPump"}));
}

TEST_F(CockpitNoiseTest, TheNoisesStopWhenTheHostSoundGoesOffAndAtTheFinalStop) {
    setIas(150.0);
    sim->tokens().setDouble(token::kLandingLights, 1.0);
    sim->runFrame();
    ASSERT_LT(attenuationOf("Gear"), 1);
    ASSERT_LT(attenuationOf("LdgLights"), 1);
    // Speed and light switch stay as they were, so the sound flag alone must stop both noises.
    sim->internals().setGlobalByte(platform::gauge::host_block::kGlobalSoundOnByte, 0);
    sim->runFrame();
    EXPECT_EQ(attenuationOf("Gear"), 1);
    EXPECT_EQ(attenuationOf("LdgLights"), 1);

    sim->internals().setGlobalByte(platform::gauge::host_block::kGlobalSoundOnByte, 1);
    sim->runFrame();
    // The gear has to be playing again here, otherwise the check after the unload would pass on
    // the earlier stop.
    ASSERT_LT(attenuationOf("Gear"), 1);
    sim->unload();
    EXPECT_EQ(attenuationOf("Gear"), 1) << "the module's final stop silences the gear";
}

}  // namespace
