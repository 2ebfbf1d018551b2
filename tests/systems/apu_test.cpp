// The APU on scripted host variables: the start to exactly 100 % with its
// sounds, the bleed's limits, the fuel burn from the host's own tank store,
// a start without a fuel supply, and a shutdown during the start.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/base/sim_vars_getters.h"
#include "platform/gauge/host_tokens.h"
#include "tests/systems/systems_fixture.h"

namespace token = platform::gauge::token;

namespace {

using systems_test::SystemsTest;

// Drives the APU through starts, bleed use and shutdowns by calling its switches directly, running
// host frames and reading back speed, sounds and fuel. The tests begin from SetUp, with the
// battery on and the left tank selected, since a start needs electrical power as well as a running
// pump on the selected tank. Time is counted in updates: seconds(10.0) stands for 180 of them, and
// a start gains 0.3 % in each, so it takes about 18.6 s.
constexpr std::size_t kLeftMainStore = 0x854, kRightMainStore = 0x878;

class ApuTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        startParked(1.0);
        sim->tokens().setDouble(token::kBatteryMaster, 1.0);   // battery: electrical power for the start
        sim->tokens().setDouble(token::kFuelSelector, 2.0);   // the left tank
        // The module reads token changes at the next frame, so one frame has to pass before a test
        // may ask for a start.
        sim->runFrame();
    }
    double leftStore() { return sim->internals().readInternal<double>(kLeftMainStore); }
    // Gives the position of the first match, or -1 when the sound is absent, so a check on the
    // number also checks the order.
    int index(const std::vector<std::string>& v, const std::string& name) {
        auto it = std::find(v.begin(), v.end(), name);
        return it == v.end() ? -1 : static_cast<int>(it - v.begin());
    }
};

TEST_F(ApuTest, StartsToExactly100PercentWithItsSoundsAndBurnsFromTheSelectedTank) {
    const double before = leftStore();
    apu().setMasterSwitch(1);
    EXPECT_EQ(apu().isFuelValveOpen(), 1);
    apu().requestStart();
    int updates = 0;
    while (!apu().isAvailable() && updates < 400) {
        sim->runFrame();
        ++updates;
        if (!apu().isAvailable()) {
            ASSERT_LT(apu().getN(), 100.0);
        }
    }
    // 333 updates reach 99.9 % and one more step would give 100.2 %, so the exact 100.0 below
    // needs the speed to be capped.
    EXPECT_EQ(updates, 334) << "0.3 % an update";
    EXPECT_EQ(apu().getN(), 100.0);
    EXPECT_EQ(SimVars::getApuRpmDisplay(), 100.0) << "the engine and warning display's APU speed";
    EXPECT_EQ(SimVars::getApuEgtDisplay(), apu().getEgt());
    EXPECT_EQ(apu().isStarting(), 0);
    EXPECT_NEAR(apu().getGeneratorLoad(), ((Apu::getRandomFactor() - 1.0) * 3.0 + 1.0) * 34.0, 1e-12);
    EXPECT_EQ(played().front(), "apuStart");
    EXPECT_EQ(index(played(), "apuRun"), 1) << "the running sound follows at 100 %";
    EXPECT_EQ(index(stopped(), "apuStart"), 0) << "and the start sound stops for it";
    // The burn: N x 0.00007 lb an update, from the host's own left main tank store.
    double expected = 0.0;
    // Update i burns at the speed left by update i - 1: the first burns nothing, the last burns at
    // 99.9 %, and the sum is about 1.17 lb.
    for (int i = 1; i <= 334; ++i) expected += std::min(100.0, 0.3 * (i - 1)) * 0.00007;
    EXPECT_NEAR(before - leftStore(), expected, 0.02);
    const double running = leftStore();
    seconds(10.0);
    EXPECT_NEAR(running - leftStore(), 180 * 100.0 * 0.00007, 1e-6) << "at 100 %: 0.007 lb an update";
    EXPECT_NEAR(apu().getEgt(), Apu::getEgtTarget(), 30.0) << "the EGT nears its target";
}

TEST_F(ApuTest, TheBleedOnlyAt100PercentAndOffBelow80) {
    apu().setMasterSwitch(1);
    apu().requestStart();
    seconds(10.0);
    // 180 updates have brought the speed to about 54 %, so this press is refused; it is repeated
    // once the APU is available.
    apu().setBleedSwitch(1);
    EXPECT_EQ(apu().isBleedOn(), 0) << "not yet at 100 %";
    seconds(10.0);
    ASSERT_EQ(apu().isAvailable(), 1);
    apu().setBleedSwitch(1);
    EXPECT_EQ(apu().isBleedOn(), 1);
    apu().setMasterSwitch(0);
    sim->runFrame();
    EXPECT_EQ(apu().isAvailable(), 0) << "a stop from 100 reports unavailable at once";
    EXPECT_EQ(played().back(), "apuShut");
    // At 0.3 % lost per update, the 66 frames since the switch-off leave 80.2 % and the next gives
    // 79.9 %, just across the bleed's limit.
    sim->runFrames(65);
    EXPECT_EQ(apu().isBleedOn(), 1) << "above 80 %";
    sim->runFrame();
    EXPECT_LT(apu().getN(), 80.0);
    EXPECT_EQ(apu().isBleedOn(), 0);
    seconds(30.0);
    EXPECT_EQ(apu().getN(), 0.0);
    EXPECT_EQ(apu().isFuelValveOpen(), 0);
}

TEST_F(ApuTest, NoStartWithoutAFuelSupplyOrElectricalPower) {
    fuel().setLeftPump1(0);
    fuel().setLeftPump2(0);
    sim->tokens().setDouble(token::kFuelSelector, 2.0);   // the fuel system's selection went to the host; keep the left tank
    sim->runFrame();
    apu().setMasterSwitch(1);
    apu().requestStart();
    seconds(5.0);
    EXPECT_EQ(apu().getN(), 0.0) << "the left tank without a running left pump";

    // The pump runs again and the left tank is reselected, which leaves the battery as the one
    // thing that stops the second request.
    fuel().setLeftPump1(1);
    sim->tokens().setDouble(token::kFuelSelector, 2.0);
    sim->tokens().setDouble(token::kBatteryMaster, 0.0);
    sim->runFrame();
    apu().requestStart();
    seconds(5.0);
    EXPECT_EQ(apu().getN(), 0.0) << "without electrical power the request is dropped";
}

TEST_F(ApuTest, AShutdownDuringTheStartSilencesTheStartSound) {
    apu().setMasterSwitch(1);
    apu().requestStart();
    // 54 updates take the speed to about 16.2 %, so the shutdown meets a start that is well under
    // way.
    seconds(3.0);
    ASSERT_GT(apu().getN(), 0.0);
    mark();
    apu().shutDown();
    EXPECT_EQ(stopped(), (std::vector<std::string>{"apuStart"}));
    EXPECT_EQ(played(), (std::vector<std::string>{"apuShut"}));
    apu().requestStart();
    sim->runFrame();
    EXPECT_LT(apu().getN(), 17.0) << "spooling down; no start while the shutdown runs";
}

}  // namespace
