// The warning engine's power test, its engine-run flags, the IRS alignment
// memo and the FAC pushbuttons, on the stand-in host's parked aircraft.
#include "ecam/ecam_warnings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "fm/fmgc_inputs.h"
#include "frame/base/shared_data.h"
#include "platform/gauge/host_tokens.h"
#include "systems/fbw_control_laws.h"
#include "tests/frame/base/sim_vars_fixture.h"

namespace token = platform::gauge::token;

namespace {

// Widens each byte to one UTF-16 unit through the iterator pair, so it holds for plain ASCII only.
// It lets a table of narrow texts be compared with the wide text of a message.
std::u16string toWide(const char* s) { return std::u16string(s, s + std::strlen(s)); }

// Every test gets its own AircraftSystems. It is not in the shared slot to begin with: a test that
// needs other code to find it there puts it there itself.
class EcamWarningsTest : public SimVarsTest {
protected:
    void SetUp() override {
        SimVarsTest::SetUp();
        // The FMGC inputs are reached through a function and outlive a test, so they go back to
        // their defaults before the systems are created.
        fmgcInputs() = FmgcInputs{};
        systems.reset(createAircraftSystems());
        ASSERT_TRUE(systems);
    }
    void TearDown() override {
        // The slot holds a plain pointer that owns nothing. It is emptied before the object is
        // deleted, so it is never left pointing at freed memory.
        sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, nullptr);
        systems.reset();
        SimVarsTest::TearDown();
    }

    void setN1(int engine, double n1) { tokens().setDouble(token::engine(token::kEngineN1, engine), n1); }
    void setGeneratorBus(int engine, double volts) { tokens().setDouble(token::engine(token::kEngineGeneratorBusVoltage, engine), volts); }

    std::unique_ptr<AircraftSystems> systems;
};

TEST_F(EcamWarningsTest, AnyPowerSourceMakesTheAircraftPowered) {
    struct Case {
        const char* name;
        int battery;
        int externalPower;
        double generatorBus;
        int powered;
    };
    // One systems object serves all the cases, so each case writes all three sources again; a
    // source left on by the case before would hide a missing one.
    for (Case c : {Case{"nothing", 0, 0, 0.0, 0}, Case{"battery master", 1, 0, 0.0, 1},
                   Case{"external power", 0, 1, 0.0, 1}, Case{"generator bus below the threshold", 0, 0, 12.0, 0},
                   Case{"engine generator on line", 0, 0, 28.0, 1}, Case{"all", 1, 1, 28.0, 1}}) {
        SCOPED_TRACE(c.name);
        tokens().setDouble(token::kBatteryMaster, c.battery);
        systems->setExternalPowerSwitch(c.externalPower);
        setGeneratorBus(1, c.generatorBus);
        // The layer's generator value follows the bus one volt a frame.
        refreshFrames(40);
        EXPECT_EQ(systems->isPowered(), c.powered);
    }
}

// Thirteen frames at one volt each reach 13 V at most, which is not yet enough, and the fourteenth
// passes it. The two ASSERTs check the ramp itself, so a change of its pace fails there and not as
// a wrong power result.
TEST_F(EcamWarningsTest, AGeneratorCountsOnlyAboveThirteenVolts) {
    // The simulated generator voltage climbs one volt a frame towards 4.17 x the bus.
    setGeneratorBus(0, 28.0);
    refreshFrames(13);
    ASSERT_LE(SimVars::getGeneratorVoltage(0), 13.0);
    EXPECT_EQ(systems->isPowered(), 0);
    refreshFrames(1);
    ASSERT_GT(SimVars::getGeneratorVoltage(0), 13.0);
    EXPECT_EQ(systems->isPowered(), 1);
}

TEST_F(EcamWarningsTest, EngineRunFlagsFollowTheEnginesOfTheHostsCount) {
    struct Case {
        int engineCount;
        double n1[4];
        int running;
        int stopped;
    };
    // An N1 of 1.0 still counts as stopped, and 20 or more as running. With one engine at 20 and
    // the other at 0 neither flag holds, so the two flags are not opposites of each other.
    for (Case c : {Case{2, {0, 0, 0, 0}, 0, 1}, Case{2, {20, 0, 0, 0}, 0, 0}, Case{2, {0, 21, 0, 0}, 0, 0},
                   Case{2, {20, 21, 0, 0}, 1, 0}, Case{2, {1.0, 1.0, 0, 0}, 0, 1},
                   // Engines beyond the count are not looked at.
                   Case{2, {20, 21, 30, 0}, 1, 0}, Case{4, {20, 21, 30, 0}, 0, 0}, Case{4, {20, 21, 30, 25}, 1, 0},
                   // No engines at all: both flags hold.
                   Case{0, {20, 0, 0, 0}, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "count " << c.engineCount << " n1 " << c.n1[0] << "," << c.n1[1] << ","
                                        << c.n1[2] << "," << c.n1[3]);
        tokens().setDouble(token::kEngineCount, c.engineCount);
        // All four values are written whatever the count is, so that a case can put N1 on an
        // engine beyond the count and nothing stays from the case before.
        for (int e = 0; e < 4; ++e) setN1(e, c.n1[e]);
        refresh();
        systems->update();
        EXPECT_EQ(systems->areAllEnginesRunning(), c.running);
        EXPECT_EQ(systems->areAllEnginesStopped(), c.stopped);
    }
}

TEST_F(EcamWarningsTest, TheIrsMemoShowsTheMinutesAndItsLevelFollowsTheEngines) {
    struct Case {
        int minutes;
        bool engineRunning;
        const char* text;
        int level;
    };
    // Seven is the last number shown as it is; from 8 on the text stays at "> 7 MIN". The level is
    // 3 with the engines stopped and 2 once engine 0 turns at 22 percent, whatever the minutes
    // are.
    for (Case c : {Case{1, false, "IRS IN ALIGN 1 MIN", 3}, Case{7, false, "IRS IN ALIGN 7 MIN", 3},
                   Case{8, false, "IRS IN ALIGN > 7 MIN", 3}, Case{11, false, "IRS IN ALIGN > 7 MIN", 3},
                   Case{5, false, "IRS IN ALIGN 5 MIN", 3}, Case{8, true, "IRS IN ALIGN > 7 MIN", 2}, Case{5, true, "IRS IN ALIGN 5 MIN", 2}, Case{10, true, "IRS IN ALIGN > 7 MIN", 2}}) {
        SCOPED_TRACE(c.text);
        setN1(0, c.engineRunning ? 22.0 : 0.0);
        refresh();
        systems->update();
        // Called after update(), so the engine state that the memo's level depends on is already
        // that of this case.
        systems->setIrsAlignMinutes(c.minutes);
        const EcamMessage& memo = (*systems->getMessage(EcamWarnings::kMsgIrsInAlign));
        EXPECT_EQ(std::u16string(memo.text()), toWide(c.text));
        EXPECT_EQ(memo.getLevel(), c.level);
        EXPECT_EQ(memo.isActive(), 1);
    }
}

TEST_F(EcamWarningsTest, RewritingTheIrsMemoKeepsOnlyItsListedMark) {
    systems->setIrsAlignMinutes(9);
    // The display lists it and the pilot clears it; the next minute keeps it listed but not cleared.
    EcamMessage& memo = (*systems->getMessage(EcamWarnings::kMsgIrsInAlign));
    memo.setListed(1);
    memo.setCleared(1);
    systems->setIrsAlignMinutes(6);
    // The message is fetched again after the rewrite, so the checks look at what the engine now
    // holds and not at the earlier reference.
    EXPECT_EQ((*systems->getMessage(EcamWarnings::kMsgIrsInAlign)).isListed(), 1);
    EXPECT_EQ((*systems->getMessage(EcamWarnings::kMsgIrsInAlign)).isCleared(), 0);
    EXPECT_EQ(std::u16string((*systems->getMessage(EcamWarnings::kMsgIrsInAlign)).text()), u"IRS IN ALIGN 6 MIN");
}

TEST_F(EcamWarningsTest, FacEngagementFollowsThePushbuttons) {
    EXPECT_EQ(systems->isFacOn(0), 1) << "a powered aircraft starts with both FACs on";
    EXPECT_EQ(systems->isFacOn(1), 1);
    // The two free functions below find the systems through this slot, so without it they would
    // report no FAC in any case.
    sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, systems.get());
    struct Case {
        int fac1, fac2, engaged;
    };
    // The four rows are the truth table of an OR: one pushbutton is enough, and only both off
    // disengages.
    for (Case c : {Case{1, 1, 1}, Case{1, 0, 1}, Case{0, 1, 1}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "FAC1 " << c.fac1 << " FAC2 " << c.fac2);
        systems->setFac(0, c.fac1);
        systems->setFac(1, c.fac2);
        EXPECT_EQ(systems->isFacEngaged(), c.engaged);
        // The fly-by-wire laws and the FMGC read the same pushbuttons.
        EXPECT_EQ(isAnyFacEngaged(), c.engaged != 0);
        EXPECT_EQ(fmgc_in::isAnyFacEngaged(), c.engaged != 0);
    }
}

TEST_F(EcamWarningsTest, FacIndexesOutsideTheTwoPushbuttonsAreIgnored) {
    systems->setFac(0, 0);
    systems->setFac(1, 0);
    // Both pushbuttons are off by now, so a write that strayed from index 2 or -1 onto a real one
    // would show as an engaged FAC.
    systems->setFac(2, 1);
    systems->setFac(-1, 1);
    EXPECT_EQ(systems->isFacEngaged(), 0);
    EXPECT_EQ(systems->isFacOn(2), 0);
    EXPECT_EQ(systems->isFacOn(-1), 0);
}

TEST_F(EcamWarningsTest, WithoutTheSystemsObjectNoFacIsEngaged) {
    // The systems object still exists here, only the slot is empty. Both functions must take a
    // null slot as no FAC engaged.
    sharedData().setPointer<AircraftSystems>(kSlotAircraftSystems, nullptr);
    EXPECT_FALSE(isAnyFacEngaged());
    EXPECT_FALSE(fmgc_in::isAnyFacEngaged());
}

}  // namespace
