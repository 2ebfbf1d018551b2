// The conditions of the warning engine's messages and memos as a pilot meets
// them: wing fuel, the oil warning's second, the autobrake memos, the gear
// warning at TOGA, the parking brake with thrust, A/P OFF, and the T.O and
// LDG memos.
#include <gtest/gtest.h>

#include "systems/autoflight_logic.h"
#include "systems/thrust_levers.h"
#include "tests/ecam/ecam_fixture.h"

namespace {

using ecam_test::EcamTest;
using W = EcamWarnings;
namespace token = platform::gauge::token;

// Checks, one condition at a time, which messages and memos the warning engine raises. A test
// writes host quantities, steps the engine with frame() or seconds(), and then reads the slots, so
// an expectation has to follow the frame that picks the change up. Tests that need thrust levers
// or autoflight logic register their own objects behind the shared pointers, and TearDown() clears
// these again.
constexpr std::uint32_t kThrottleFull = 65596, kThrottleCut = 65604, kThrottleDown5 = 65602;

class EcamConditionsTest : public EcamTest {
protected:
    // The levers belong to this fixture and the autoflight logic to a test's stack, so both
    // pointers go back to null before the base class dismantles the rest. This also covers a
    // failed ASSERT, which leaves the test body before its own clean-up runs.
    void TearDown() override {
        engineControlObject() = nullptr;
        sharedData().setPointer<AutoflightLogic>(kSlotAutoflightLogic, nullptr);
        EcamTest::TearDown();
    }
    // Thrust levers the test moves with the host's throttle keys.
    ThrustLevers& useLevers() {
        engineControlObject() = &levers;
        return levers;
    }
    // Moves the handle and the three legs together, so no test here has the gear in transit: 16383
    // is a leg fully down, 0 fully up.
    void setGearDown(bool down) {
        tokens().setDouble(token::kGearHandle, down ? 1.0 : 0.0);
        for (std::int32_t leg : {token::kNoseGear, token::kLeftGear, token::kRightGear}) {
            tokens().setDouble(leg, down ? 16383.0 : 0.0);
        }
    }
    void startEngines() {
        setN1(0, 20.0);
        setN1(1, 20.0);
    }
    ThrustLevers levers;
};

TEST_F(EcamConditionsTest, WingFuelRaisesOneMessageForBothWingsOrOneForEachLowWing) {
    struct Case {
        double left, right;
        int both, leftLow, rightLow, landAsap;
    };
    setAirborne();
    // The sum counts first: 300 + 199 = 499 kg raises the common message with LAND ASAP and keeps
    // both single messages away. 260 + 250 = 510 kg is enough to avoid that, so each wing is
    // judged alone, and both single messages stand without LAND ASAP. The 749 and 751 kg pairs
    // bracket the limit of a single wing.
    for (Case c : {Case{300, 199, 1, 0, 0, 1}, Case{700, 900, 0, 1, 0, 0}, Case{900, 700, 0, 0, 1, 0},
                   Case{749, 749, 0, 1, 1, 0}, Case{751, 751, 0, 0, 0, 0}, Case{260, 250, 0, 1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.left << " + " << c.right << " kg");
        setWingFuelKg(c.left, c.right);
        frame();
        EXPECT_EQ(message(W::kMsgFuelBothLow).isActive(), c.both);
        EXPECT_EQ(message(W::kMsgFuelLeftLow).isActive(), c.leftLow);
        EXPECT_EQ(message(W::kMsgFuelRightLow).isActive(), c.rightLow);
        EXPECT_EQ(memo(W::kMemoLandAsap).isActive(), c.landAsap);
    }
}

TEST_F(EcamConditionsTest, LowWingFuelOnTheGroundHasNoLandAsap) {
    setWingFuelKg(300, 199);
    frame();
    EXPECT_EQ(message(W::kMsgFuelBothLow).isActive(), 1);
    EXPECT_EQ(memo(W::kMemoLandAsap).isActive(), 0);
}

TEST_F(EcamConditionsTest, TheOilWarningNeedsMoreThanASecondAndBasicFailures) {
    struct Case {
        int experience;
        double held;
        int active;
    };
    for (Case c : {Case{0, 0.9, 0}, Case{0, 1.1, 1}, Case{1, 1.1, 0}, Case{1, 5.0, 0}}) {
        SCOPED_TRACE(testing::Message() << "experience " << c.experience << " held " << c.held << " s");
        SimVars::setUserExperience(c.experience);
        // The flag is lowered for one frame so that each case begins with a new rise and not with
        // time gathered in the case before.
        tokens().setDouble(token::kOilPressureWarning, 0.0);
        setAirborne();
        frame();
        tokens().setDouble(token::kOilPressureWarning, 1.0);
        frame();   // the flag first seen
        // The held time passes in one go and update() is called directly, because frame() would
        // add a further step to the time being measured.
        refreshAfter(c.held);
        systems->update();
        EXPECT_EQ(message(W::kMsgOil).isActive(), c.active);
    }
}

TEST_F(EcamConditionsTest, UserExperienceOneKeepsTheBasicFailuresAwayButNotTheFire) {
    SimVars::setUserExperience(1);
    setAirborne();
    setFire(0, true);
    // Low voltage and stopped engines in the air give the five groups below a cause, so their
    // silence comes from the experience setting.
    tokens().setDouble(token::kLowVoltageWarning, 1.0);
    frames(2);
    for (int slot : {W::kMsgElec, W::kMsgEngineOff, W::kMsgOilPressure, W::kMsgFuelPressure, W::kMsgHydraulics}) {
        EXPECT_EQ(message(slot).isActive(), 0) << ecam_test::narrow(message(slot).text());
    }
    EXPECT_EQ(message(W::kMsgEngineFire).isActive(), 1);
}

TEST_F(EcamConditionsTest, AutobrakeMemosFollowTheHostSetting) {
    struct Case {
        int setting;
        int low, med, max;
    };
    // Setting 1 is OFF and 3 lights none of the three memos, while 0 and 5 both light MAX.
    for (Case c : {Case{0, 0, 0, 1}, Case{1, 0, 0, 0}, Case{2, 1, 0, 0}, Case{3, 0, 0, 0}, Case{4, 0, 1, 0},
                   Case{5, 0, 0, 1}}) {
        SCOPED_TRACE(c.setting);
        tokens().setInt(token::kAutobrake, c.setting);
        frame();
        EXPECT_EQ(memo(W::kMemoAutobrakeLow).isActive(), c.low);
        EXPECT_EQ(memo(W::kMemoAutobrakeMed).isActive(), c.med);
        EXPECT_EQ(memo(W::kMemoAutobrakeMax).isActive(), c.max);
    }
}

TEST_F(EcamConditionsTest, GearNotDownIsSilentAtTogaAndRaisedBelowIt) {
    // 700 ft is under the 750 ft limit, so in the first part the thrust mode is what holds the
    // message back.
    setAirborne(700.0);
    setGearDown(false);
    tokens().setDouble(token::kEngineCount, 2.0);
    setN1(0, 60.0);
    setN1(1, 60.0);
    ThrustLevers& l = useLevers();
    l.onThrottleKey(kThrottleFull);
    frame();
    ASSERT_EQ(l.getFadecMode(), ThrustLevers::kToga);
    EXPECT_EQ(message(W::kMsgGearNotDown).isActive(), 0);
    l.onThrottleKey(kThrottleCut);
    frame();
    EXPECT_EQ(message(W::kMsgGearNotDown).isActive(), 1);
    setGearDown(true);
    frame();
    EXPECT_EQ(message(W::kMsgGearNotDown).isActive(), 0);
    setGearDown(false);
    setAirborne(800.0);
    frame();
    EXPECT_EQ(message(W::kMsgGearNotDown).isActive(), 0) << "above 750 ft";
}

TEST_F(EcamConditionsTest, ParkingBrakeWithThrustOnTheGroundNeedsNoConfigurationTest) {
    tokens().setDouble(token::kParkingBrake, 1.0);
    // One engine above the limit is enough. The later 38 % puts the same engine below 40 %, and
    // the message goes although the brake is still set.
    setN1(0, 45.0);
    frame();
    ASSERT_EQ(systems->isTakeoffConfigTestActive(), 0);
    EXPECT_EQ(message(W::kMsgParkingBrakeOn).isActive(), 1);
    EXPECT_EQ(memo(W::kMemoParkingBrake).isActive(), 1);
    EXPECT_EQ(memo(W::kMemoParkingBrake).getLevel(), kEcamCaution) << "an engine above 40 %";
    setN1(0, 38.0);
    frame();
    EXPECT_EQ(message(W::kMsgParkingBrakeOn).isActive(), 0);
}

TEST_F(EcamConditionsTest, ApOffMemoOnlyWithTheHostMasterOffAndFor5Seconds) {
    for (bool masterStaysOn : {true, false}) {
        SCOPED_TRACE(masterStaysOn ? "master stays on" : "master off");
        tokens().setDouble(token::kAutopilotMaster, 1.0);
        refreshAfter(0.1);
        // Built after the refresh that carries the master switch, so it starts engaged, as the
        // assertion confirms. It lives for one pass of the loop, which is why the shared pointer
        // is cleared at the end of the pass.
        AutoflightLogic autoflight;
        sharedData().setPointer<AutoflightLogic>(kSlotAutoflightLogic, &autoflight);
        ASSERT_EQ(autoflight.getAutopilotState(), 1);
        frame();
        autoflight.disengageAutopilot();
        if (!masterStaysOn) tokens().setDouble(token::kAutopilotMaster, 0.0);
        frame();
        EXPECT_EQ(memo(W::kMemoAutopilotOff).isActive(), masterStaysOn ? 0 : 1);
        EXPECT_EQ(memo(W::kMemoAutopilotOff).getLevel(), kEcamCaution);
        // 4.5 s is still inside the five seconds; one more second makes about 5.5 s, past the end
        // of the memo.
        seconds(4.5);
        EXPECT_EQ(memo(W::kMemoAutopilotOff).isActive(), masterStaysOn ? 0 : 1);
        seconds(1.0);
        EXPECT_EQ(memo(W::kMemoAutopilotOff).isActive(), 0);
        sharedData().setPointer<AutoflightLogic>(kSlotAutoflightLogic, nullptr);
    }
}

TEST_F(EcamConditionsTest, TheTakeoffMemoComesOnce120SecondsAfterTheFirstStart) {
    ThrustLevers& l = useLevers();
    // One frame with the engines stopped comes first, so that the N1 set next is seen as a start
    // and begins the wait.
    frame();
    startEngines();
    frame();
    seconds(119.0);
    EXPECT_EQ(systems->isTakeoffMemoShown(), 0);
    seconds(2.0);
    EXPECT_EQ(systems->isTakeoffMemoShown(), 1);
    seconds(3600.0);
    EXPECT_EQ(systems->isTakeoffMemoShown(), 1) << "it waits for the take-off thrust";
    l.onThrottleKey(kThrottleFull);
    l.onThrottleKey(kThrottleDown5);   // FLX on the ground
    frame();
    ASSERT_EQ(l.getFadecMode(), ThrustLevers::kFlex);
    EXPECT_EQ(systems->isTakeoffMemoShown(), 0);
    l.onThrottleKey(kThrottleCut);   // a rejected take-off
    // 200 s is longer than the 120 s wait, so a wait begun again by the rejected take-off would
    // have brought the memo back by now.
    seconds(200.0);
    EXPECT_EQ(systems->isTakeoffMemoShown(), 0) << "once per engine start";
}

TEST_F(EcamConditionsTest, TheLandingMemoGivesWayToAWarningAndReturns) {
    SimVars::setUserExperience(1);   // no failures from the host's parked engines
    startEngines();
    setGearDown(true);
    setAirborne(1400.0);
    frame();
    EXPECT_EQ(systems->isLandingMemoShown(), 1);
    setFire(0, true);
    frames(2);
    EXPECT_EQ(systems->isLandingMemoShown(), 0);
    setFire(0, false);
    frames(2);
    EXPECT_EQ(systems->isLandingMemoShown(), 1);
    setAirborne(1600.0);
    frame();
    EXPECT_EQ(systems->isLandingMemoShown(), 0) << "above 1500 ft";
    // With the gear up the limit drops from 1500 to 800 ft: 900 ft would show the memo with the
    // gear down but hides it here, and 790 ft shows it.
    setGearDown(false);
    setAirborne(900.0);
    frame();
    EXPECT_EQ(systems->isLandingMemoShown(), 0) << "above 800 ft without the gear";
    setAirborne(790.0);
    frame();
    EXPECT_EQ(systems->isLandingMemoShown(), 1);
}

}  // namespace
