// The fly-by-wire laws on the stand-in host: bank hold, the protections, the
// load-factor and pitch laws, the flare, the yaw damper and the autopilot's
// bank limit, checked in the key-event log and the host's internals.
#include "systems/fbw_control_laws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/panel_services.h"
#include "systems/flight_control_peers.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace token = platform::gauge::token;

namespace {

// Stands in for the systems the control laws talk to. Requests made by the laws are counted, and
// the answers they ask for are plain fields that a test sets. The laws keep a pointer to this
// object, so tests restore the defaults by assigning a fresh FakePeers into the same member
// instead of replacing the object.
class FakePeers : public FlightControlPeers {
public:
    void triggerAlphaFloor() override { ++alphaFloorTriggers; }
    void endAlphaFloor() override { ++alphaFloorEnds; }
    void disengageAutopilot() override { ++autopilotDisengages; }
    bool isAutolandWithAutopilot() override { return autoland; }
    double stallSpeed() override { return stall; }
    double maneuveringSpeed() override { return maneuvering; }
    bool isNextLegHold() override { return nextLegHold; }
    bool isAnyFacEngaged() override { return fac; }
    bool areAllEnginesStopped() override { return enginesStopped; }
    void sendGatedKeyEvent(std::uint32_t event, std::int32_t value) override {
        // An open gate passes the event straight to the host, so it shows up in the key-event log;
        // a closed gate drops it without a trace.
        if (!gateClosed) platform::gauge::sendHostKeyEvent(event, value);
    }

    bool autoland = false;
    double stall = 0.0;
    // No airspeed is below -1, so by default this value cannot reduce the autopilot's bank limit.
    double maneuvering = -1.0;
    bool nextLegHold = false;
    bool fac = true;
    bool enginesStopped = false;
    bool gateClosed = false;
    int alphaFloorTriggers = 0;
    int alphaFloorEnds = 0;
    int autopilotDisengages = 0;
};

class FbwControlLawsTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        launch();
    }

    // The System gauge first, so that each frame's step sees that frame's host values.
    void launch() {
        // Tests that loop over cases call this again after resetting the host, so it has to
        // rebuild the whole starting state: 250 kt, 3000 ft, one g and the peers attached to the
        // new laws object. The log is cleared last, so start-up events do not count as a test's
        // results.
        start({"System", "Flight Control Unit"});
        fbw().setPeers(&peers);
        sim->tokens().setDouble(token::kHostValue349, 16384.0);   // well below the stall angle
        sim->tokens().setDouble(token::kLoadFactor, FbwControlLaws::kOneG);
        setIas(250);
        setAirborne(3000);
        sim->runFrames(3);
        sim->keyEvents().clearLog();
    }

    FbwControlLaws& fbw() { return *sharedData().getPointer<FbwControlLaws>(kSlotFbwControlLaws); }

    // Events from other origins, such as the pilot or the host, are left out. An event appears in
    // the log once the host has delivered it, so run a frame or call deliver() before reading.
    std::vector<std::int32_t> sent(std::uint32_t id) const {
        std::vector<std::int32_t> out;
        for (const auto& e : sim->keyEvents().log()) {
            if (e.origin == host::EventOrigin::Module && e.id == id) out.push_back(e.value);
        }
        return out;
    }
    std::vector<std::int32_t> aileron() const { return sent(FbwControlLaws::kEventAileronSet); }
    std::vector<std::int32_t> elevator() const { return sent(FbwControlLaws::kEventElevatorSet); }

    void setAirborne(double radioAltitudeFeet) {
        sim->tokens().setDouble(token::kOnGround, 0.0);
        // The host's height is in metres and includes the aircraft's own reference height on the
        // ground, so that height is added to the converted feet; without it the radio altitude
        // would read too low near the 50 and 100 ft thresholds.
        sim->tokens().setDouble(token::kHeightAboveGround, SimVars::getGroundReferenceHeight() + radioAltitudeFeet / 3.2808);
    }
    // The host counts bank positive to the left and pitch positive nose down. Both setters flip
    // the sign so that tests can write right bank and nose up as positive.
    void setBank(double rightWingDown) { sim->tokens().setDouble(token::kBank, -rightWingDown); }
    void setNosePitch(double noseUp) { sim->tokens().setDouble(token::kPitch, -noseUp); }
    void setIas(double knots) { sim->tokens().setDouble(token::kIndicatedAirspeed, knots); }
    void setStickPitch(double percent) { sim->aircraft().set(72, 0, percent); }
    void setTrim(double percent) { sim->aircraft().set(82, 0, percent); }
    // The surfaces and the handle are set together to configuration 2, one handle step being
    // 3276.8. If they disagreed, the load-factor law would treat the flaps as moving.
    void setFlapsOut() {
        sim->aircraft().set(100, 0, 10.0);
        sim->aircraft().set(102, 0, 18.0);
        sim->tokens().setDouble(token::kFlapHandle, 2 * 3276.8);
    }

    // The stick moved away, the aircraft at a bank, then the stick released.
    void releaseStickAt(double bank) {
        // The hold takes its bank at the change from a deflected stick to a centred one, so the
        // deflection must come first. The two frames in between let the laws read the new bank
        // before the release captures it.
        fbw().onAileronInput(-2000);
        setBank(bank);
        sim->runFrames(2);
        fbw().onAileronInput(0);
        sim->runFrames(2);
    }

    std::int32_t yawDamperWord() { return sim->internals().readInternal<std::int32_t>(0x108E); }
    float autopilotBankLimit() { return sim->internals().bankLimit(); }
    // Puts another value into the host's autopilot bank limit, to see whether the module writes it again.
    void overwriteAutopilotBankLimit(float radians) {
        // The limit sits behind two host pointers. The second is stored at an offset that is not
        // pointer-aligned, so it is copied with memcpy instead of being dereferenced in place.
        auto* first = sim->internals().readInternal<std::uint8_t*>(0);
        std::uint8_t* second;
        std::memcpy(&second, first + 0x4852, sizeof second);
        std::memcpy(second + 0x50, &radians, sizeof radians);
    }

    FakePeers peers;
};

// The bank is captured at the release, limited to 33 degrees either way, and each update then
// sends (bank - held bank) x 1638.4. At 34 degrees that is one degree of error, 1638 after
// truncation; at 45 it is 19660, cut to the axis end at 16384, or -16383 on the other side.
TEST_F(FbwControlLawsTest, StickReleasedHoldsTheBankUpTo33Degrees) {
    struct Case {
        double bank;
        double held;
        std::int32_t aileron;   // the command while at that bank
    };
    const Case cases[] = {
        {20.0, 20.0, 0},
        {45.0, 33.0, 16384},     // (45 - 33) x 1638.4, beyond the axis
        {-20.0, -20.0, 0},
        {-45.0, -33.0, -16383},
        {34.0, 33.0, 1638},
    };
    for (const Case& c : cases) {
        releaseStickAt(c.bank);
        EXPECT_TRUE(fbw().isBankHoldActive()) << c.bank;
        EXPECT_DOUBLE_EQ(fbw().getHoldBank(), c.held) << c.bank;
        sim->keyEvents().clearLog();
        sim->runFrames(2);
        EXPECT_EQ(aileron(), (std::vector<std::int32_t>{c.aileron, c.aileron})) << c.bank;
    }
}

// The limited bank is the target even after the aircraft has rolled inside it. At 30 degrees the
// error is -3, so the command of -4915 rolls the aircraft back out to 33; capturing the bank again
// would have sent 0.
TEST_F(FbwControlLawsTest, BackFrom45DegreesTheHeldBankStays33) {
    releaseStickAt(45.0);
    setBank(30.0);
    sim->keyEvents().clearLog();
    sim->runFrame();
    EXPECT_DOUBLE_EQ(fbw().getHoldBank(), 33.0);
    EXPECT_EQ(aileron(), (std::vector<std::int32_t>{static_cast<std::int32_t>((30.0 - 33.0) * 1638.4)}));
}

TEST_F(FbwControlLawsTest, AnyRollInputStopsTheHold) {
    releaseStickAt(10.0);
    fbw().onAileronInput(500);
    sim->keyEvents().clearLog();
    sim->runFrames(3);
    EXPECT_FALSE(fbw().isBankHoldActive());
    EXPECT_TRUE(aileron().empty());
}

// The command is the excess over the limit x 1638.4, sent against the bank: 61 - 60.3 = 0.7 gives
// 1146 and 41 - 40.5 = 0.5 gives 819. It applies only while the input rolls further into the bank,
// which is negative input for a right bank, and while a FAC is engaged.
TEST_F(FbwControlLawsTest, BankProtectionLimits) {
    struct Case {
        const char* name;
        bool flaps;
        double bank;
        int rollInput;
        bool fac;
        std::vector<std::int32_t> expected;   // every aileron command after the input
    };
    const Case cases[] = {
        {"clean beyond 60.3", false, 61.0, -2000, true, {1146, 1146, 1146}},
        {"clean below 60.3", false, 60.0, -2000, true, {}},
        {"flaps beyond 40.5", true, 41.0, -2000, true, {819, 819, 819}},
        {"flaps below 40.5", true, 40.0, -2000, true, {}},
        {"left beyond 60.3", false, -61.0, 2000, true, {-1146, -1146, -1146}},
        {"rolling back out", false, 61.0, 2000, true, {}},
        {"without a FAC", false, 61.0, -2000, false, {}},
    };
    for (const Case& c : cases) {
        peers.fac = c.fac;
        if (c.flaps) setFlapsOut();
        setBank(c.bank);
        fbw().onAileronInput(c.rollInput);
        // This first input and frame bring the laws up to date with the case's bank and flaps.
        // Their commands are then cleared, leaving one from the direct call and one from each of
        // the two frames.
        sim->runFrame();
        sim->keyEvents().clearLog();
        fbw().onAileronInput(c.rollInput);   // the key router's path
        sim->runFrames(2);                    // and the roll law's
        EXPECT_EQ(aileron(), c.expected) << c.name;
        // The host is rebuilt so that flaps and bank do not leak into the next case. The peers
        // outlive the reset, which is why each case sets its FAC state before anything else.
        sim.reset();
        steps().clear();
        launch();
    }
}

// Protection needs both a pitch beyond 30 up or 15 down and a stick that drives it further. It
// then neutralises the host's pitch input and takes the limit that was passed, not the present
// pitch, as its reference. A stick moving back toward the permitted range is left alone.
TEST_F(FbwControlLawsTest, PitchProtection) {
    struct Case {
        const char* name;
        double pitch;
        double stick;
        bool fac;
        bool acts;
        double reference;
    };
    const Case cases[] = {
        {"pulling beyond 30", 31.0, 50.0, true, true, 30.0},
        {"pulling below 30", 29.0, 50.0, true, false, 0.0},
        {"pushing above 30", 31.0, -50.0, true, false, 0.0},
        {"pushing beyond -15", -16.0, -50.0, true, true, -15.0},
        {"pulling below -15", -16.0, 50.0, true, false, 0.0},
        {"without a FAC", 31.0, 50.0, false, false, 0.0},
    };
    for (const Case& c : cases) {
        peers.fac = c.fac;
        setNosePitch(c.pitch);
        setStickPitch(c.stick);
        sim->runFrame();
        sim->keyEvents().clearLog();
        // Without an argument the call judges the stick position read at the last refresh, which
        // is why a frame has to run after the stick is set.
        fbw().onElevatorInput();
        sim->runFrame();
        auto neutral = sent(FbwControlLaws::kEventPitchInputNeutral);
        if (c.acts) {
            ASSERT_FALSE(neutral.empty()) << c.name;
            EXPECT_EQ(neutral.front(), 0) << c.name;
            EXPECT_DOUBLE_EQ(fbw().getPitchReference(), c.reference) << c.name;
        } else {
            EXPECT_TRUE(neutral.empty()) << c.name;
        }
        sim.reset();
        steps().clear();
        launch();
    }
}

// The key router hands over the axis event before the host applies it: the
// event's value decides, not the stick of the last refresh.
TEST_F(FbwControlLawsTest, PitchProtectionOnTheAxisEventJudgesTheEventsValue) {
    struct Case {
        const char* name;
        double stickBefore;   // percent, + pull
        int axis;             // the event, negative pulls
        bool acts;
    };
    const Case cases[] = {
        {"a pull after a neutral stick", 0.0, -8192, true},
        {"a release after a pull", 50.0, 0, false},
        {"a push after a pull", 50.0, 8192, false},
    };
    for (const Case& c : cases) {
        setNosePitch(31.0);
        setStickPitch(c.stickBefore);
        sim->runFrame();
        // With the stick at 50 % the frame above can trigger the protection by itself, so its
        // events are removed before the axis event is judged.
        sim->keyEvents().clearLog();
        fbw().onElevatorInput(c.axis);
        sim->keyEvents().deliver(sim->clock().now());   // what the call sent, before any further update
        EXPECT_EQ(sent(FbwControlLaws::kEventPitchInputNeutral).empty(), !c.acts) << c.name;
        sim.reset();
        steps().clear();
        launch();
    }
}

TEST_F(FbwControlLawsTest, TwentyCalmUpdatesSwitchToTheLoadFactorLawAndAPitchDropSwitchesBack) {
    int updates = 0;
    // The limit of 100 updates keeps the loop from running forever if the counter never reaches
    // 19; the assertion after it then reports the failure.
    while (fbw().getStabilityCounter() < 19 && updates < 100) {
        sim->runFrame();
        ++updates;
    }
    ASSERT_EQ(fbw().getStabilityCounter(), 19);
    EXPECT_FALSE(fbw().isLoadFactorLawStable());
    // The twentieth calm update makes the law stable. Further calm updates leave the count at 20,
    // so the law stays stable.
    sim->runFrame();
    EXPECT_TRUE(fbw().isLoadFactorLawStable());
    sim->runFrames(5);
    EXPECT_TRUE(fbw().isLoadFactorLawStable());

    setNosePitch(-4.0);   // the nose drops 4 degrees in one update
    sim->runFrame();
    EXPECT_FALSE(fbw().isLoadFactorLawStable());

    // A load-factor error of 10 or more starts the count again.
    sim->tokens().setDouble(token::kLoadFactor, FbwControlLaws::kOneG + 10.0);
    sim->runFrame();
    EXPECT_EQ(fbw().getStabilityCounter(), 0);
}

TEST_F(FbwControlLawsTest, ThrustAndFlapsMovingCorrectTheLoadFactorTarget) {
    enum Expect { Counts, Resets, Holds };
    struct Case {
        const char* name;
        double n1;
        double divider;
        int handle;   // flaps stay in configuration 2
        Expect expect;
    };
    // The target falls by (N1 - 50) / divider; a flap handle ahead of the flaps
    // takes 5 more off it, one behind them adds 5, and while they disagree a
    // large error does not restart the count.
    const Case cases[] = {
        {"N1 95: error -9", 95.0, 5.0, 2, Counts},
        {"N1 100: error -10", 100.0, 5.0, 2, Resets},
        {"a divider of 0 corrects nothing", 100.0, 0.0, 2, Counts},
        {"N1 96 and flaps extending: error -14.2, held", 96.0, 5.0, 3, Holds},
        {"N1 96 and flaps retracting: error -4.2", 96.0, 5.0, 1, Counts},
    };
    for (const Case& c : cases) {
        // The whole tuning is copied and written back with one field changed, so the other gains
        // keep their values.
        FbwControlLaws::PidTuning pid = fbw().pidTuning();
        pid.correctorN1Divider = c.divider;
        fbw().setPidTuning(pid);
        sim->aircraft().set(100, 0, 10.0);
        sim->aircraft().set(102, 0, 18.0);
        sim->tokens().setDouble(token::kFlapHandle, c.handle * 3276.8);
        sim->tokens().setDouble(token::engine(token::kEngineN1, 0), c.n1);
        int before = fbw().getStabilityCounter();
        // The count must already be above 0, because from 0 a held counter and a restarted one
        // would look the same.
        ASSERT_GT(before, 0) << c.name;
        sim->runFrames(4);
        // Calm updates add one each up to 20, a large error sets the count to 0, and a large error
        // with moving flaps leaves it where it was.
        int expected = c.expect == Counts ? std::min(before + 4, 20) : c.expect == Resets ? 0 : before;
        EXPECT_EQ(fbw().getStabilityCounter(), expected) << c.name;
        sim.reset();
        steps().clear();
        launch();
    }
}

// A level turn needs 1 / cos(bank) of the one-g value, so 30 degrees raises 624 to about 720.5.
// The tunable corrector multiplies that result; at zero bank the cosine is 1, so 1.02 alone gives
// 636.48.
TEST_F(FbwControlLawsTest, TheLoadFactorTargetIsThatOfALevelTurn) {
    releaseStickAt(30.0);
    EXPECT_NEAR(fbw().getLoadFactorTarget(), 624.0 / std::cos(30.0 * 3.14159265358979 / 180.0), 1e-6);
    FbwControlLaws::TrimTuning trim = fbw().trimTuning();
    trim.loadFactorCorrector = 1.02;
    fbw().setTrimTuning(trim);
    releaseStickAt(0.0);
    EXPECT_NEAR(fbw().getLoadFactorTarget(), 624.0 * 1.02, 1e-9);
}

// The command is in percent with nose up positive, while the axis is negative for nose up: 1 %
// becomes -163.84 and is cut to -163. Anything beyond 100 %, infinity included, ends at -16383 or
// 16384.
TEST_F(FbwControlLawsTest, TheElevatorCommandIsLimitedToTheAxis) {
    struct Case {
        double value;
        std::int32_t axis;
    };
    for (Case c : {Case{1.0, -163}, Case{-1.0, 163}, Case{150.0, -16383}, Case{-150.0, 16384},
                   Case{std::numeric_limits<double>::infinity(), -16383}}) {
        sim->keyEvents().clearLog();
        fbw().commandElevator(c.value);
        sim->runFrame();
        ASSERT_FALSE(elevator().empty()) << c.value;
        // The first event is the one asked for here; the laws may send their own elevator command
        // later in the same frame.
        EXPECT_EQ(elevator().front(), c.axis) << c.value;
    }
    // On the ground the laws send nothing themselves; a command that is not a number is not sent.
    sim->tokens().setDouble(token::kOnGround, 1.0);
    // These frames let the laws notice the ground and stop their own output before the log is
    // cleared. Anything logged afterwards could only come from the two calls below.
    sim->runFrames(2);
    sim->keyEvents().clearLog();
    fbw().commandElevator(std::nan(""));
    fbw().commandBank(std::nan(""));
    sim->runFrames(2);
    EXPECT_TRUE(elevator().empty());
    EXPECT_TRUE(aileron().empty());
}

// A closed gate blocks the output but leaves the bank hold active: as soon as it opens, each
// update sends its aileron command again without a new stick release.
TEST_F(FbwControlLawsTest, SurfaceCommandsGoThroughTheGatedSender) {
    releaseStickAt(20.0);
    peers.gateClosed = true;
    sim->keyEvents().clearLog();
    sim->runFrames(5);
    EXPECT_TRUE(aileron().empty());
    EXPECT_TRUE(elevator().empty());
    peers.gateClosed = false;
    sim->runFrames(2);
    EXPECT_EQ(aileron().size(), 2u);
}

// While the autopilot steers laterally, an aileron command from the laws would fight it. At the
// disconnect no stick release takes place, so the laws capture the present bank themselves; it
// equals the held bank at first, hence the single command of 0.
TEST_F(FbwControlLawsTest, AutopilotFlyingLaterallyLeavesTheAileronAndADisconnectHoldsItsBank) {
    setBank(12.0);
    sim->tokens().setDouble(token::kAutopilotMaster, 1.0);
    sim->tokens().setDouble(token::kHeadingHold, 1.0);
    sim->runFrames(2);
    sim->keyEvents().clearLog();
    sim->runFrames(5);
    EXPECT_TRUE(aileron().empty());
    sim->tokens().setDouble(token::kAutopilotMaster, 0.0);
    sim->runFrame();
    EXPECT_TRUE(fbw().isBankHoldActive());
    EXPECT_DOUBLE_EQ(fbw().getHoldBank(), 12.0);
    EXPECT_EQ(aileron(), (std::vector<std::int32_t>{0}));
}

// The nose-down command starts from the trim and adds 0.02 % per knot below the stall speed. With
// trim 0 that is -0.6 %, or 98 on the axis; with trim -4.5 the sum of -5.1 is held at -5, or 819.
TEST_F(FbwControlLawsTest, LowSpeedProtectionFiresAlphaFloorAndPushesTheNoseDown) {
    struct Case {
        double trim;
        std::int32_t noseDown;
    };
    // margin 100 - 130 = -30: trim - 0.6, but never below -5.
    for (Case c : {Case{0.0, 98}, Case{-4.5, 819}}) {
        peers.stall = 130.0;
        setTrim(c.trim);
        sim->tokens().setDouble(token::kHostValue349, 5000.0);
        setIas(100);
        sim->runFrames(3);
        EXPECT_TRUE(fbw().isAlphaProtectionActive());
        // Three frames have run but one event of each kind is expected: the pitch input is
        // neutralised and the spoilers are retracted when the protection starts, not on every
        // update.
        EXPECT_EQ(sent(FbwControlLaws::kEventPitchInputNeutral), (std::vector<std::int32_t>{0}));
        EXPECT_EQ(sent(FbwControlLaws::kEventSpoilerSet), (std::vector<std::int32_t>{0}));
        EXPECT_GE(peers.alphaFloorTriggers, 1);
        EXPECT_GE(peers.autopilotDisengages, 1);
        ASSERT_FALSE(elevator().empty());
        EXPECT_EQ(elevator().back(), c.noseDown) << c.trim;

        // Back above the stall speed with a good margin: the protection ends.
        sim->tokens().setDouble(token::kHostValue349, 16384.0);
        // The margin returns in both measures, the host value and the speed over the stall speed
        // of 130 kt, before the protection is expected to end.
        setIas(180);
        sim->runFrame();
        EXPECT_FALSE(fbw().isAlphaProtectionActive());
        EXPECT_GE(peers.alphaFloorEnds, 1);
        sim.reset();
        steps().clear();
        peers = FakePeers{};
        launch();
    }
}

// The peers' stall speed stays at 0 here, so the host value is the sole trigger and each case
// shows whether its condition blocks it. The height limit includes 100 ft itself.
TEST_F(FbwControlLawsTest, LowSpeedProtectionNeedsAnEngineHeightAndARunningSimulation) {
    struct Case {
        const char* name;
        bool enginesStopped;
        double radioAltitude;
        bool suspended;
        bool acts;
    };
    const Case cases[] = {
        {"engines stopped", true, 1000, false, false},
        {"below 100 ft", false, 99, false, false},
        {"at 100 ft", false, 100, false, true},
        {"suspended", false, 1000, true, false},
    };
    for (const Case& c : cases) {
        peers.enginesStopped = c.enginesStopped;
        setAirborne(c.radioAltitude);
        sim->setSuspended(c.suspended);
        sim->tokens().setDouble(token::kHostValue349, 0.0);   // the stall margin is gone
        for (int i = 0; i < 3; ++i) {
            // Without this step a suspended case could pass merely because no time had gone by.
            sim->clock().set(sim->clock().now() + 0.1);   // time moves even while suspended
            sim->runFrame();
        }
        EXPECT_EQ(fbw().isAlphaProtectionActive() != 0, c.acts) << c.name;
        EXPECT_EQ(peers.alphaFloorTriggers > 0, c.acts) << c.name;
        sim->setSuspended(false);
        sim.reset();
        steps().clear();
        peers = FakePeers{};
        launch();
    }
}

// Passing down through 50 ft fixes the flare's target from the trim of that moment, which is why
// the aircraft is first flown at 60 ft. The elevator is then held one step below the current trim
// until the trim has come down to the target.
TEST_F(FbwControlLawsTest, FakeFlareBelow50Feet) {
    FbwControlLaws::TrimTuning trim = fbw().trimTuning();
    trim.fakeFlareTrim = 2;
    trim.fakeFlareStep = 1.0;
    fbw().setTrimTuning(trim);
    setTrim(3.0);
    setAirborne(60);
    sim->runFrames(2);
    setAirborne(40);   // flare target: 3 - 2 = 1
    sim->runFrame();
    sim->keyEvents().clearLog();
    sim->runFrames(2);
    EXPECT_EQ(elevator(), (std::vector<std::int32_t>{-327, -327}));   // trim - 1 = 2 % nose up

    setTrim(0.9);   // at the target: the flare ends
    sim->runFrame();
    sim->keyEvents().clearLog();
    // The trim is back above the target and the aircraft still below 50 ft, yet nothing may be
    // sent: a finished flare does not start again.
    setTrim(3.0);
    sim->runFrames(3);
    EXPECT_TRUE(elevator().empty());
}

// This is the same descent through 50 ft, with trim to spare, but in an autoland the autopilot
// flares the aircraft itself and an added elevator command would disturb it.
TEST_F(FbwControlLawsTest, NoFakeFlareInAnAutolandWithTheAutopilot) {
    peers.autoland = true;
    setTrim(3.0);
    setAirborne(60);
    sim->runFrames(2);
    setAirborne(40);
    sim->runFrame();
    sim->keyEvents().clearLog();
    sim->runFrames(3);
    EXPECT_TRUE(elevator().empty());
}

TEST_F(FbwControlLawsTest, YawDamperFollowsTheFac) {
    struct Case {
        const char* name;
        bool fac;
        double radioAltitude;
        int rudder;
        std::int32_t word;
    };
    const Case cases[] = {
        {"FAC above 100 ft", true, 200, 0, 1},
        {"FAC at 100 ft", true, 100, 0, 0},
        {"without a FAC", false, 200, 0, 0},
        {"rudder input", true, 200, 1, 0},
    };
    for (const Case& c : cases) {
        // Both the host's word and the aircraft variable start at the opposite of the expected
        // result, so a case passes only if the laws really change the state. At exactly 100 ft the
        // damper is off, unlike the low-speed protection, which already works there.
        sim->internals().writeInternal<std::int32_t>(0x108E, 1 - c.word);
        sim->aircraft().set(524, 0, 1 - c.word);
        peers.fac = c.fac;
        fbw().setRudderInputActive(c.rudder);
        setAirborne(c.radioAltitude);
        sim->runFrames(2);
        EXPECT_EQ(yawDamperWord(), c.word) << c.name;
    }
}

// The limit is written when the condition changes and not on every update. The foreign value of
// 0.3 proves it: it survives three more frames in either state and is replaced only at the next
// crossing.
TEST_F(FbwControlLawsTest, AutopilotBankLimitChangesOnceEachWay) {
    EXPECT_FLOAT_EQ(autopilotBankLimit(), FbwControlLaws::kNormalAutopilotBankLimit);
    sim->tokens().setDouble(token::kBaroAltitude, 31000.0);
    sim->runFrame();
    EXPECT_FLOAT_EQ(autopilotBankLimit(), FbwControlLaws::kReducedAutopilotBankLimit);
    EXPECT_TRUE(fbw().isReducedBankLimit());
    overwriteAutopilotBankLimit(0.3f);
    sim->runFrames(3);
    EXPECT_FLOAT_EQ(autopilotBankLimit(), 0.3f);   // not written again
    sim->tokens().setDouble(token::kBaroAltitude, 29000.0);
    sim->runFrame();
    EXPECT_FLOAT_EQ(autopilotBankLimit(), FbwControlLaws::kNormalAutopilotBankLimit);
    overwriteAutopilotBankLimit(0.3f);
    sim->runFrames(3);
    EXPECT_FLOAT_EQ(autopilotBankLimit(), 0.3f);
}

// The launch speed of 250 kt decides the manoeuvring cases: it is below 251 but not below 250. The
// cases share one run, so the fourth also shows the reduction being lifted again, and the last
// that a hold as next leg overrides the altitude.
TEST_F(FbwControlLawsTest, ReducedBankLimitConditions) {
    struct Case {
        const char* name;
        double altitude, trueAirspeed, maneuvering;
        bool hold;
        bool reduced;
    };
    const Case cases[] = {
        {"low and slow", 10000, 300, -1, false, false},
        {"fast", 10000, 401, -1, false, true},
        {"below the manoeuvring speed", 10000, 300, 251, false, true},
        {"at the manoeuvring speed", 10000, 300, 250, false, false},
        {"high, next leg a hold", 35000, 300, -1, true, false},
    };
    for (const Case& c : cases) {
        sim->tokens().setDouble(token::kBaroAltitude, c.altitude);
        sim->aircraft().set(24, 0, c.trueAirspeed);
        peers.maneuvering = c.maneuvering;
        peers.nextLegHold = c.hold;
        sim->runFrame();
        EXPECT_EQ(fbw().isReducedBankLimit() != 0, c.reduced) << c.name;
    }
}

TEST_F(FbwControlLawsTest, TheFirstUpdateStopsTheGpsDrivingNav1) {
    sim.reset();
    steps().clear();
    // The gauges are started directly because launch() would run three frames and clear the log,
    // using up the first update and erasing its toggle.
    start({"System", "Flight Control Unit"});
    sim->tokens().setDouble(token::kGpsDrivesNav1, 1.0);
    sim->runFrames(5);
    // The key router cancels every 66375 its guard lets through, this one included. The fuel
    // system's tank selection of the same frame reaches the router between the toggle and its
    // cancel and clears the guard, so the cancel's echo is cancelled once more.
    EXPECT_EQ(sent(FbwControlLaws::kEventGpsDrivesNav1Toggle), (std::vector<std::int32_t>{0, 0, 0}));
}

// The tuned trim goes out unchanged, sign included, and exactly once per call.
TEST_F(FbwControlLawsTest, TakeOffTrim) {
    FbwControlLaws::TrimTuning trim = fbw().trimTuning();
    trim.takeOffElevTrim = -300;
    fbw().setTrimTuning(trim);
    fbw().setTakeoffTrim();
    sim->runFrame();
    EXPECT_EQ(sent(FbwControlLaws::kEventElevatorTrimSet), (std::vector<std::int32_t>{-300}));
}

}  // namespace
