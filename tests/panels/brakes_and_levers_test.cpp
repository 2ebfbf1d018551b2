// The brake pressure needles, the landing-gear and autobrake lights with the
// autobrake buttons, the parking brake, and the flap, gear and speed-brake
// levers with the rudder trim and the pitch-trim indicator, by clicks and host
// state on the stand-in host.
#include <cmath>

#include "panels/brakes_panel.h"
#include "panels/levers_panel.h"
#include "platform/gauge/host_tokens.h"
#include "systems/autoflight_logic.h"
#include "systems/flaps_speedbrake.h"
#include "systems/thrust_levers.h"
#include "tests/panels/panels_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace panels_test;
constexpr const char* kBrakes = "Brake Pressure";
constexpr const char* kAutobrake = "Landing Gear Autobrake";
constexpr const char* kParking = "Parking Brake Handle";
constexpr const char* kFlaps = "Flap Lever";
constexpr const char* kGear = "Gear Lever";
constexpr const char* kSpeedBrake = "Speed Brake Lever";
constexpr const char* kRudder = "Rudder Trim";
constexpr const char* kTrim = "Trim wheel";

class BrakesAndLeversTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        startPanels({kFlaps, kBrakes, kAutobrake, kParking, kGear, kSpeedBrake, kRudder, kTrim});
    }
    void setAutobrake(int level) {
        sim->tokens().setInt(token::kAutobrake, level);
        refresh();
    }
    int autobrake() { return static_cast<int>(sim->tokens().getInt32(token::kAutobrake)); }
    // The host's autobrake steps the module sent since the mark, applied.
    void applyAutobrakeSteps() {
        int level = autobrake();
        for (const std::string& e : events()) {
            if (e == "66298 0") ++level;
            if (e == "66299 0") --level;
        }
        setAutobrake(level);
        mark();
    }
    FlapsSpeedbrake& flaps() { return object<FlapsSpeedbrake>(kSlotFlapsSpeedbrake); }
    // The events the gauges' own mouse areas sent since the mark.
    std::vector<std::string> areaEvents() {
        deliver();
        std::vector<std::string> out;
        const auto& log = sim->keyEvents().log();
        for (std::size_t i = eventMark; i < log.size(); ++i) {
            if (log[i].origin == host::EventOrigin::MouseArea) out.push_back(std::to_string(log[i].id));
        }
        return out;
    }
};

TEST_F(BrakesAndLeversTest, AutobrakeButtonsSelectTheHostLevelAndLightIt) {
    struct Case {
        int from;
        int x;           // LO 170, MED 232, MAX 294
        bool onGround;
        int to;
    };
    const Case cases[] = {
        {1, 294, true, 0},    // MAX on the ground
        {0, 294, true, 1},    // again: off
        {1, 294, false, 5},   // MAX in flight
        {4, 170, true, 2},    // LO while MED: LO
        {2, 170, true, 1},
        {2, 232, true, 4},
        {4, 232, true, 1},
    };
    for (const Case& c : cases) {
        sim->tokens().setDouble(token::kOnGround, c.onGround ? 1.0 : 0.0);
        setAutobrake(c.from);
        settle();
        click(kAutobrake, c.x + 27, 60);
        EXPECT_EQ(clicks().size(), 1u);
        applyAutobrakeSteps();
        EXPECT_EQ(autobrake(), c.to) << c.from << " at " << c.x;
    }
    sim->tokens().setDouble(token::kOnGround, 1.0);
    struct Lights {
        int setting, lo, med, max;
    };
    for (const Lights& l : {Lights{2, 1, 0, 0}, Lights{4, 0, 1, 0}, Lights{5, 0, 0, 1}, Lights{0, 0, 0, 1},
                            Lights{1, 0, 0, 0}}) {
        setAutobrake(l.setting);
        EXPECT_EQ(frame(kAutobrake, 5608, 170, 40), l.lo) << l.setting;
        EXPECT_EQ(frame(kAutobrake, 5609, 232, 40), l.med) << l.setting;
        EXPECT_EQ(frame(kAutobrake, 5610, 294, 40), l.max) << l.setting;
    }
    // DECEL only on the ground above 30 kt with a wheel brake above 4000.
    setAutobrake(2);
    sim->tokens().setDouble(token::kLeftBrake, 5000.0);
    setGroundSpeedKnots(20.0);
    refresh();
    EXPECT_EQ(frame(kAutobrake, 5608, 170, 40), 1);
    setGroundSpeedKnots(40.0);
    refresh();
    EXPECT_EQ(frame(kAutobrake, 5608, 170, 40), 2);
    systems.powered = 0;
    EXPECT_EQ(frame(kAutobrake, 5608, 170, 40), 0) << "unpowered: dark";
}

TEST_F(BrakesAndLeversTest, GearLegLightsAndBrakeNeedles) {
    struct Leg {
        int token, x, y;
    };
    const Leg legs[] = {{token::kLeftGear, 20, 70}, {token::kNoseGear, 65, 24}, {token::kRightGear, 110, 70}};
    for (const Leg& leg : legs) {
        for (auto [value, shown] : {std::pair{16383.0, 1}, std::pair{8000.0, 2}, std::pair{0.0, 0}}) {
            sim->tokens().setDouble(leg.token, value);
            refresh();
            EXPECT_EQ(frame(kAutobrake, 5607, leg.x, leg.y), shown) << leg.token << " " << value;
            systems.powered = 0;
            EXPECT_EQ(frame(kAutobrake, 5607, leg.x, leg.y), 0);
            systems.powered = 1;
        }
    }
    // Needles in degrees: the left one at 9 o'clock with no brake, both up at full scale.
    sim->tokens().setDouble(token::kLeftBrake, 0.0);
    sim->tokens().setDouble(token::kRightBrake, 0.0);
    refresh();
    EXPECT_DOUBLE_EQ(brakes_panel::leftNeedleValue(), 3.0);
    EXPECT_DOUBLE_EQ(frame(kBrakes, 5602, 10, 10), 180.0);
    sim->tokens().setDouble(token::kLeftBrake, 75000.0);
    sim->tokens().setDouble(token::kRightBrake, 37500.0);
    refresh();
    EXPECT_NEAR(brakes_panel::leftNeedleValue(), 0.0, 1e-9);
    EXPECT_NEAR(brakes_panel::rightNeedleValue(), 1.5, 1e-9);
    // Parking brake: its frame, and the click that toggles it.
    sim->tokens().setDouble(token::kParkingBrake, 1.0);
    EXPECT_EQ(frame(kParking, 5612, 0, 0), 1);
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_EQ(frame(kParking, 5612, 0, 0), 3);
    sharedData().setInt(kSlotPanelLighting, 0);
    mark();
    click(kParking, 50, 60);
    EXPECT_EQ(areaEvents(), std::vector<std::string>{"65752"});
}

TEST_F(BrakesAndLeversTest, FlapGearAndSpeedBrakeLevers) {
    // Handle positions 1 and 2 share a frame.
    for (auto [index, shown] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 2}, std::pair{5, 4}}) {
        sim->tokens().setDouble(token::kFlapHandle, index * 3276.8);
        refresh();
        EXPECT_EQ(frame(kFlaps, 5620, 0, 0), shown) << index;
    }
    mark();
    click(kFlaps, 60, 40);
    click(kFlaps, 60, 200);
    EXPECT_EQ(areaEvents(), (std::vector<std::string>{"65759", "65758"}));

    // Speed brake: at step 0 and armed, decrease does nothing and increase disarms through the host.
    // On the ground the host's arming toggles the module's own, once a frame.
    sim->tokens().setDouble(token::kSpoilersArmed, 1.0);
    refresh();
    sim->tokens().setDouble(token::kSpoilersArmed, 0.0);
    refresh();
    ASSERT_EQ(flaps().isGroundSpoilersArmed(), 1);
    EXPECT_EQ(frame(kSpeedBrake, 5625, 0, 0), 5);
    mark();
    click(kSpeedBrake, 55, 40);
    EXPECT_TRUE(events().empty());
    click(kSpeedBrake, 55, 200);
    EXPECT_EQ(events(), std::vector<std::string>{"65853 0"});
    sim->tokens().setDouble(token::kSpoilersArmed, 1.0);
    refresh();
    sim->tokens().setDouble(token::kSpoilersArmed, 0.0);
    refresh();
    ASSERT_EQ(flaps().isGroundSpoilersArmed(), 0);
    mark();
    click(kSpeedBrake, 55, 40);
    EXPECT_EQ(events(), std::vector<std::string>{"66066 0"}) << "at step 0: arm";
    click(kSpeedBrake, 55, 200);
    EXPECT_EQ(flaps().getSpeedbrakeStep(), 1);
    EXPECT_EQ(frame(kSpeedBrake, 5625, 0, 0), 1);

    // The lever's variable: 25 units a step, and never beyond the lever's end.
    seconds(3.0);
    sim->named().setByName("LV_SpeedbrakeLever", 60);
    seconds(1.0);
    EXPECT_EQ(flaps().getSpeedbrakeStep(), 2);
    mark();
    sim->named().setByName("LV_SpeedbrakeLever", 1000);
    seconds(1.0);
    EXPECT_EQ(flaps().getSpeedbrakeStep(), 4);
    for (std::int32_t value : sent(FlapsSpeedbrake::kEventSpoilerSet)) EXPECT_LE(value, 16384);
    EXPECT_EQ(frame(kSpeedBrake, 5625, 0, 0), 4);
}

TEST_F(BrakesAndLeversTest, GearLeverAndItsRedLight) {
    struct Case {
        const char* what;
        double gearHandle, heightMetres, n1;
        bool lit;
    };
    // Engines stopped: the limit is 97 % N1.
    const Case cases[] = {
        {"gear down", 16383, 3.0, 20, false},
        {"gear up low, thrust back", 0, 3.0, 20, true},
        {"gear up high", 0, 300.0, 20, false},
        {"gear up low, full thrust", 0, 3.0, 99, false},
    };
    sim->tokens().setDouble(token::kOnGround, 0.0);   // the radio altitude from the ground reference
    for (const Case& c : cases) {
        sim->tokens().setDouble(token::kGearHandle, c.gearHandle);
        sim->tokens().setDouble(token::kHeightAboveGround, c.heightMetres);
        for (int e = 0; e < 2; ++e) sim->tokens().setDouble(token::engine(token::kEngineN1, e), c.n1);
        refresh();
        EXPECT_EQ(frame(kGear, 5623, 100, 20), c.lit ? 1 : 0) << c.what;
    }
    // The lever follows the host handle until moved, then the cockpit lever.
    sim->tokens().setDouble(token::kGearHandle, 16383);
    refresh();
    EXPECT_EQ(frame(kGear, 5622, 0, 0), 1);
    sharedData().setInt(kSlotPanelLighting2, 1);
    EXPECT_EQ(frame(kGear, 5622, 0, 0), 1 + 4);
    sharedData().setInt(kSlotPanelLighting2, 0);
    mark();
    click(kGear, 45, 100);
    EXPECT_EQ(areaEvents(), std::vector<std::string>{"65570"});
}

TEST_F(BrakesAndLeversTest, RudderTrimWindowSwitchAndCentring) {
    sim->tokens().setDouble(token::kRudderTrim, -0.1);
    refresh();
    EXPECT_EQ(text(kRudder, 28, 20), "L05 ");
    sim->tokens().setDouble(token::kRudderTrim, 0.2);
    refresh();
    EXPECT_EQ(text(kRudder, 28, 20), "R11 ");
    systems.powered = 0;
    EXPECT_EQ(text(kRudder, 28, 20), "");
    systems.powered = 1;

    // The switch: held left sends the left trim, the release springs it back.
    settle();
    click(kRudder, 130, 47);
    EXPECT_EQ(levers_panel::rudderTrimSwitch(), 0);
    EXPECT_EQ(events(), std::vector<std::string>{"66278 0"});
    EXPECT_EQ(clicks().size(), 1u);
    settle();
    click(kRudder, 130, 47, kLeftRelease);
    EXPECT_EQ(levers_panel::rudderTrimSwitch(), 1);
    EXPECT_EQ(clicks().size(), 1u);

    // Centring steps toward 0 at each draw, and ends within the dead band.
    sim->tokens().setDouble(token::kRudderTrim, -0.001);
    refresh();
    mark();
    click(kRudder, 51, 73);
    ASSERT_TRUE(levers_panel::isRudderTrimCentring());
    refresh();
    EXPECT_FALSE(sent(66279).empty()) << "below 0: right trim";
    sim->tokens().setDouble(token::kRudderTrim, 0.0001);
    refresh();
    refresh();
    EXPECT_FALSE(levers_panel::isRudderTrimCentring());

    // Not while an autopilot is engaged.
    sim->tokens().setDouble(token::kOnGround, 0.0);
    refresh();
    object<AutoflightLogic>(kSlotAutoflightLogic).pressAp1Button();
    refresh();
    ASSERT_NE(object<AutoflightLogic>(kSlotAutoflightLogic).getAutopilotState(), 0);
    click(kRudder, 51, 73);
    EXPECT_FALSE(levers_panel::isRudderTrimCentring());
}

TEST_F(BrakesAndLeversTest, PitchTrimIndicatorAndThrustLeverSliders) {
    for (auto [percent, shown] : {std::pair{-100.0, 0}, std::pair{0.0, 5}, std::pair{100.0, 10}}) {
        sim->aircraft().set(82, 0, percent);
        refresh();
        EXPECT_EQ(frame(kTrim, 5632, 8, 30), shown) << percent;
    }
    sharedData().setInt(kSlotPanelLighting, 1);
    EXPECT_EQ(frame(kTrim, 5632, 8, 30), 10 + 11);
    sharedData().setInt(kSlotPanelLighting, 0);
    EXPECT_DOUBLE_EQ(levers_panel::thrustLeverSlider(0), engineControlObject()->getLeverPosition(0));
}

}  // namespace
