// From cold and dark on the stand-in host: the battery, the APU started to
// 100 % with its sounds and its fuel burnt from the host's tanks, its
// generator and bleed, then both engines started on the APU's bleed air and
// their generators on line, the APU shut down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/base/sim_vars_getters.h"
#include "host/flight/flight_simulation.h"
#include "host/flight/fuel_tanks.h"
#include "platform/gauge/host_tokens.h"
#include "tests/systems/systems_fixture.h"

namespace token = platform::gauge::token;

namespace {

using host::flight::FuelTanks;
using systems_test::SystemsTest;

constexpr std::uint32_t kBatteryToggle = 66241;
constexpr std::uint32_t kGeneratorToggle = 66363;   // + engine
constexpr std::uint32_t kStarter = 66300;           // + engine
constexpr std::uint32_t kEndOfStart = 65983;        // + 5 x engine

class ApuColdAndDarkTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        startParked();
        flight.attach(*sim);   // cold and dark at the gate
        sim->runFrame();
        mark();
    }
    void TearDown() override {
        sim.reset();
        SystemsTest::TearDown();
    }
    double pounds(FuelTanks::Tank tank) { return FuelTanks(sim->internals()).pounds(tank); }
    double n2(int engine) { return flight.engine(engine).n2(); }
    static std::vector<std::string> apuSounds(const std::vector<std::string>& sounds) {
        std::vector<std::string> out;
        for (const std::string& s : sounds) {
            if (s.rfind("apu", 0) == 0) out.push_back(s);
        }
        return out;
    }

    // What the engine-start sequencing does for one engine once it has bleed air:
    // the starter until the core turns above 21 %, then fuel and ignition.
    void startEngine(int engine) {
        ASSERT_TRUE(apu().isAvailable() && apu().isBleedOn()) << "bleed air from the APU";
        for (int i = 0; i < 18 * 40 && n2(engine) <= 21.0; ++i) {
            sim->sendPilotEvent(kStarter + engine, 0);
            sim->runFrame();
        }
        ASSERT_GT(n2(engine), 21.0) << "the starter turns the core";
        sim->sendPilotEvent(kEndOfStart + 5 * engine, 0);
        if (sim->tokens().getDouble(token::engine(token::kEngineStarter, engine)) != 0.0) sim->sendPilotEvent(kStarter + engine, 0);
        ASSERT_TRUE(flight.engine(engine).burning()) << "light-off";
        seconds(40.0);
        sim->sendPilotEvent(kGeneratorToggle + engine, 0);
        seconds(2.0);
    }

    host::flight::FlightSimulation flight;
};

TEST_F(ApuColdAndDarkTest, TheApuStartsToFullSpeedThenTheEnginesStartOnItsBleed) {
    EXPECT_EQ(sync().isAcPowerAvailable(), 0) << "cold and dark";
    sim->sendPilotEvent(kBatteryToggle, 0);
    sim->runFrame();
    ASSERT_EQ(ecam().isPowered(), 1) << "the battery";

    const double left = pounds(FuelTanks::LeftMain), right = pounds(FuelTanks::RightMain);
    apu().setMasterSwitch(1);
    apu().requestStart();
    double started = sim->clock().now();
    while (!apu().isAvailable() && sim->clock().now() - started < 30.0) sim->runFrame();
    ASSERT_EQ(apu().isAvailable(), 1);
    EXPECT_NEAR(sim->clock().now() - started, 334 / 18.0, 0.1) << "0.3 % an update";
    sim->runFrame();   // the running sound follows on the next service
    EXPECT_EQ(apuSounds(played()), (std::vector<std::string>{"apuStart", "apuRun"}));
    EXPECT_EQ(apuSounds(stopped()), (std::vector<std::string>{"apuStart"}));
    // The fuel system feeds both wings; the APU draws from the left.
    EXPECT_NEAR(left - pounds(FuelTanks::LeftMain), 334 * 50.0 * 0.00007, 0.05);
    EXPECT_EQ(pounds(FuelTanks::RightMain), right);
    EXPECT_EQ(sync().isAcPowerAvailable(), 1) << "the APU generator";

    apu().setBleedSwitch(1);
    ASSERT_EQ(apu().isBleedOn(), 1);
    startEngine(0);
    if (HasFatalFailure()) return;
    startEngine(1);
    if (HasFatalFailure()) return;
    for (int engine = 0; engine < 2; ++engine) {
        EXPECT_GT(n2(engine), 60.0) << "engine " << engine + 1 << " at idle";
        EXPECT_GT(SimVars::getGeneratorVoltage(engine), 13.0) << "its generator on line";
    }
    const double apuFuel = left - pounds(FuelTanks::LeftMain);
    EXPECT_GT(apuFuel, 0.0);

    mark();
    apu().setMasterSwitch(0);
    seconds(40.0);
    EXPECT_EQ(apu().getN(), 0.0);
    EXPECT_EQ(apuSounds(played()), (std::vector<std::string>{"apuShut"}));
    EXPECT_EQ(apuSounds(stopped()), (std::vector<std::string>{"apuRun"}));
    EXPECT_EQ(sync().isAcPowerAvailable(), 1) << "the engine generators";
    for (int engine = 0; engine < 2; ++engine) EXPECT_TRUE(flight.engine(engine).burning());
}

}  // namespace
