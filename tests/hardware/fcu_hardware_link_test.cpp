// The hardware FCU link against a token-speaking peer on a pseudo-terminal,
// with a fake cockpit and a fake simulation clock: power-up and the ready
// delay, the pushes in their order and formats, the tokens read back into
// commands on the panel thread, and the stop.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <string>
#include <vector>

#include "hardware/fcu_hardware_link.h"
#include "hardware/fcu_token.h"
#include "platform/crt/trace.h"
#include "tests/hardware/fcu_pty_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using Command = veltra_test::FakeFcuCockpit::Command;
using Hold = veltra_test::FakeFcuCockpit::Hold;

class FcuHardwareLinkTest : public veltra_test::FcuPtyTest {
protected:
    // Takes the link to the edge of ready: the update at 100.0 s sees the power and sends "Q001",
    // then the clock jumps to 102.5 s, past the two-second delay. The next update() makes the
    // first full push and starts the reader, so tests call update() once more and drop those
    // tokens with received().
    void powerUpAndWait() {
        cockpit.state.avionicsPowered = true;
        link.update();
        cockpit.time += 2.5;
    }
    // Sends tokens from the peer and waits until the reader has queued them all.
    void fromPeer(const Strings& tokens) {
        // The count before sending is the base, as earlier tokens may still be queued. Nothing may
        // call update() meanwhile: it empties the queue and the wait would then run out.
        const std::size_t before = link.queuedTokens();
        for (const std::string& t : tokens) ASSERT_TRUE(peer.send(t));
        ASSERT_TRUE(waitFor([&] { return link.queuedTokens() >= before + tokens.size(); }));
    }
    // Constructed before SetUp maps the port and installs the fake cockpit, so the link has to
    // look both up when it is used. As a member of the derived class it is destroyed before the
    // peer at the other end of the line.
    FcuHardwareLink link{kPort};
};

// Walks one power cycle: silence without power, "Q001" alone, the delay, the full push, a push of
// changes only, and "K999" when the power goes. Each received() clears the peer, so every
// expectation covers just the update before it.
TEST_F(FcuHardwareLinkTest, PowerUpSendsQ001AloneForTwoSecondsThenEverythingInOrder) {
    FcuCockpitState& s = cockpit.state;
    s.autopilotState = 1;
    s.autothrustState = 1;
    s.flightDirector = true;
    s.panelLighting = true;
    s.autopilotSpeed = 250;
    s.autopilotHeading = 90.7;
    s.selectedAltitude = 35000;
    s.verticalMode = 3;
    s.selectedVerticalSpeed = 700;
    link.update();
    EXPECT_EQ(received(), Strings{}) << "no power, nothing";

    s.avionicsPowered = true;
    link.update();
    EXPECT_EQ(received(), Strings{"Q001"});
    EXPECT_FALSE(link.isReady());
    // The power came at 100.0 s. At 102.0 s exactly two seconds have passed and the link still
    // waits, so the delay must be exceeded and not just reached.
    for (double t : {101.0, 102.0}) {
        cockpit.time = t;
        link.update();
        EXPECT_EQ(received(), Strings{}) << "at +" << t - 100.0 << " s";
        EXPECT_FALSE(link.hasReaderThread());
    }
    cockpit.time = 102.01;
    EXPECT_TRUE(link.isReady());
    link.update();
    // Eight lamp tokens come first, then the windows from "X1102" to "V05+0700", and "L0198" last.
    // The numbers are padded to a fixed width, and the heading 90.7 is cut to 090, not rounded to
    // 091.
    EXPECT_EQ(received(), (Strings{"L0132", "L1133", "L0119", "L1160", "L1128", "L1129", "L0137", "L0117",
                                   "X1102", "L1183", "V02250", "X1103", "L1127", "L0161", "V03090", "V0435000",
                                   "X1105", "V05+0700", "L0198"}));
    EXPECT_TRUE(link.hasReaderThread());
    link.update();
    EXPECT_EQ(received(), Strings{}) << "nothing marked, nothing changed";

    // Two changes in one update show the order among the pushes. The flight director's own pair
    // "L1137", "L1117" goes first, the eight lamp tokens follow with that pair now in its off
    // form, and "L0126" for the altitude dot closes.
    s.altitudeDot = true;
    s.flightDirector = false;
    link.update();
    EXPECT_EQ(received(), (Strings{"L1137", "L1117", "L0132", "L1133", "L0119", "L1160", "L1128", "L1129", "L1137",
                                   "L1117", "L0126"}))
        << "the flight director off runs the lamp push once more; then the altitude dot";

    s.avionicsPowered = false;
    link.update();
    EXPECT_EQ(received(), Strings{"K999"});
    EXPECT_FALSE(link.isReady());
    // Marks set by hand would force a push on a powered link, so the silence after them shows that
    // power is checked before the marks.
    link.markDirty(kFcuLampsDirty | kFcuWindowsDirty);
    link.update();
    EXPECT_EQ(received(), Strings{}) << "no pushes without power";
    EXPECT_TRUE(link.hasReaderThread()) << "the reader keeps running through a power cycle";
}

// Gives the window push one state at a time. A window with a value gets an "X11.." token and later
// its "V.." token; a dashed one gets "X10.." and no value at all.
TEST_F(FcuHardwareLinkTest, WindowsFollowTheModes) {
    struct Case {
        const char* name;
        FcuCockpitState state;
        Strings tokens;
    };
    FcuCockpitState managed;
    managed.managedSpeed = true;
    managed.managedHeading = true;
    managed.trackFpa = true;
    managed.selectedAltitude = 5000;
    managed.vsWindowDashed = true;
    // The Mach number 0.775 goes out in rounded hundredths as 078, track 7 as 007, altitude 100 as
    // 00100, and the flight path angle -2.5 in thousandths as -2500.
    FcuCockpitState mach;
    mach.machDisplay = true;
    mach.autopilotMach = 0.775;
    mach.trackFpa = true;
    mach.selectedTrack = 7;
    mach.selectedAltitude = 100;
    mach.verticalMode = 2;
    mach.fpaMode = true;
    mach.selectedFpa = -2.5f;
    // Differs from the Mach case only in autoland and the angle, so the one change expected is at
    // the end: "X1005" replaces "X1105" and its value.
    FcuCockpitState autoland = mach;
    autoland.autolandEngaged = true;
    autoland.selectedFpa = -0.7f;
    const Case cases[] = {
        {"managed speed and heading, V/S dashed", managed,
         {"X1002", "L0183", "L1155", "X1003", "L0127", "L1161", "V0405000", "X1005"}},
        {"Mach, track and FPA", mach,
         {"X1102", "L1183", "V02078", "X1103", "L1127", "L1161", "V03007", "V0400100", "X1105", "V05-2500"}},
        {"autoland dashes the V/S window", autoland,
         {"X1102", "L1183", "V02078", "X1103", "L1127", "L1161", "V03007", "V0400100", "X1005"}},
    };
    // The first full push, lamps included, is used up here so that the cases below see window
    // tokens only.
    powerUpAndWait();
    link.update();
    received();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cockpit.state = c.state;
        // The case states never set the power, and assigning one overwrites the whole cockpit.
        // Without this line the update would see the avionics go off and answer "K999" instead of
        // the windows.
        cockpit.state.avionicsPowered = true;
        // Marking the windows makes the link send the complete set, including those whose value is
        // the same as in the case before.
        link.markDirty(kFcuWindowsDirty);
        link.update();
        EXPECT_EQ(received(), c.tokens);
    }
}

// Calls the writers directly, with no power and no update() before them, so the tokens show the
// spelling alone.
TEST_F(FcuHardwareLinkTest, WritersSpellTheirTokens) {
    struct Case {
        std::function<bool(FcuHardwareLink&)> write;
        Strings tokens;
    };
    // Vertical speed is a sign and four digits, and an angle is the same in thousandths: 0.1234
    // gives +0123. The float -0.7f lies slightly off 0.7 and must still give 0700, not 0699. In
    // the lamp rows the digit after L carries side and state: 0 left on, 1 left off, 2 right on, 3
    // right off. Writers joined by && run in turn only while each returns true.
    const Case cases[] = {
        {[](auto& l) { return l.sendVerticalSpeedWindow(700); }, {"V05+0700"}},
        {[](auto& l) { return l.sendVerticalSpeedWindow(-1200); }, {"V05-1200"}},
        {[](auto& l) { return l.sendFlightPathAngleWindow(-2.5f); }, {"V05-2500"}},
        {[](auto& l) { return l.sendFlightPathAngleWindow(-0.7f); }, {"V05-0700"}},
        {[](auto& l) { return l.sendFlightPathAngleWindow(0.1234f); }, {"V05+0123"}},
        {[](auto& l) { return l.sendAltitudeWindow(700); }, {"V0400700"}},
        {[](auto& l) { return l.sendLeftBaroHpa(1013.25); }, {"V111013"}},
        {[](auto& l) { return l.sendRightBaroInHg(29.92); }, {"V1329.92"}},
        {[](auto& l) { return l.sendLeftBaroStd(); }, {"V11STD", "L4001"}},
        {[](auto& l) { return l.sendRightBaroStd(); }, {"V13STD", "L4002"}},
        {[](auto& l) { return l.sendLeftBaroStdOff() && l.sendRightBaroStdOff(); }, {"L3001", "L3002"}},
        {[](auto& l) { return l.sendSpeedLabel() && l.sendMachLabel(); }, {"L1155", "L1055"}},
        {[](auto& l) { return l.sendLeftLsLamp(true) && l.sendRightLsLamp(false); }, {"L0149", "L3149"}},
        {[](auto& l) { return l.sendLeftAirportLamp(false) && l.sendRightConstraintLamp(true); }, {"L1194", "L2195"}},
        {[](auto& l) { return l.sendLeftVordLamp(true) && l.sendLeftNdbLamp(true) && l.sendLeftWaypointLamp(true); },
         {"L0191", "L0192", "L0193"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.write(link));
        EXPECT_EQ(received(), c.tokens);
    }
}

// Checks the parser by itself, without link or peer. The ready flag is passed in, so the same
// token can be tried on both sides of the delay: "M013" does nothing before ready and gives
// command 94 after it.
TEST_F(FcuHardwareLinkTest, ReadTokensBecomeActions) {
    struct Case {
        bool ready;
        const char* token;
        int command;          // -1 none
        double argument;      // meaningful for the value commands
        std::uint32_t event;  // 0 none
        const char* row;      // named-variable row, or null
        int repeat;
    };
    // Tokens must match in full: "K050" is a command, "K0500" is none. "V101003" repeats its
    // command three times, while a count of zero gives no command. "M003" carries 2, one less than
    // its digit. Numbers are held to a range, such as 60 to 990 for speed, 0 to 41000 for altitude
    // and down to -6000 for vertical speed. ".78" becomes 78, "NAN" and "INF" become 0, and "1e9"
    // stops at the e and gives 1.
    const Case cases[] = {
        {false, "V101003", 50, 0, 0, nullptr, 3},
        {false, "V130002", 51, 0, 0, nullptr, 2},
        {false, "V101000", -1, 0, 0, nullptr, 1},
        {false, "V10100", -1, 0, 0, nullptr, 1},
        {false, "K050", 49, 0, 0, nullptr, 1},
        {false, "K151", 48, 0, 0, nullptr, 1},
        {false, "K163", 47, 0, 0, nullptr, 1},
        {false, "K062", 46, 0, 0, nullptr, 1},
        {false, "M003", 94, 2, 0, "LV_EfisMode", 1},
        {false, "M013", -1, 0, 0, nullptr, 1},
        {true, "M013", 94, 2, 0, "LV_EfisMode", 1},
        {true, "S006", 95, 5, 0, "LV_EfisRange", 1},
        {true, "M000", -1, 0, 0, nullptr, 1},
        {true, "M006", -1, 0, 0, nullptr, 1},
        {true, "M00", -1, 0, 0, nullptr, 1},
        {true, "S007", -1, 0, 0, nullptr, 1},
        {false, "K017", -1, 0, 66288, nullptr, 1},
        {false, "K037", -1, 0, 66288, nullptr, 1},
        {false, "K019", -1, 0, 65860, nullptr, 1},
        {false, "K049", 76, 0, 0, nullptr, 1},
        {false, "B011", 67, 0, 0, nullptr, 1},
        {false, "B005", 69, 0, 0, nullptr, 1},
        {false, "K171", -1, 0, 0, nullptr, 1},
        {true, "K171", 70, 0, 0, nullptr, 1},
        {false, "K073", 75, 0, 0, nullptr, 1},
        {false, "K032", 40, 0, 0, nullptr, 1},
        {false, "K0500", -1, 0, 0, nullptr, 1},
        {false, "K059", 58, 0, 0, nullptr, 1},
        {true, "V020250", 96, 250, 0, nullptr, 1},
        {true, "V020.78", 96, 78, 0, nullptr, 1},
        {true, "V02250", 96, 60, 0, nullptr, 1},   // the number starts at the fifth character: 50, held to 60
        {false, "V020250", -1, 0, 0, nullptr, 1},
        {true, "V0299999999999", 96, 990, 0, nullptr, 1},
        {true, "V02", 96, 60, 0, nullptr, 1},
        {true, "V030359", 97, 359, 0, nullptr, 1},
        {true, "V030999", 97, 359, 0, nullptr, 1},
        {true, "V0435000", 98, 35000, 0, nullptr, 1},
        {true, "V0499999", 98, 41000, 0, nullptr, 1},
        {true, "V04-500", 98, 0, 0, nullptr, 1},
        {false, "V0435000", -1, 0, 0, nullptr, 1},
        {false, "INT100", 63, 0, 0, nullptr, 1},
        {false, "INT1000", 64, 0, 0, nullptr, 1},
        {false, "V05-1200", 99, -1200, 0, nullptr, 1},
        {false, "V05+700.5", 99, 700.5, 0, nullptr, 1},
        {false, "V05NAN", 99, 0, 0, nullptr, 1},
        {false, "V05INF", 99, 0, 0, nullptr, 1},
        {false, "V051e9", 99, 1, 0, nullptr, 1},
        {false, "V05-99999999999999999999", 99, -6000, 0, nullptr, 1},
        {false, "", -1, 0, 0, nullptr, 1},
        {false, "Q001", -1, 0, 0, nullptr, 1},
    };
    for (const Case& c : cases) {
        // Names the row by readiness and token, since some tokens stand in the table twice with
        // different results.
        SCOPED_TRACE(std::string(c.ready ? "ready " : "not ready ") + c.token);
        const FcuTokenAction a = parseFcuToken(c.token, c.ready);
        EXPECT_EQ(a.command, c.command);
        EXPECT_EQ(a.hostEvent, c.event);
        EXPECT_EQ(a.repeat, c.repeat);
        // Commands 94 to 99 are the ones that carry a value. For the others the flag must be off,
        // because the link passes a null argument pointer on when there is none.
        if (c.command >= 94 && c.command <= 99) {
            EXPECT_TRUE(a.hasArgument);
            EXPECT_DOUBLE_EQ(a.argument, c.argument);
        } else {
            EXPECT_FALSE(a.hasArgument);
        }
        // A null row counts as an empty string on both sides, so "no row expected" and "no row
        // given" compare equal.
        EXPECT_STREQ(a.pendingRow ? a.pendingRow : "", c.row ? c.row : "");
        // The trace flag depends on the prefix "V05" alone, so it is also set for rows whose
        // number is unusable. rfind with position 0 tests just the start of the token.
        EXPECT_EQ(a.traceData, std::string(c.token).rfind("V05", 0) == 0);
    }
    // The length 12 is given by hand: four characters, the NUL and seven more. A view made from
    // the bare literal would end at the NUL and never show the parser what follows it.
    EXPECT_EQ(parseFcuToken(std::string_view("K032\0garbage", 12), false).command, 40) << "the token ends at its NUL";
}

TEST_F(FcuHardwareLinkTest, PeerTokensRunOnThePanelThreadAndReadyOnlyIsJudgedThen) {
    std::vector<std::string> trace;
    platform::crt::setTraceLevel(1);
    // The sink refers to the local vector, so it has to be taken out again before the test
    // returns.
    platform::crt::setTraceSink([&trace](const std::string& line) { trace.push_back(line); });
    powerUpAndWait();
    link.update();   // ready: the reader starts
    received();
    // One token of each kind: a plain command, a value that is traced, a ready-only mode and a
    // repeated command. "V101002" therefore appears as two entries of command 50 at the end of the
    // list.
    fromPeer({"K032", "V05-1200", "M013", "V101002"});
    EXPECT_TRUE(cockpit.commands.empty()) << "the reader only queues";
    link.update();
    const double mode = 2;
    EXPECT_EQ(cockpit.commands, (std::vector<Command>{{40, false, 0}, {99, true, -1200}, {94, true, mode},
                                                      {50, false, 0}, {50, false, 0}}));
    // The mode token has two effects: command 94 with the value 2 and the same 2 held in the named
    // variable's row.
    EXPECT_EQ(cockpit.holds, (std::vector<Hold>{{"LV_EfisMode", 2}}));
    EXPECT_NE(std::find(trace.begin(), trace.end(), "FCU Data = V05-1200"), trace.end());

    // Queued while ready, run after the power went: the ready-only rows are refused.
    cockpit.commands.clear();
    // Both tokens are queued with the power still on. The next update() sees the power gone before
    // it parses them, so "V0435000" is judged as not ready and dropped, while "K032" needs no
    // readiness and runs.
    fromPeer({"V0435000", "K032"});
    cockpit.state.avionicsPowered = false;
    link.update();
    EXPECT_EQ(cockpit.commands, (std::vector<Command>{{40, false, 0}}));
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(0);
}

TEST_F(FcuHardwareLinkTest, AFloodIsCappedAndBadTokensAreIgnored) {
    powerUpAndWait();
    link.update();
    std::string flood;
    // The NUL is added as a string of length one, because appending a literal with an embedded NUL
    // would stop in front of it.
    for (int i = 0; i < 300; ++i) flood += "K032" + std::string(1, '\0');
    // The tail mixes an overlong run with out-of-range tokens, none of which may hold a variable.
    flood += std::string(45, 'V') + "M000" + std::string(1, '\0') + "S007" + std::string(1, '\0');
    ASSERT_TRUE(peer.sendBytes(flood));
    ASSERT_TRUE(waitFor([&] { return link.queuedTokens() >= FcuHardwareLink::kQueueLimit; }));
    // The queue reaches its limit before the whole flood has been read. The pause lets the reader
    // take in the rest, and the exact count after it shows that nothing more was added.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(link.queuedTokens(), FcuHardwareLink::kQueueLimit);
    link.update();
    // A full count of commands means that the queue kept the early "K032" tokens and turned later
    // ones away. Had the oldest given way, "S007" would take up a place and yield no command.
    EXPECT_EQ(cockpit.commands.size(), FcuHardwareLink::kQueueLimit);
    EXPECT_TRUE(cockpit.holds.empty());
}

TEST_F(FcuHardwareLinkTest, StopSaysK999JoinsTheReaderAndClosesThePort) {
    powerUpAndWait();
    link.update();
    // Without a running reader the later check for its absence would prove nothing.
    ASSERT_TRUE(link.hasReaderThread());
    received();
    link.stop();
    EXPECT_EQ(received(), Strings{"K999"});
    EXPECT_FALSE(link.hasReaderThread());
    EXPECT_FALSE(link.isOpen());
    // The cockpit still reports its avionics on, so this is the link's own state, which stop()
    // resets.
    EXPECT_FALSE(link.isPowered());
}

TEST_F(FcuHardwareLinkTest, AStopBeforeTheReaderStartedStillSaysK999) {
    // No update() has run, so no "Q001" was sent and no reader exists. stop() has to get its one
    // token onto the line by itself.
    link.stop();
    EXPECT_EQ(received(), Strings{"K999"});
    EXPECT_FALSE(link.isOpen());
}

// A unit that stops reading fills the line; the panel thread's writes only
// queue, the oldest tokens give way, and the newest reach the unit once it
// reads again.
TEST_F(FcuHardwareLinkTest, AUnitThatStopsReadingCostsTheFrameNothing) {
    std::vector<std::string> trace;
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&trace](const std::string& line) { trace.push_back(line); });
    powerUpAndWait();
    link.update();
    // This is the last time the peer reads before the writes. From here the line fills, because
    // only received() and waitFor() poll it.
    received();
    constexpr int kWrites = 5000;   // some 45 kB: far more than the terminal holds
    const auto start = std::chrono::steady_clock::now();
    int queued = 0;
    // Adds one for each write that returns true, so the sum equals kWrites only if none was
    // refused. The last value, 4999, is the "V0404999" looked for below.
    for (int i = 0; i < kWrites; ++i) queued += link.sendAltitudeWindow(i);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(queued, kWrites) << "every write is taken";
    EXPECT_LE(link.pendingTokens(), FcuHardwareLink::kSendQueueLimit);
    // A write that waited for the line took 10 ms: 5000 of them 50 s.
    EXPECT_LT(seconds, 1.0) << "the writes never wait for the unit";
    // Reading empties the line, which lets the link's thread send what is still queued. The wait
    // for quiet inside received() gives it the time to do so.
    const Strings got = received();
    ASSERT_FALSE(got.empty());
    EXPECT_LT(got.size(), static_cast<std::size_t>(kWrites)) << "the oldest gave way";
    EXPECT_EQ(got.back(), "V0404999") << "the newest arrive";
    // Traced once a burst (the line may take a few tokens between bursts), not once a token.
    const auto drops = std::count(trace.begin(), trace.end(), "[FCU] Unit not reading: oldest tokens dropped");
    EXPECT_GE(drops, 1);
    EXPECT_LT(drops, 50);
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(0);
}

// The unit's terminal hangs up: the link closes the port, sleeps between
// tries that grow apart, and talks again once a unit is there.
TEST_F(FcuHardwareLinkTest, AHungUpTerminalClosesTheLinkAndSleepsUntilTheUnitIsBack) {
    powerUpAndWait();
    link.update();
    ASSERT_TRUE(link.hasReaderThread());
    received();
    peer.hangUp();
    ASSERT_TRUE(waitFor([&] { return link.hangUps() >= 1; }));
    EXPECT_FALSE(link.isOpen());
    // The unit is gone: its pseudo-terminal's number may go to another
    // process's terminal at once, so the port names no device meanwhile.
    mapPort(kPort, "/dev/null/no-unit");

    // Adds user and system time of the whole process, so it includes the link's thread. A thread
    // spinning on the dead terminal would use up to a full second during the sleep, far above the
    // 0.01 s allowed.
    const auto cpuSeconds = [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    };
    const double before = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_LT(cpuSeconds() - before, 0.01) << "under 1 % of a core while the unit is away";
    EXPECT_EQ(link.hangUps(), 1) << "a port that does not open is no new hang-up";

    host::FcuPeer back;
    ASSERT_TRUE(back.isOpen());
    mapPort(kPort, back.devicePath());
    // Waits up to six seconds, since the pauses between tries have grown while the unit was away.
    for (int i = 0; i < 600 && !link.isOpen(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(link.isOpen()) << "opened again within the growing pauses";
    ASSERT_TRUE(back.send("K032"));
    // A loop of its own is needed here: waitFor() polls the fixture's first peer, which has hung
    // up, and not the new one.
    for (int i = 0; i < 500 && link.queuedTokens() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    link.update();
    EXPECT_EQ(cockpit.commands, (std::vector<Command>{{40, false, 0}}));
}

}  // namespace
