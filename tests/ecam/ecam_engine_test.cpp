// The warning engine's table, its counting and chime, the pilot's CLR, RCL and
// T.O CONFIG, the E/WD lists kept in step, and the engine slots of a twin.
#include <gtest/gtest.h>

#include "platform/crt/trace.h"
#include "systems/aircraft_state.h"
#include "tests/ecam/ecam_fixture.h"

namespace {

using ecam_test::EcamTest;
using W = EcamWarnings;
namespace token = platform::gauge::token;

// Steps the warning engine against the fixture's small display and checks what it lists, counts,
// plays and traces. A test changes a host quantity, a cockpit setter or the phase, frame()
// refreshes and updates, and the result is read from the slots, the counters, the page's lists or
// the mixer's events. Clear and recall are called between frames, and the lists are read after the
// next one. The engine reaches the phase and the display through links that capture the fixture,
// so a test can change them in place. The last tests cover the limits of switches and indexes and
// the zone temperatures.
TEST_F(EcamTest, TheTableHoldsTheTextsAndLevels) {
    struct Case {
        int slot;
        bool isMemo;
        const char* text;
        int level;
    };
    // ENG1 OFF in slot 5 and ENG4 OFF in slot 8 fix the layout of one slot per engine, which other
    // tests rely on when they add an engine index to the first slot of a group.
    for (Case c : {Case{5, false, "ENG1 OFF", 1}, Case{8, false, "ENG4 OFF", 1}, Case{19, false, "!ELEC! GEN 1 OFF", 2},
                   Case{39, false, "ENG4 FUEL PRESS", 2}, Case{52, false, "ENG THRUST LOCKED", 2},
                   Case{75, false, "!F/CTL! SPD BRAKE STILL OUT", 2}, Case{18, true, "NW STRG DISC", 3},
                   Case{11, true, "T.O INHIBIT", 0}, Case{20, true, "LAND ASAP", 1}}) {
        const EcamMessage& m = c.isMemo ? memo(c.slot) : message(c.slot);
        EXPECT_EQ(ecam_test::narrow(m.text()), c.text) << c.slot;
        EXPECT_EQ(m.getLevel(), c.level) << c.text;
    }
    // Slot 75 above still resolves, so 76 is one past the end. The fixture's message() and memo()
    // dereference what these getters return and must be given slots that exist.
    EXPECT_EQ(systems->getMessage(76), nullptr);
    EXPECT_EQ(systems->getMessage(-1), nullptr);
    EXPECT_EQ(systems->getMemo(23), nullptr);
}

// FAC 1 off raises a caution, an engine fire a warning; each counts once when new.
TEST_F(EcamTest, NewAlertsCountAndChimeOnlyPoweredAndOutsideTheInhibitPhases) {
    struct Case {
        int powered;
        int phase;
        int counted;
    };
    // Phases 3, 4, 5, 7 and 8 inhibit the count and the chime; 1 and 6 do not. Phase 6 stands
    // last, so it also shows that counting resumes after inhibited phases.
    for (Case c : {Case{1, 1, 1}, Case{0, 1, 0}, Case{1, 3, 0}, Case{1, 4, 0}, Case{1, 5, 0}, Case{1, 7, 0},
                   Case{1, 8, 0}, Case{1, 6, 1}}) {
        SCOPED_TRACE(testing::Message() << "powered " << c.powered << " phase " << c.phase);
        // Both alerts are taken away before the frame below, so that raising them afterwards is
        // new in every case and not a leftover of the previous one.
        systems->setFac(0, 1);
        setFire(0, false);
        phase = c.phase;
        systems->powered = c.powered;
        systems->resetAlertCounters();
        frame();   // the inhibits of this phase stand from here on
        mixer.advance(2.0);   // the last case's chime has ended
        mixer.clearEvents();
        systems->setFac(0, 0);
        setFire(0, true);
        // Three frames with the alerts standing still give a count of one, which shows that the
        // count follows the onset and not the frames.
        frames(3);
        EXPECT_EQ(systems->getCautionCount(), c.counted);
        EXPECT_EQ(systems->getWarningCount(), c.counted);
        EXPECT_EQ(playsOf("CautionWarn"), c.counted) << "one chime, for the caution only";
        // Listed and shown whatever was counted.
        EXPECT_EQ(warningList(), (std::vector<std::string>{"ENG1 FIRE", "!F/CTL! FAC 1 FAULT"}));
        EXPECT_EQ(systems->hasActiveWarning(), 1);
        EXPECT_EQ(systems->hasActiveCaution(), 1);
    }
}

TEST_F(EcamTest, ClearStopsAtTheFirstMemoLineAndRecallBringsTheAlertsBack) {
    setFire(0, true);
    systems->setFac(0, 0);
    systems->setSeatBeltsSwitch(2);
    frames(2);   // the sign is lit by the first frame, listed by the second
    ASSERT_EQ(warningList(), (std::vector<std::string>{"ENG1 FIRE", "!F/CTL! FAC 1 FAULT", "SEAT BELTS"}));
    // Clearing works down the list from the top: the fire and the FAC fault go, and the SEAT BELTS
    // line ends it. The messages stay active and are merely marked, which is what lets the recall
    // list them again.
    systems->clearEcamAlerts();
    frame();
    EXPECT_EQ(warningList(), std::vector<std::string>{"SEAT BELTS"});
    EXPECT_EQ(message(W::kMsgEngineFire).isActive(), 1) << "cleared, not gone";
    EXPECT_EQ(message(W::kMsgSeatBelts).isCleared(), 0);

    systems->recallEcamAlerts();
    frame();
    EXPECT_EQ(warningList(), (std::vector<std::string>{"ENG1 FIRE", "!F/CTL! FAC 1 FAULT", "SEAT BELTS"}));
    systems->recallEcamAlerts();
    frame();
    EXPECT_EQ(warningList().size(), 3u) << "a recall with nothing cleared changes nothing";
}

TEST_F(EcamTest, AClearedCautionThatReturnsIsListedAgain) {
    systems->setFac(1, 0);
    frame();
    systems->clearEcamAlerts();
    frame();
    ASSERT_TRUE(warningList().empty());
    systems->setFac(1, 1);
    frame();
    // The FAC slots follow one another, with FAC 1 at offset 5 and FAC 2 at offset 6. When the
    // fault goes away the cleared mark goes too; if it stayed, the fault returning below would be
    // active but missing from the list.
    EXPECT_EQ(message(W::kMsgFlightControlFault + 6).isCleared(), 0) << "its mark went with it";
    systems->setFac(1, 0);
    frame();
    EXPECT_EQ(warningList(), std::vector<std::string>{"!F/CTL! FAC 2 FAULT"});
    // The fault was new twice, and clearing it in between did not take back the first count.
    EXPECT_EQ(systems->getCautionCount(), 2);
}

TEST_F(EcamTest, TheMemoListStandsByLevelThenByActivation) {
    setAirborne();
    tokens().setDouble(token::kStrobeLights, 0.0);
    frame();   // STROBE LT OFF first
    tokens().setDouble(token::kLandingLights, 1.0);
    setFire(0, true);   // LAND ASAP
    phase = 3;
    frames(2);   // T.O INHIBIT from the phase
    // The level decides first: T.O INHIBIT has level 0 and LAND ASAP level 1, so both stand ahead
    // of STROBE LT OFF although that came a frame earlier. STROBE LT OFF precedes LDG LT because
    // it was activated before it.
    EXPECT_EQ(memoList(), (std::vector<std::string>{"T.O INHIBIT", "LAND ASAP", "STROBE LT OFF", "LDG LT"}));
    tokens().setDouble(token::kLandingLights, 0.0);
    phase = 1;
    frame();
    EXPECT_EQ(memoList(), (std::vector<std::string>{"LAND ASAP", "STROBE LT OFF"}));
}

TEST_F(EcamTest, ATwinNeverRaisesTheSlotsOfEngines3And4) {
    tokens().setDouble(token::kEngineCount, 2.0);
    setAirborne();
    // The host reports fire and generators off for four engines while the count says two, so the
    // silence of the last two slots in each group comes from the engine count alone. Engine 2
    // stands still and supplies the ENG OFF and oil pressure messages checked at the end.
    for (int e = 0; e < 4; ++e) {
        setN1(e, e == 0 ? 30.0 : 0.0);   // engine 1 turns with its generator off
        setFire(e, true);
        tokens().setDouble(token::engine(token::kEngineGeneratorSwitch, e), 0.0);
    }
    frames(2);
    for (int first : {W::kMsgEngineOff, W::kMsgEngineFire, W::kMsgGeneratorOff, W::kMsgOilPressure, W::kMsgFuelPressure}) {
        EXPECT_EQ(message(first + 2).isActive(), 0) << ecam_test::narrow(message(first + 2).text());
        EXPECT_EQ(message(first + 3).isActive(), 0) << ecam_test::narrow(message(first + 3).text());
    }
    EXPECT_EQ(message(W::kMsgEngineFire).isActive(), 1);
    EXPECT_EQ(message(W::kMsgEngineFire + 1).isActive(), 1);
    EXPECT_EQ(message(W::kMsgEngineOff + 1).isActive(), 1);
    EXPECT_EQ(message(W::kMsgGeneratorOff).isActive(), 1);
    EXPECT_EQ(message(W::kMsgOilPressure + 1).isActive(), 1);
}

TEST_F(EcamTest, TakeoffConfigOnTheGroundStartsTheTestAndShowsTheMemo) {
    int noted = 0, driftCleared = 0;
    // These links capture local counters by reference; the fixture's TearDown() replaces the
    // links, so they do not outlast the test by long.
    ecamLinks().noteTakeoffConfigTested = [&] { ++noted; };
    ecamLinks().clearIrsDrift = [&] { ++driftCleared; };
    systems->setTakeoffConfigButton(1);
    EXPECT_EQ(systems->getTakeoffConfigButton(), 1);
    EXPECT_EQ(systems->isTakeoffConfigTestActive(), 1);
    EXPECT_EQ(systems->isTakeoffMemoShown(), 1);
    EXPECT_EQ(noted, 1);
    EXPECT_EQ(driftCleared, 0) << "only take-off thrust resets the IRS drift";
    // The test looks at the flaps: none extended is not a take-off configuration.
    frame();
    EXPECT_EQ(message(W::kMsgFlapsNotTakeoff).isActive(), 1);
    systems->endTakeoffConfigTest();
    frame();
    EXPECT_EQ(message(W::kMsgFlapsNotTakeoff).isActive(), 0);
    // Started by the thrust levers it resets the IRS drift, and ends once they are back at idle.
    systems->startTakeoffConfigTest(1);
    EXPECT_EQ(driftCleared, 1);
    EXPECT_EQ(systems->isTakeoffConfigTestActive(), 1);
    // No lever is advanced in this test, so the first frame already finds them at idle and ends
    // the test that was started as if by thrust.
    frame();
    EXPECT_EQ(systems->isTakeoffConfigTestActive(), 0);
}

TEST_F(EcamTest, TakeoffConfigAirborneOnlyStoresTheButton) {
    int noted = 0;
    ecamLinks().noteTakeoffConfigTested = [&] { ++noted; };
    setAirborne();
    // The refresh carries the airborne state over from the host before the button is pressed; no
    // update is needed, as the setter decides at once.
    refreshAfter(0.1);
    systems->setTakeoffConfigButton(1);
    EXPECT_EQ(systems->getTakeoffConfigButton(), 1);
    EXPECT_EQ(systems->isTakeoffConfigTestActive(), 0);
    EXPECT_EQ(systems->isTakeoffMemoShown(), 0);
    EXPECT_EQ(noted, 0);
    systems->startTakeoffConfigTest(1);
    EXPECT_EQ(systems->isTakeoffConfigTestActive(), 0);
}

TEST_F(EcamTest, TrafficIsCalledAirborneAtMostEvery30Seconds) {
    systems->announceTraffic();
    EXPECT_EQ(playsOf("Traffic"), 0) << "on the ground";
    setAirborne();
    refreshAfter(0.1);
    systems->announceTraffic();
    // The refused call at 29 s must not restart the wait. The next one comes 1.5 s later, 30.5 s
    // after the first, and is heard; counted from the refused call it would be far too early. The
    // call on the ground starts no wait either.
    refreshAfter(29.0);
    systems->announceTraffic();
    EXPECT_EQ(playsOf("Traffic"), 1);
    refreshAfter(1.5);
    mixer.advance(2.0);   // the first call has ended
    systems->announceTraffic();
    EXPECT_EQ(playsOf("Traffic"), 2);
}

TEST_F(EcamTest, WithoutTheDisplayTheMessagesStillSwitchAndCount) {
    // Clearing marks messages through the display's list, so without a display there is nothing to
    // mark: the fault stays uncleared, while activation and counting go on.
    ecamLinks().engineWarningDisplay = nullptr;
    systems->setFac(0, 0);
    frame();
    systems->clearEcamAlerts();
    EXPECT_EQ(message(W::kMsgFlightControlFault + 5).isActive(), 1);
    EXPECT_EQ(message(W::kMsgFlightControlFault + 5).isCleared(), 0);
    EXPECT_EQ(systems->getCautionCount(), 1);
    EXPECT_TRUE(warningList().empty());
}

}  // namespace

namespace {

// The trace of the memos as they come and go, written while tracing is on.
TEST_F(EcamTest, MemosAndTheTakeoffAndLandingMemosAreTraced) {
    std::vector<std::string> lines;
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) {
        // "[ECAM] <time> s <what>": the time varies, the rest is the trace.
        if (line.rfind("[ECAM] ", 0) == 0) lines.push_back(line.substr(line.find(" s ") + 3));
    });
    // What the first frame writes about the aircraft's initial state is thrown away, so the
    // comparison starts from a settled engine.
    frame();
    lines.clear();
    phase = 3;
    frame();
    phase = 1;
    frame();
    setN1(0, 20.0);
    frame();
    // The button shows the memo at once, without the 120-second wait after the engine start just
    // before; stopping that engine again hides it.
    systems->setTakeoffConfigButton(1);
    frame();
    setN1(0, 0.0);
    frame();
    // The sink writes into a local vector, so it has to be removed before the test returns.
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(0);
    EXPECT_EQ(lines, (std::vector<std::string>{"memo T.O INHIBIT on", "memo T.O INHIBIT off", "T.O memo shown",
                                               "T.O memo hidden"}));
}

}  // namespace

namespace {

// Positions from named variables or hardware stay on the switch; indexes outside an array read 0 and store nothing.
TEST_F(EcamTest, SwitchPositionsAreClampedAndForeignIndexesIgnored) {
    struct Case {
        const char* what;
        void (EcamWarnings::*set)(int);
        int (EcamWarnings::*get)() const;
        int given, kept;
    };
    // A value beyond either end stops at the nearest position, for example 9 becomes 2 and -4
    // becomes 0. The ADIRS system case is within its range and shows that a valid position passes
    // unchanged.
    for (Case c : {Case{"strobe", &W::setStrobeSwitch, &W::getStrobeSwitch, 7, 2},
                   Case{"seat belts", &W::setSeatBeltsSwitch, &W::getSeatBeltsSwitch, -1, 0},
                   Case{"no smoking", &W::setNoSmokingSwitch, &W::getNoSmokingSwitch, 3, 2},
                   Case{"pack flow", &W::setPackFlowSelector, &W::getPackFlowSelector, 9, 2},
                   Case{"cross bleed", &W::setCrossBleedSelector, &W::getCrossBleedSelector, -4, 0},
                   Case{"ADIRS display", &W::setAdirsDisplaySelector, &W::getAdirsDisplaySelector, 12, 5},
                   Case{"ADIRS system", &W::setAdirsSystemSelector, &W::getAdirsSystemSelector, 1, 1},
                   Case{"cockpit temperature", &W::setCockpitTempSelector, &W::getCockpitTempSelector, 40, 6}}) {
        (systems.get()->*c.set)(c.given);
        EXPECT_EQ((systems.get()->*c.get)(), c.kept) << c.what;
    }
    for (int index : {-1, 4, 1000}) {
        systems->setPackSwitch(index, 0);
        systems->setEngineBleedSwitch(index, 0);
        systems->setHydPumpSwitch(index, 0);
        systems->setSec(index, 0);
        EXPECT_EQ(systems->getPackSwitch(index), 0);
        EXPECT_EQ(systems->getEngineBleedSwitch(index), 0);
        EXPECT_EQ(systems->getHydPumpSwitch(index), 0);
        EXPECT_EQ(systems->isSecOn(index), 0);
        EXPECT_EQ(systems->isBatteryHealthy(index), 0);
        EXPECT_EQ(systems->getBatteryVoltage(index), 0.0f);
    }
    // The setters above were given 0, which is also what a foreign index reads, so those reads
    // alone cannot tell whether something was stored. The real entries still being 1 shows that no
    // neighbour was overwritten.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(systems->getPackSwitch(i), 1);
        EXPECT_EQ(systems->getEngineBleedSwitch(i), 1);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(systems->isSecOn(i), 1);
}

// The zone selectors set their targets, 18 + 2 x position degrees: the zone then moves toward it.
TEST_F(EcamTest, ATemperatureSelectorSetsItsZonesTarget) {
    std::unique_ptr<AircraftState> state(createAircraftState());
    sharedData().setPointer<AircraftState>(kSlotAircraftState, state.get());
    tokens().setDouble(token::kAmbientTemperature, 24.0);
    systems->setCockpitTempSelector(6);   // 30 degrees
    systems->setFwdCabinTempSelector(0);  // 18 degrees
    systems->setAftCabinTempSelector(3);  // 24 degrees, where the zones start
    // Only the temperature model is updated here, not the warning engine. Fifty steps are enough
    // to show the direction of each zone, so the checks ask for movement and not for the target
    // being reached.
    for (int i = 0; i < 50; ++i) {
        refreshFrames(1);
        state->update();
    }
    EXPECT_GT(state->getCockpitTemperature(), 24.1f);
    EXPECT_LT(state->getFwdCabinTemperature(), 23.9f);
    EXPECT_NEAR(state->getAftCabinTemperature(), 24.0f, 0.2f);
    // Taken out of the shared block before the unique_ptr destroys the state at the end of the
    // test.
    sharedData().setPointer<AircraftState>(kSlotAircraftState, nullptr);
}

}  // namespace
