// The "LV_" named variables: outside gauges move panel selectors through them,
// and hardware values are held in them until they settle.
#include "frame/wiring/named_var_bridge.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ecam/ecam_warnings.h"
#include "frame/base/shared_data.h"
#include "hardware/fcu_hardware_link.h"
#include "systems/flaps_speedbrake.h"
#include "tests/frame/wiring/command_recorder.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace {

// Writes the named variables as an outside gauge would, runs one host frame, and checks what
// reached the selectors' owners, either from the recorder's call list or from the owners' own
// state. The hardware tests also place a value with setPendingNamedValue, which the bridge writes
// over the variable while an FCU COM port is set. The order of write and step matters throughout,
// since a value written after a step is not seen until the next one. The array takes its size from
// the bridge's table, so a row added there without a name here leaves a null pointer at the end.
const char* const kRowNames[kNamedVarBindingCount] = {
    "LV_LeftEngineStarter", "LV_RightEngineStarter", "LV_IgnitionSwitch", "LV_PackFlow",      "LV_TcasMode",
    "LV_TcasAdvisory",      "LV_FloodLight",         "LV_CockpitAC",      "LV_FwdCabinAC",    "LV_AftCabinAC",
    "LV_XBleed",            "LV_LeftAdirsMode",      "LV_CenterAdirsMode", "LV_RightAdirsMode", "LV_AdirsSystem",
    "LV_EfisMode",          "LV_EfisRange",          "LV_EfisLeftNav",    "LV_EfisRightNav",  "LV_SeatBelts",
    "LV_NoSmoking",         "LV_SpeedbrakeLever",
};

class NamedVarBridgeTest : public SpineTest {
protected:
    // The first frame runs here and its calls are dropped, so a test starts on a module that has
    // already stepped once.
    void SetUp() override {
        SpineTest::SetUp();
        start({"System", "Flight Control Unit"});
        sim->runFrame();
        recorder.clear();
    }
    // The port goes back to 0 before the base ends the host, so the 3 set by the hardware tests is
    // not left behind.
    void TearDown() override {
        setFcuComPort(0);
        SpineTest::TearDown();
    }
    // One step; the calls that reached the selectors' owners.
    std::vector<std::string> step() {
        // Clearing before the frame limits the list to that frame. The caller gets a copy, so an
        // earlier result survives the next step.
        recorder.clear();
        sim->runFrame();
        return recorder.calls;
    }
    // Compares the whole text, so "setTcasMode 2" is not found in "setTcasMode 20".
    bool called(const std::vector<std::string>& calls, const std::string& call) const {
        for (const auto& c : calls) {
            if (c == call) return true;
        }
        return false;
    }
    AircraftSystems& systems() { return *sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems); }
    CommandRecorder recorder;
};

TEST_F(NamedVarBridgeTest, EveryRowIsRegisteredAndAppliedEachStep) {
    // A name must exist on both sides: as a variable in the host, where check gives 0 for an
    // unknown name, and as a row in the bridge's table.
    for (const char* name : kRowNames) {
        EXPECT_GT(sim->named().check(name), 0) << name;
        ASSERT_NE(findNamedVarBinding(name), nullptr) << name;
    }
    struct Case {
        const char* name;
        double value;
        const char* call;
    };
    const Case cases[] = {
        {"LV_LeftEngineStarter", 1, "setLeftEngineStarter 1"},
        {"LV_IgnitionSwitch", 2, "setIgnitionSwitch 2"},
        {"LV_TcasMode", 2, "setTcasMode 2"},
        {"LV_XBleed", 1.9, "setCrossBleed 1"},   // truncated
        {"LV_AdirsSystem", 3, "setAdirsSystem 3"},
        {"LV_EfisMode", 4, "selectEfisMode 4"},
        {"LV_EfisRange", 3, "selectEfisRange 3"},   // index 3 is 80 NM
        {"LV_EfisRightNav", 2, "selectEfisRightNav 2"},
    };
    // Variables keep their values after their turn, so later steps also carry the calls of earlier
    // cases. That is why the call is searched for and the list is not compared as a whole.
    for (const Case& c : cases) {
        sim->named().setByName(c.name, c.value);
        EXPECT_TRUE(called(step(), c.call)) << c.name;
        // Unchanged values are handed on again; the owners ignore them.
        EXPECT_TRUE(called(step(), c.call)) << c.name;
    }
}

TEST_F(NamedVarBridgeTest, AnOutsideGaugeMovesTheCabinSignsAndTheSpeedbrakeLever) {
    sim->named().setByName("LV_SeatBelts", 2);
    sim->named().setByName("LV_NoSmoking", 1);
    step();
    EXPECT_EQ(systems().getSeatBeltsSwitch(), 2);
    EXPECT_EQ(systems().getNoSmokingSwitch(), 1);

    // Read from the owner itself, which shows the value took effect and not just that a setter was
    // called.
    auto* flaps = sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
    ASSERT_NE(flaps, nullptr);
    sim->named().setByName("LV_SpeedbrakeLever", 50);
    step();
    EXPECT_EQ(flaps->getSpeedbrakeStep(), 2);
}

TEST_F(NamedVarBridgeTest, GarbageValuesLeaveTheSelectorsAlone) {
    // Valid values first, so that "left alone" has something to compare with. The assertion below
    // ends the test if they did not arrive.
    sim->named().setByName("LV_SeatBelts", 1);
    sim->named().setByName("LV_EfisRange", 2);
    step();
    ASSERT_EQ(systems().getSeatBeltsSwitch(), 1);

    // Three kinds: not finite, finite but too large for an int, and values an int can hold but the
    // selector cannot. 6.5 belongs to the last, as it truncates to 6.
    const double garbage[] = {
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 1e300, -1e300, 7.0, -1.0, 6.5,
    };
    for (double value : garbage) {
        sim->named().setByName("LV_SeatBelts", value);
        sim->named().setByName("LV_EfisRange", value);
        sim->named().setByName("LV_TcasMode", value);
        sim->named().setByName("LV_SpeedbrakeLever", value);
        auto calls = step();
        EXPECT_EQ(systems().getSeatBeltsSwitch(), 1) << value;
        // rfind from position 0 matches just the start of the text, so a range call with whatever
        // argument fails the test.
        for (const auto& c : calls) {
            EXPECT_EQ(c.rfind("selectEfisRange", 0), std::string::npos) << value << ": " << c;
        }
        // A value beyond an int never reaches a setter.
        if (!std::isfinite(value) || std::fabs(value) > 1e10) {
            // 7.0, -1.0 and 6.5 skip this check: they convert to an int, and the test makes no
            // claim about what the TCAS setter does with them.
            for (const auto& c : calls) EXPECT_EQ(c.rfind("setTcasMode", 0), std::string::npos) << value << ": " << c;
        }
    }
}

// Steps 1 to 6 find 0, write the held 2 over it and hand nothing on. Step 7 finds its own 2 and
// ends the hold, and step 8 passes 2 to the setter.
TEST_F(NamedVarBridgeTest, AHardwareValueIsHeldForSixStepsThenSettles) {
    setFcuComPort(3);
    ASSERT_TRUE(setPendingNamedValue("LV_EfisMode", 2));
    EXPECT_FALSE(setPendingNamedValue("LV_NoSuchRow", 2));
    for (int i = 0; i < 6; ++i) {
        sim->named().setByName("LV_EfisMode", 0);   // another gauge writes against it
        EXPECT_FALSE(called(step(), "selectEfisMode 0")) << "step " << i;
        EXPECT_EQ(sim->named().getByName("LV_EfisMode"), 2.0) << "step " << i;
    }
    // Read back with the writes used up: settled, without a setter call.
    auto settled = step();
    EXPECT_FALSE(called(settled, "selectEfisMode 2"));
    // -1 marks a row that holds no hardware value.
    EXPECT_EQ(findNamedVarBinding("LV_EfisMode")->pending, -1);
    // From now on it is applied like any other value.
    EXPECT_TRUE(called(step(), "selectEfisMode 2"));
}

// Here 1 is written after the step, over the 4 the bridge has just put there. The seventh step
// finds 1 with its six writes spent, gives up the 4 and applies the 1.
TEST_F(NamedVarBridgeTest, AValueThatNeverReadsBackStopsBeingRetried) {
    setFcuComPort(3);
    ASSERT_TRUE(setPendingNamedValue("LV_EfisRange", 4));
    // A variable that some other writer pins at 1 after every write.
    for (int i = 0; i < 6; ++i) {
        step();
        sim->named().setByName("LV_EfisRange", 1);
    }
    EXPECT_TRUE(called(step(), "selectEfisRange 1"));
    EXPECT_EQ(findNamedVarBinding("LV_EfisRange")->pending, -1);
    EXPECT_EQ(sim->named().getByName("LV_EfisRange"), 1.0);
    // A 4 still being held would overwrite this 5.
    sim->named().setByName("LV_EfisRange", 5);
    EXPECT_TRUE(called(step(), "selectEfisRange 5"));
    EXPECT_EQ(sim->named().getByName("LV_EfisRange"), 5.0);
}

// Relies on the COM port being 0. The pending value is accepted all the same, but the step applies
// the variable's own 1.
TEST_F(NamedVarBridgeTest, WithoutTheHardwareLinkPendingValuesAreNotWritten) {
    ASSERT_TRUE(setPendingNamedValue("LV_EfisMode", 3));
    sim->named().setByName("LV_EfisMode", 1);
    EXPECT_TRUE(called(step(), "selectEfisMode 1"));
    EXPECT_EQ(sim->named().getByName("LV_EfisMode"), 1.0);
}

TEST_F(NamedVarBridgeTest, SetNamedVariableCreatesMissingVariables) {
    EXPECT_EQ(sim->named().check("LV_OutsideGaugeValue"), 0);
    // The result tells whether the variable existed before: 0 when this call created it, 1 when it
    // was already there. A null name also gives 0, so 0 alone does not prove that a variable was
    // made.
    EXPECT_EQ(setNamedVariable("LV_OutsideGaugeValue", 1.5), 0);
    EXPECT_GT(sim->named().check("LV_OutsideGaugeValue"), 0);
    EXPECT_EQ(sim->named().getByName("LV_OutsideGaugeValue"), 1.5);
    EXPECT_EQ(setNamedVariable("LV_OutsideGaugeValue", -2.0), 1);
    EXPECT_EQ(sim->named().getByName("LV_OutsideGaugeValue"), -2.0);
    EXPECT_EQ(setNamedVariable(nullptr, 1.0), 0);
}

}  // namespace
