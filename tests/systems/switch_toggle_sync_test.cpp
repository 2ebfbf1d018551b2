// The switch synchroniser on the stand-in host's lights: the host lights
// follow the cockpit switches while there is AC power and go off without it,
// a keyboard toggle of the host light moves the cockpit switch with a click,
// and the module's own toggles come back through the hook without either.
#include <gtest/gtest.h>

#include "host/flight/flight_simulation.h"
#include "panels/overhead_light_switches.h"
#include "platform/gauge/host_tokens.h"
#include "tests/systems/systems_fixture.h"

namespace token = platform::gauge::token;

namespace {

using systems_test::SystemsTest;
using Sync = SwitchToggleSync;

constexpr int kLandingLights = 14, kTaxiLight = 369, kNavLight = 619, kBeacon = 368;

class SwitchToggleSyncTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        startParked();
        flight.attach(*sim);   // the host applies the light events
        sim->runFrame();
    }
    void TearDown() override {
        sim.reset();
        SystemsTest::TearDown();
    }
    double host(int token) { return sim->tokens().getDouble(token); }
    void setAllCockpitSwitchesOn() {
        overhead_lights::setLandingLightPosition(2);
        overhead_lights::setNoseLightPosition(1);
    }
    int clicks() {
        int n = 0;
        for (const std::string& s : played()) n += s == "switch";
        return n;
    }

    host::flight::FlightSimulation flight;
};

TEST_F(SwitchToggleSyncTest, AcPowerIsAGeneratorTheApuGeneratorOrExternalPower) {
    EXPECT_EQ(sync().isAcPowerAvailable(), 0) << "cold and dark";
    ecam().setExternalPowerSwitch(1);
    EXPECT_EQ(sync().isAcPowerAvailable(), 1);
    ecam().setExternalPowerSwitch(0);
    sim->tokens().setDouble(token::kBatteryMaster, 1.0);
    sim->runFrame();
    EXPECT_EQ(sync().isAcPowerAvailable(), 0) << "the battery alone is not AC power";
}

TEST_F(SwitchToggleSyncTest, HostLightsFollowTheSwitchesWithAcPowerAndGoOffWithoutIt) {
    ecam().setExternalPowerSwitch(1);
    setAllCockpitSwitchesOn();
    sim->sendPilotEvent(Sync::kNavLightToggle, 0);   // the pilot's keyboard: nav and beacon switches on
    sim->sendPilotEvent(Sync::kBeaconToggle, 0);
    sim->runFrames(2);
    ASSERT_TRUE(sync().isNavLightSwitchOn() && sync().isBeaconSwitchOn());
    for (int light : {kLandingLights, kTaxiLight, kNavLight, kBeacon}) EXPECT_EQ(host(light), 1.0) << light;

    mark();
    ecam().setExternalPowerSwitch(0);
    sim->runFrames(3);
    for (int light : {kLandingLights, kTaxiLight, kNavLight, kBeacon}) EXPECT_EQ(host(light), 0.0) << light;
    EXPECT_TRUE(sync().isNavLightSwitchOn()) << "the cockpit switches stay on";
    EXPECT_TRUE(sync().isBeaconSwitchOn());
    EXPECT_EQ(sent(Sync::kNavLightToggle).size(), 1u) << "switched once, its echo swallowed";
    EXPECT_EQ(sent(Sync::kBeaconToggle).size(), 1u);
    EXPECT_EQ(sent(Sync::kLandingLightsOff).size(), 1u);
    EXPECT_EQ(clicks(), 0) << "the module's own toggles do not click";

    ecam().setExternalPowerSwitch(1);
    sim->runFrames(3);
    for (int light : {kLandingLights, kTaxiLight, kNavLight, kBeacon}) EXPECT_EQ(host(light), 1.0) << light;
    EXPECT_EQ(clicks(), 0);
}

TEST_F(SwitchToggleSyncTest, AKeyboardToggleMovesTheCockpitSwitchWithAClick) {
    ecam().setExternalPowerSwitch(1);
    sim->runFrames(2);
    ASSERT_FALSE(sync().isBeaconSwitchOn());
    mark();
    sim->sendPilotEvent(Sync::kBeaconToggle, 0);
    EXPECT_TRUE(sync().isBeaconSwitchOn());
    EXPECT_EQ(clicks(), 1);
    sim->runFrames(3);
    EXPECT_EQ(host(kBeacon), 1.0);
    EXPECT_TRUE(sync().isBeaconSwitchOn()) << "the switch and the light agree; nothing more is sent";
    EXPECT_TRUE(sent(Sync::kBeaconToggle).empty());

    seconds(1.0);   // the first click has played out
    sim->sendPilotEvent(Sync::kBeaconToggle, 0);
    sim->runFrames(3);
    EXPECT_FALSE(sync().isBeaconSwitchOn());
    EXPECT_EQ(host(kBeacon), 0.0);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(SwitchToggleSyncTest, AToggleWhoseEchoHasNotComeBackIsNotSentAgain) {
    sim->tokens().setDouble(kNavLight, 1.0);   // on, without power
    sim->runFrame();
    mark();
    sim->tokens().setDouble(kNavLight, 1.0);
    sim->service(0, 6);   // the System gauge refreshes the host variables; no step runs
    sync().update();
    sync().update();   // the host has not seen the first toggle yet
    EXPECT_EQ(sent(Sync::kNavLightToggle).size(), 1u);
    EXPECT_EQ(host(kNavLight), 0.0);
    sim->runFrames(2);
    EXPECT_EQ(sent(Sync::kNavLightToggle).size(), 1u);
    EXPECT_EQ(clicks(), 0);
}

}  // namespace
