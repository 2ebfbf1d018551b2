// The PC keyboard as the pilot uses it: keys pressed on the host's keyboard,
// read by the module once per step, typed into the MCDU and firing the key
// commands.
#include "frame/base/pc_keyboard.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/base/shared_data.h"
#include "frame/wiring/command_targets.h"
#include "host/scenario_input.h"
#include "panels/fcu_panel.h"
#include "systems/autoflight_logic.h"
#include "tests/frame/wiring/command_recorder.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace {

// Stands in for the MCDU display: notes what reached it.
class RecordingMcdu : public McduKeyInput {
public:
    // One string holds characters and tagged keys in arrival order, so a single comparison checks
    // both what reached the MCDU and in which sequence.
    std::string log;
    // The cast keeps only the low part of the character, which is enough for the plain ASCII these
    // tests type.
    void typeCharacter(char16_t c) override { log += static_cast<char>(c); }
    // The stamp is part of the text, so an expected "<CLR1>" also pins the stamp to 1.
    void pressClr(int stamp) override { log += "<CLR" + std::to_string(stamp) + ">"; }
    void releaseClr() override { log += "<clr-up>"; }
    void dispatchLineSelectKey(int key) override { log += "<LSK" + std::to_string(key) + ">"; }
};

// A key pressed here changes only the host's keyboard; the module learns of it when the next frame
// reads the buffered events. Tests therefore press, run a frame and then look at the log.
class KeyboardTest : public SpineTest {
protected:
    // The module was given the address of the fixture's own mcdu, so that pointer is taken back
    // before the base fixture shuts down and the member is destroyed.
    void TearDown() override {
        setMcduKeyInput(nullptr);
        SpineTest::TearDown();
    }
    // As the key table below shows, modifier is 0 for none, 1 for Shift, 2 for Ctrl and 3 for
    // both; locker is 0 for none, then ScrollLock, CapsLock and NumLock. Language 1033 is US
    // English and 1036 French. The closing frame lets the module step once with these settings
    // before a test presses anything.
    void startWith(int modifier, int locker, std::int32_t language = 1033) {
        host::HostOptions options;
        options.keyboardLanguage = language;
        start({"System", "Flight Control Unit"}, options);
        setKeyModifier(modifier);
        setKeyLocker(locker);
        setMcduKeyInput(&mcdu);
        sim->runFrame();
    }
    host::KeyName key(const std::string& name) {
        host::KeyName k;
        // A misspelt name fails the test and is printed, but the function still returns k, because
        // the fatal ASSERT form cannot be used in a function that returns a value.
        EXPECT_TRUE(host::findKey(name, &k)) << name;
        return k;
    }
    void press(const std::string& name) { host::pressKey(*sim, key(name)); }
    void release(const std::string& name) { host::releaseKey(*sim, key(name)); }
    // Both events land before the next frame, so a tap takes two places in the keyboard buffer and
    // is over by the time the module reads it.
    void tap(const std::string& name) {
        press(name);
        release(name);
    }
    // The commands among the calls: what the named-variable bridge sets on every step is left out.
    static std::vector<std::string> commands(const CommandRecorder& recorder, const std::set<std::string>& everyStep) {
        std::vector<std::string> out;
        for (const auto& call : recorder.calls) {
            // Filtering goes by text, not by position: a command whose text equals one of the
            // steady calls would be dropped too.
            if (!everyStep.count(call)) out.push_back(call);
        }
        return out;
    }
    // Needs a frame without key activity, since whatever is recorded here is later ignored.
    // Clearing afterwards leaves the recorder empty for the keys under test.
    std::set<std::string> everyStep(CommandRecorder& recorder) {
        sim->runFrame();
        std::set<std::string> calls(recorder.calls.begin(), recorder.calls.end());
        recorder.clear();
        return calls;
    }
    RecordingMcdu mcdu;
};

// (modifier setting, lock key setting, typing mode, layout, held keys, key) to
// what the MCDU gets and the command that runs.
TEST_F(KeyboardTest, TheKeyTable) {
    // The first six fields set up the keyboard and the last two are what is expected: the MCDU
    // log, and the recorded calls once the steady ones are removed.
    struct Case {
        int modifier, locker;
        bool typingOn;
        std::int32_t language;
        std::vector<std::string> held;
        std::string key;
        std::string typed;
        std::vector<std::string> commands;
    };
    const Case cases[] = {
        // No modifier configured: typing only while none is held.
        {0, 0, false, 1033, {}, "A", "A", {}},
        {0, 0, false, 1033, {"Shift"}, "A", "", {}},
        {0, 0, false, 1033, {}, "5", "5", {}},
        {0, 0, false, 1033, {}, "0", "0", {}},
        {0, 0, false, 1033, {}, "KP7", "7", {}},
        {0, 0, false, 1033, {}, "KP0", "0", {}},
        {0, 0, false, 1033, {}, "Space", " ", {}},
        {0, 0, false, 1033, {}, "Period", ".", {}},
        {0, 0, false, 1033, {}, "KPDecimal", ".", {}},
        {0, 0, false, 1033, {}, "Slash", "/", {}},
        {0, 0, false, 1033, {}, "KPDivide", "/", {}},
        {0, 0, false, 1033, {}, "Minus", "-", {}},
        {0, 0, false, 1033, {}, "KPMinus", "-", {}},
        {0, 0, false, 1033, {}, "KPPlus", "+", {}},
        {0, 0, false, 1033, {}, "Backspace", "<CLR1><clr-up>", {}},
        {0, 0, false, 1033, {}, "Semicolon", "", {}},
        {0, 0, false, 1033, {}, "F1", "<LSK0>", {}},
        {0, 0, false, 1033, {}, "F10", "<LSK9>", {}},
        {0, 0, false, 1033, {}, "F11", "<LSK10>", {}},
        {0, 0, false, 1033, {}, "F12", "<LSK11>", {}},
        // Ctrl configured: typing only with Ctrl held; a key bound to a command does both.
        {2, 0, false, 1033, {}, "I", "", {}},
        {2, 0, false, 1033, {"Ctrl"}, "I", "I", {"pressMcduKey 0"}},
        {2, 0, false, 1033, {"RCtrl"}, "F3", "<LSK2>", {}},
        // Shift and Ctrl together are Shift+Ctrl alone.
        {1, 0, false, 1033, {"Shift", "Ctrl"}, "B", "", {"toggleBaroUnit"}},
        {3, 0, false, 1033, {"Shift", "Ctrl"}, "B", "B", {"toggleBaroUnit"}},
        {2, 0, false, 1033, {"Ctrl", "Shift"}, "T", "", {"setTakeoffConfigButton 1"}},
        // A French layout: letters by the AZERTY table, digits and keypad alike.
        {0, 0, false, 1036, {}, "A", "Q", {}},
        {0, 0, false, 1036, {}, "Q", "A", {}},
        {0, 0, false, 1036, {}, "W", "Z", {}},
        {0, 0, false, 1036, {}, "Z", "W", {}},
        {0, 0, false, 1036, {}, "Semicolon", "M", {}},
        {0, 0, false, 1036, {}, "M", "", {}},
        {0, 0, false, 1036, {}, "Comma", ".", {}},
        {0, 0, false, 1036, {}, "Period", "/", {}},
        {0, 0, false, 1036, {}, "7", "7", {}},
        {0, 0, false, 1036, {}, "KP3", "3", {}},
        // A lock key configured: nothing is typed until its typing mode is on.
        {0, 1, false, 1033, {}, "A", "", {}},
        {0, 1, true, 1033, {}, "A", "A", {}},
        {0, 2, true, 1033, {}, "F5", "<LSK4>", {}},
        {2, 3, true, 1033, {}, "A", "", {}},
        // Bindings go by the key's place, whatever letter the layout prints on it.
        {2, 3, true, 1036, {"Ctrl"}, "A", "Q", {"pressMcduKey 4"}},
    };
    // There is no entry for locker 0, so a row with typingOn must name a lock key or at() throws.
    const std::map<int, std::string> lockKeys = {{1, "ScrollLock"}, {2, "CapsLock"}, {3, "NumLock"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("modifier " + std::to_string(c.modifier) + " locker " + std::to_string(c.locker) + " layout " +
                     std::to_string(c.language) + " key " + c.key);
        // A new simulation per row keeps the typing mode and the held keys of one row out of the
        // next.
        startWith(c.modifier, c.locker, c.language);
        if (c.typingOn) {
            tap(lockKeys.at(c.locker));
            sim->runFrames(3);   // the switch, then the device taken again
        }
        // Created after the lock key has been handled, so that switching to typing mode cannot
        // show up among the row's commands.
        CommandRecorder recorder;
        const auto steady = everyStep(recorder);
        // Held keys go into the buffer ahead of the tapped one, so the modifier already counts as
        // down when the key is read.
        for (const auto& h : c.held) press(h);
        tap(c.key);
        sim->runFrame();
        // Released only after the frame above has read the tap; the second frame then takes in the
        // releases, so a command wrongly run by a release would be recorded as well.
        for (const auto& h : c.held) release(h);
        sim->runFrame();
        EXPECT_EQ(mcdu.log, c.typed);
        EXPECT_EQ(commands(recorder, steady), c.commands);
        // The log belongs to the fixture and outlives the row's simulation, so it has to be
        // emptied by hand.
        mcdu.log.clear();
        sim.reset();
    }
}

TEST_F(KeyboardTest, TheLockKeyTakesTheKeyboardAndTypesNothing) {
    startWith(0, 1);
    CommandRecorder recorder;
    const auto steady = everyStep(recorder);
    press("ScrollLock");
    // A is pressed in the same step as the lock key and after it, yet is not typed: the new mode
    // applies from a later step.
    press("A");
    sim->runFrame();
    EXPECT_EQ(mcdu.log, "") << "the lock key's step only switches the mode";
    EXPECT_TRUE(commands(recorder, steady).empty());
    release("ScrollLock");
    release("A");
    sim->runFrames(2);
    EXPECT_TRUE(sim->keyboard().exclusive()) << "typing mode holds the keyboard";

    // Keys pressed before the keyboard was taken may already be in the host's list, so the test
    // compares its length before and after rather than expecting it to be empty.
    const std::size_t hostKeys = sim->keyboard().hostKeys().size();
    tap("B");
    sim->runFrame();
    EXPECT_EQ(mcdu.log, "B");
    EXPECT_EQ(sim->keyboard().hostKeys().size(), hostKeys) << "the host does not see the typed keys";
    EXPECT_TRUE(sim->keyboard().isToggled(host::HostKeyboard::kVirtualScrollLock)) << "the light shows typing";

    tap("ScrollLock");
    sim->runFrames(3);
    EXPECT_FALSE(sim->keyboard().exclusive());
    tap("C");
    sim->runFrame();
    EXPECT_EQ(mcdu.log, "B") << "typing is off again";
    // 46 is the scan code of C, the key just tapped.
    EXPECT_EQ(sim->keyboard().hostKeys().back(), 46u) << "and the host sees the key";
}

TEST_F(KeyboardTest, TheLockLightIsMadeToShowTheTypingMode) {
    startWith(0, 2);
    // The light is switched on behind the module's back while typing is off. One frame has to
    // notice the mismatch and send a single synthetic stroke to turn it off; a second stroke would
    // light it again, which is why the count is checked once more after three frames.
    sim->keyboard().setToggled(host::HostKeyboard::kVirtualCapsLock, true);
    sim->runFrame();
    EXPECT_FALSE(sim->keyboard().isToggled(host::HostKeyboard::kVirtualCapsLock));
    EXPECT_EQ(sim->keyboard().syntheticStrokes(), 1);
    sim->runFrames(3);
    EXPECT_EQ(sim->keyboard().syntheticStrokes(), 1) << "once in step, nothing more is sent";
}

TEST_F(KeyboardTest, KeysOfOneStepAllReachTheMcduInOrder) {
    startWith(0, 0);
    tap("K");
    tap("L");
    tap("Backspace");
    tap("1");   // eight events: the whole buffer
    sim->runFrame();
    // Releases of K, L and 1 leave no trace, whereas the release of Backspace is passed on, which
    // puts <clr-up> between the CLR and the 1.
    EXPECT_EQ(mcdu.log, "KL<CLR1><clr-up>1");
}

TEST_F(KeyboardTest, WithoutAnMcduKeysStillRunTheirCommands) {
    startWith(2, 0);
    setMcduKeyInput(nullptr);
    CommandRecorder recorder;
    const auto steady = everyStep(recorder);
    press("Ctrl");
    tap("I");
    tap("F1");
    sim->runFrame();
    EXPECT_EQ(mcdu.log, "");
    EXPECT_EQ(commands(recorder, steady), std::vector<std::string>{"pressMcduKey 0"});
    EXPECT_EQ(isShiftKeyDown(), 0);
    press("Shift");
    sim->runFrame();
    EXPECT_EQ(isShiftKeyDown(), 0) << "with Ctrl it counts as Shift+Ctrl";
    // The left Shift is still held from before, so with Ctrl gone both Shift keys are down and
    // Shift counts on its own.
    release("Ctrl");
    press("RShift");
    sim->runFrame();
    EXPECT_EQ(isShiftKeyDown(), 1);
}

TEST_F(KeyboardTest, AHeldShiftKeyTurnsTheFcuKnobsInLargeSteps) {
    startWith(1, 0);   // Shift is the typing modifier: that alone makes no step large
    auto* autoflight = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    ASSERT_NE(autoflight, nullptr);
    // Heights are checked relative to this start value: a plain turn adds 100, a turn with Shift
    // held adds 1000 for 1100 in total, and a plain turn back takes 100 off, leaving 1000.
    const int start = autoflight->getSelectedAltitude();
    fcu_panel::turnKnob(fcu_panel::Knob::Altitude, 1, kMouseLeftClick);
    EXPECT_EQ(autoflight->getSelectedAltitude(), start + 100);
    press("Shift");
    // The knob goes by the Shift state read in the last step, so a press or release needs a frame
    // before the next turn.
    sim->runFrame();
    fcu_panel::turnKnob(fcu_panel::Knob::Altitude, 1, kMouseLeftClick);
    EXPECT_EQ(autoflight->getSelectedAltitude(), start + 1100);
    release("Shift");
    sim->runFrame();
    fcu_panel::turnKnob(fcu_panel::Knob::Altitude, -1, kMouseLeftClick);
    EXPECT_EQ(autoflight->getSelectedAltitude(), start + 1000);
}

TEST_F(KeyboardTest, LostInputIsAcquiredAgain) {
    startWith(0, 0);
    sim->keyboard().loseInput();
    // This frame is spent getting the device back; D is tapped only afterwards, to show that
    // events arrive again.
    sim->runFrame();
    EXPECT_TRUE(sim->keyboard().acquired());
    tap("D");
    sim->runFrame();
    EXPECT_EQ(mcdu.log, "D");
}

TEST_F(KeyboardTest, AFullBufferKeepsTheFirstEightEvents) {
    startWith(0, 0);
    // A to D use two events each and fill the eight places. Both events of E come too late and are
    // dropped, while the earlier ones stay.
    for (const char* k : {"A", "B", "C", "D", "E"}) tap(k);   // ten events
    sim->runFrame();
    EXPECT_EQ(mcdu.log, "ABCD");
}

// A plain TEST without the fixture, so no host is running. Initialising reports false, and polling
// and releasing afterwards must simply return.
TEST(KeyboardWithoutHost, NoDeviceMeansNoKeyboard) {
    EXPECT_FALSE(initKeyboard());
    pollKeyboard();
    releaseKeyboard();
}

}  // namespace
