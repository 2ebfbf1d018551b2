// The GPWS on scripted host variables: which alert a situation of radio
// altitude, vertical speed, speed, gear, flaps and power calls (a table, each
// row from a fresh start), and the radio-altitude callouts of a descent with
// MINIMUMS and RETARD, each once and in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fm/fmgc.h"
#include "platform/gauge/host_tokens.h"
#include "systems/thrust_levers.h"
#include "tests/systems/systems_fixture.h"

namespace token = platform::gauge::token;

namespace {

using systems_test::SystemsTest;

// The fixture speaks in feet and the host height is in metres, so raFeet is divided by this
// factor: 1500 ft becomes 457.2 m.
constexpr double kFeetPerMetre = 3.2808399;
const std::vector<std::string> kAlertSounds = {"GPWSSinkRate", "GPWSTooLowGear", "GPWSTooLowFlaps", "GPWSTooLowTerrain"};

// Maps 0 to 100 percent of travel onto axis counts 190 to 32575, then shifts them by 16384 to a
// signed axis: 0 gives -16194, 85 gives 11333 and 100 gives 16191. The cast cuts the fraction off.
int axisFor(double percent) { return static_cast<int>(190 + percent / 100.0 * (32575 - 190)) - 16384; }

class GpwsTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        startParked();   // past the 6 s in which the alerts stay silent after a resume
        sim->tokens().setDouble(token::kBatteryMaster, 1.0);   // battery: the aircraft has power
        setParkingBrake(false);
    }
    // Writes one airborne state that holds until the next call, as nothing here integrates the
    // vertical speed: a test that wants a descent must step the height itself. The height token
    // carries 3 m on top of the radio altitude, so 0 ft is written as 3.0 m.
    void fly(double raFeet, double vsFpm, double ias) {
        auto& t = sim->tokens();
        t.setDouble(token::kOnGround, 0.0);
        t.setDouble(token::kHeightAboveGround, 3.0 + raFeet / kFeetPerMetre);
        t.setDouble(token::kVerticalSpeed, host::units::verticalSpeedFromFpm(vsFpm));
        t.setDouble(token::kIndicatedAirspeed, ias);
    }
    void setGear(bool down) {
        for (int leg : {332, 333, 334}) sim->tokens().setDouble(leg, down ? 16383.0 : 0.0);
    }
    // Flap and slat angles of a configuration of the built-in table.
    void setConfiguration(int configuration) {
        // The index is not checked, so only 0 to 5 may be passed. Configuration 3 gives flaps 15
        // and slats 22, configuration 5 gives 35 and 27.
        static const double flaps[] = {0, 0, 10, 15, 20, 35}, slats[] = {0, 18, 18, 22, 22, 27};
        sim->aircraft().set(100, 0, flaps[configuration]);
        sim->aircraft().set(102, 0, slats[configuration]);
    }
    // Filters by name and keeps order and duplicates, which lets the repeat test count how often
    // one alert sounded.
    std::vector<std::string> alerts() const {
        std::vector<std::string> out;
        for (const std::string& s : played()) {
            if (std::find(kAlertSounds.begin(), kAlertSounds.end(), s) != kAlertSounds.end()) out.push_back(s);
        }
        return out;
    }
    // The complement of alerts(): whatever is not one of the four alert sounds counts, so an
    // unexpected sound also fails an exact comparison. A new alert sound must be added to
    // kAlertSounds or it will show up here.
    std::vector<std::string> callouts() const {
        std::vector<std::string> out;
        for (const std::string& s : played()) {
            if (std::find(kAlertSounds.begin(), kAlertSounds.end(), s) == kAlertSounds.end()) out.push_back(s);
        }
        return out;
    }
};

struct Situation {
    const char* name;
    double raFeet, vsFpm, ias;
    bool gearDown;
    int configuration;
    bool armedAbove700;   // climbed above 700 ft with the gear up before
    int flapMode;
    bool powered;
    const char* sound;    // null: silence
    int latched;          // the alert flags set, a bit per alert
};

// GoogleTest finds this overload by argument type and prints the row's name in failures instead of
// its raw bytes.
void PrintTo(const Situation& s, std::ostream* os) { *os << s.name; }

// Several rows are pairs around one condition. At 1500 ft, 3700 ft/min down sounds and 3600 does
// not; in configuration 4 at 200 ft, flap mode 1 sounds and 0 does not. Sound and flags are listed
// apart because they can differ: at 800 ft and 3000 ft/min down two flags are set but only the
// sink rate is heard.
const Situation kSituations[] = {
    {"SinkRateAt1500Ft3700Fpm", 1500, -3700, 250, false, 0, true, 1, true, "GPWSSinkRate", 1 << GpwsCallouts::kSinkRate},
    {"NoSinkRateAt1500Ft3600Fpm", 1500, -3600, 250, false, 0, true, 1, true, nullptr, 0},
    {"SinkRateBeforeTerrain", 800, -3000, 250, false, 0, true, 1, true, "GPWSSinkRate",
     1 << GpwsCallouts::kSinkRate | 1 << GpwsCallouts::kTooLowTerrain},
    {"TooLowTerrainFastAndDescending", 800, -500, 250, false, 0, true, 1, true, "GPWSTooLowTerrain", 1 << GpwsCallouts::kTooLowTerrain},
    {"NoTerrainWhenClimbing", 800, 500, 250, false, 0, true, 1, true, nullptr, 0},
    {"TooLowGearSlowGearUp", 400, -500, 150, false, 3, true, 1, true, "GPWSTooLowGear", 1 << GpwsCallouts::kTooLowGear},
    {"NothingGearUpBeforeEverAbove700Ft", 400, -500, 150, false, 3, false, 1, true, nullptr, 0},
    {"TooLowFlapsGearDownConfig3", 200, -500, 150, true, 3, true, 1, true, "GPWSTooLowFlaps", 1 << GpwsCallouts::kTooLowFlaps},
    {"NoTooLowFlapsInFull", 200, -500, 150, true, 5, true, 1, true, nullptr, 0},
    {"NoTooLowFlapsInConfig4WithFlapMode3", 200, -500, 150, true, 4, true, 0, true, nullptr, 0},
    {"TooLowFlapsInConfig4WithNormalFlapMode", 200, -500, 150, true, 4, true, 1, true, "GPWSTooLowFlaps", 1 << GpwsCallouts::kTooLowFlaps},
    {"SilentWithoutPowerButLatched", 1500, -3700, 250, false, 0, true, 1, false, nullptr, 1 << GpwsCallouts::kSinkRate},
};

class GpwsSituation : public GpwsTest, public ::testing::WithParamInterface<Situation> {};

TEST_P(GpwsSituation, CallsTheAlertOfTheHighestPriority) {
    const Situation& s = GetParam();
    // One frame at 900 ft with the gear up meets the arming condition. It runs before the battery
    // is switched off below, so the unpowered row is armed under power like the others.
    if (s.armedAbove700) {
        setGear(false);
        fly(900, 0, 250);
        sim->runFrame();
    }
    gpws().setFlapModeSwitch(s.flapMode);
    if (!s.powered) sim->tokens().setDouble(token::kBatteryMaster, 0.0);
    setGear(s.gearDown);
    setConfiguration(s.configuration);
    fly(s.raFeet, s.vsFpm, s.ias);
    mark();
    // Two frames are about 0.11 s, far short of the two-second repeat, so a sounding alert is
    // expected exactly once.
    sim->runFrames(2);
    if (s.sound) {
        EXPECT_EQ(alerts(), (std::vector<std::string>{s.sound}));
    } else {
        EXPECT_TRUE(alerts().empty()) << ::testing::PrintToString(alerts());
    }
    // Checks every flag, including those that must stay clear. With bits 1 << kSinkRate | 1 <<
    // kTooLowTerrain, those two must read 1 and the rest 0.
    for (int a = 0; a < GpwsCallouts::kAlertCount; ++a) {
        EXPECT_EQ(gpws().getAlertFlags()[a], (s.latched >> a) & 1) << "alert flag " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Situations, GpwsSituation, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) { return std::string(info.param.name); });

TEST_F(GpwsTest, AlertsRepeatAtMostEveryTwoSecondsOfSimulationTime) {
    setGear(false);
    fly(1500, -3700, 250);
    mark();
    seconds(5.0);
    // The times are whole frames of 1/18 s: 37 frames are 2.06 s and 74 are 4.11 s. A fourth would
    // come at about 6.2 s, after the five seconds flown.
    EXPECT_EQ(alerts().size(), 3u) << "at 0, about 2.06 and 4.11 s";
}

// A descent at 900 ft/min from 1200 ft with a decision height of 250 ft.
class GpwsDescent : public GpwsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GpwsDescent, CallsEachHeightOnceInOrderWithMinimumsAndRetard) {
    const bool idle = GetParam();
    setGear(true);
    setConfiguration(5);
    object<Fmgc>(kSlotFmgc).setDh(250);
    ThrustLevers& levers = *engineControlObject();
    levers.onThrottleAxis(axisFor(0));
    if (!idle) levers.onThrottleAxis(axisFor(85));
    fly(1200, -900, 140);
    // The levers get a second to settle, and mark() comes after it, so sounds from the setup stay
    // out of the list.
    seconds(1.0);
    ASSERT_EQ(levers.getFadecMode() == ThrustLevers::kIdle, idle);
    mark();
    // The step is what 900 ft/min covers in one frame at 18 per second, 0.83 ft, so height and
    // vertical speed agree. The descent takes about 1440 frames, or 80 s.
    for (double ra = 1200.0; ra > 0.0; ra -= 900.0 / 60.0 / 18.0) {
        fly(ra, -900, 140);
        sim->runFrame();
    }
    fly(0, 0, 130);
    seconds(2.0);
    // The decision height of 250 ft puts the minimums call between 300 and 200. The lever position
    // changes just one entry, the call at 20 ft, which includes the retard only when the levers
    // are not at idle.
    const std::vector<std::string> expected = {"GPWS1000", "GPWS500", "GPWS400", "GPWS300", "minimums2", "GPWS200", "GPWS100",
                                               "GPWS50", "GPWS40", "GPWS30", idle ? "GPWS20" : "GPWS20_Retard", "GPWS10"};
    EXPECT_EQ(callouts(), expected);
    EXPECT_TRUE(alerts().empty()) << "a stable approach raises no alert";
}

INSTANTIATE_TEST_SUITE_P(Thrust, GpwsDescent, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "LeversIdle" : "LeversInClimb"; });

TEST_F(GpwsTest, AGoAroundAboveACalloutsArmingHeightCallsItAgain) {
    setGear(true);
    setConfiguration(5);
    fly(1200, 0, 140);
    sim->runFrame();
    mark();
    // Drops from 1200 to 480 ft in a single frame, past both 1000 and 500, and both are expected,
    // the higher first. It stays above 400, so that callout is not due.
    fly(480, -800, 140);
    sim->runFrame();
    fly(540, 1000, 140);   // below 1.1 x 500: still disarmed
    sim->runFrame();
    fly(490, -800, 140);
    sim->runFrame();
    fly(560, 1000, 140);   // above 550: armed again
    sim->runFrame();
    seconds(1.0);
    fly(495, -800, 140);
    sim->runFrame();
    // The second GPWS500 belongs to the pass at 495 ft; the one at 490 ft stays silent. GPWS1000
    // is not repeated, because 560 ft is far below its own arming height of 1100.
    EXPECT_EQ(callouts(), (std::vector<std::string>{"GPWS1000", "GPWS500", "GPWS500"}));
}

}  // namespace
