// Flaps and speed brake on the stand-in host: configuration recognition, the
// automatic flap detents, the lever steps, ground spoilers and their events.
#include "systems/flaps_speedbrake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "platform/crt/trace.h"
#include "platform/gauge/host_tokens.h"
#include "systems/flight_control_peers.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace token = platform::gauge::token;

namespace {

using Event = std::pair<std::uint32_t, std::int32_t>;

// Stands in for the thrust side, so a test sets the lever mode and the lock directly. Peer methods
// not overridden here keep the answers of the base class.
class FakeThrust : public FlightControlPeers {
public:
    int thrustLeverMode() override { return mode; }
    bool isAlphaFloorOrTogaLock() override { return lock; }
    // The cases below use 0 for reverse, 1 for idle, 4 for FLX, 5 for MCT and 6 for TOGA.
    int mode = 1;
    bool lock = false;
};

// Starts the system with a fake thrust side and a host that obeys the arming events, then leaves
// an empty event log. A test changes host tokens or the fake, runs frames and compares the events
// sent by the module with the expected ones.
class FlapsSpeedbrakeTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        start({"Flight Control Unit", "System"});
        // The module is looked up in the shared data, so this can only follow start(). A test that
        // starts the system again has to repeat both this call and followArmingEvents().
        flaps().setPeers(&thrust);
        followArmingEvents();
        sim->tokens().setDouble(token::kHostValue349, 16384.0);   // far from the stall: no low-speed protection
        sim->runFrames(2);
        // The start itself sends events, the spoiler disarm among them. They are dropped here so
        // that a test counts only what it caused.
        sim->keyEvents().clearLog();
    }

    // The host's spoiler arming follows the module's arming events.
    void followArmingEvents() {
        sim->addEventEffect([this](std::uint32_t id, std::int32_t) {
            // The flag is read at each event and not at registration, so a test can still switch
            // the host's obedience off after SetUp.
            if (!hostFollowsArming) return;
            if (id == FlapsSpeedbrake::kEventSpoilerArmOff) sim->tokens().setDouble(token::kSpoilersArmed, 0.0);
            if (id == FlapsSpeedbrake::kEventSpoilerArmOn) sim->tokens().setDouble(token::kSpoilersArmed, 1.0);
        });
    }

    FlapsSpeedbrake& flaps() { return *sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake); }

    // The flap and spoiler events the module sent, in order, optionally only those of one id.
    std::vector<Event> sent(std::uint32_t only = 0) const {
        // The log also holds events that do not come from the module, so both the origin and the
        // id have to match. Without this filter a comparison of the whole list would depend on
        // what the other systems send.
        static const std::set<std::uint32_t> own = {
            FlapsSpeedbrake::kEventSpoilerToggle, FlapsSpeedbrake::kEventSpoilerSet,     FlapsSpeedbrake::kEventFlapsDetent0,
            FlapsSpeedbrake::kEventFlapsDetent1,  FlapsSpeedbrake::kEventFlapsDetent2,   FlapsSpeedbrake::kEventFlapsDetent3,
            FlapsSpeedbrake::kEventSpoilersRetract, FlapsSpeedbrake::kEventSpoilerArmOn, FlapsSpeedbrake::kEventSpoilerArmOff};
        std::vector<Event> out;
        for (const auto& e : sim->keyEvents().log()) {
            if (e.origin != host::EventOrigin::Module || !own.count(e.id)) continue;
            if (only == 0 || e.id == only) out.emplace_back(e.id, e.value);
        }
        return out;
    }
    int countSent(std::uint32_t id) const { return static_cast<int>(sent(id).size()); }

    void setAirborne(double radioAltitudeFeet) {
        sim->tokens().setDouble(token::kOnGround, 0.0);
        // The token is in metres and includes the ground reference height, so the radio altitude
        // is converted and added on top: 500 ft becomes the reference plus about 152.4 m.
        sim->tokens().setDouble(token::kHeightAboveGround, SimVars::getGroundReferenceHeight() + radioAltitudeFeet / 3.2808);
    }
    // The handle's range of 16384 is divided into five equal steps, so index 5 gives 5 * 3276.8 =
    // 16384.
    void setHandle(int index) { sim->tokens().setDouble(token::kFlapHandle, index * 3276.8); }
    void setIas(double knots) { sim->tokens().setDouble(token::kIndicatedAirspeed, knots); }
    void setAngles(double flap, double slat) {
        sim->aircraft().set(100, 0, flap);
        sim->aircraft().set(102, 0, slat);
    }
    void setSpoilers(double left, double right) {
        sim->tokens().setDouble(token::kLeftSpoiler, left);
        sim->tokens().setDouble(token::kRightSpoiler, right);
    }
    // The step reads the values of the previous frame's refresh, and the
    // events sent between frames are delivered after the next callback: two
    // frames make both visible.
    void frame() { sim->runFrames(2); }

    FakeThrust thrust;
    bool hostFollowsArming = true;
};

TEST_F(FlapsSpeedbrakeTest, ConstructionDisarmsTheHostSpoilers) {
    // SetUp has already cleared the events of its own start, so the system is started once more
    // and its log is read before anything clears it.
    sim.reset();
    steps().clear();
    start({"Flight Control Unit", "System"});
    bool found = false;
    for (const auto& e : sim->keyEvents().log()) found |= e.id == FlapsSpeedbrake::kEventSpoilerArmOff;
    EXPECT_TRUE(found);
}

TEST_F(FlapsSpeedbrakeTest, ConfigurationFromTheAngleTables) {
    struct Case {
        double flap, slat;
        int expected;
    };
    // The built-in table; an angle pair that matches nothing keeps the last configuration found.
    const Case cases[] = {{0, 0, 0},    {0, 18, 1},      {10, 18, 2},   {15.05, 21.95, 3}, {20, 22, 4},
                          {35, 27, 5},  {12, 18, 5},     {0.2, 0, 5},   {0, 0.05, 0},      {14.85, 22, 0}};
    // The order of the rows matters, since a pair without a match expects the result of an earlier
    // row: 12/18 and 0.2/0 both keep the 5 found at 35/27. The rows also bracket the tolerance:
    // 0.05 degrees off still matches, while 14.85 is 0.15 off the 15 of configuration 3 and leaves
    // the 0 in place.
    for (const Case& c : cases) {
        setAngles(c.flap, c.slat);
        frame();
        EXPECT_EQ(flaps().getFlapConfiguration(), c.expected) << c.flap << "/" << c.slat;
    }
}

TEST_F(FlapsSpeedbrakeTest, HandleIndexAndMismatch) {
    struct Case {
        double handle;
        int index;
    };
    // The index is rounded to the nearest step and then limited to 0 to 5: 1638 / 3276.8 is just
    // under 0.5 and gives 0, 1639 is just over and gives 1, and 20000 would be step 6 but stays at
    // 5.
    for (Case c : {Case{0, 0}, Case{1638, 0}, Case{1639, 1}, Case{6554, 2}, Case{16384, 5}, Case{20000, 5}, Case{-50, 0}}) {
        sim->tokens().setDouble(token::kFlapHandle, c.handle);
        frame();
        EXPECT_EQ(flaps().getFlapHandleIndex(), c.index) << c.handle;
    }
    // A mismatch is a handle index that differs from the configuration found from the angles. A
    // handle at 3 over configuration 2 counts as extending, a handle at 1 does not.
    setHandle(3);
    setAngles(10, 18);   // still in configuration 2
    frame();
    EXPECT_TRUE(flaps().isFlapHandleMismatch());
    EXPECT_TRUE(flaps().isFlapsExtending());
    setHandle(1);
    frame();
    EXPECT_TRUE(flaps().isFlapHandleMismatch());
    EXPECT_FALSE(flaps().isFlapsExtending());
    setHandle(2);
    frame();
    EXPECT_FALSE(flaps().isFlapHandleMismatch());
}

TEST_F(FlapsSpeedbrakeTest, TablesOfTenOrMoreEntriesAreIgnored) {
    const double flapsTable[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The highest angle in this table is 9, so 10/18 could not match had it been accepted. Finding
    // configuration 2 shows that it was ignored whole and not cut to a shorter length.
    flaps().setFlapPositions(flapsTable, 10);
    flaps().setSlatPositions(flapsTable, 10);
    setAngles(10, 18);
    frame();
    EXPECT_EQ(flaps().getFlapConfiguration(), 2);   // the built-in tables still stand
    EXPECT_DOUBLE_EQ(flaps().getNormalisedFlapPosition(2), 10.0 / 35.0 * 16384.0);

    // Normalised positions are shares of the table's last angle, here 40 instead of the built-in
    // 35: 25 / 40 * 16384 = 10240. An index outside the six entries, 6 or -1, gives 0.
    const double own[6] = {0, 0, 5, 10, 25, 40};
    flaps().setFlapPositions(own, 6);
    EXPECT_DOUBLE_EQ(flaps().getNormalisedFlapPosition(4), 25.0 / 40.0 * 16384.0);
    EXPECT_DOUBLE_EQ(flaps().getNormalisedFlapPosition(5), 16384.0);
    EXPECT_DOUBLE_EQ(flaps().getNormalisedFlapPosition(6), 0.0);
    EXPECT_DOUBLE_EQ(flaps().getNormalisedFlapPosition(-1), 0.0);
}

TEST_F(FlapsSpeedbrakeTest, ATableWithoutAFullAngleKeepsTheNormalisedPositions) {
    // The last angle is the divisor of the normalised positions. These three tables offer a zero,
    // no sixth entry and a NaN for it, and none of them may reach the division.
    const double zeroFull[6] = {0, 0, 10, 15, 20, 0};
    flaps().setFlapPositions(zeroFull, 6);
    const double shortTable[3] = {0, 0, 10};
    flaps().setFlapPositions(shortTable, 3);
    const double notANumber[6] = {0, 0, 10, 15, 20, std::nan("")};
    flaps().setFlapPositions(notANumber, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(std::isfinite(flaps().getNormalisedFlapPosition(i)));
    }
    EXPECT_DOUBLE_EQ(flaps().getNormalisedFlapPosition(5), 16384.0);
    // The short table was taken for the angles: configuration 2 still matches, 3 no longer does.
    setAngles(15, 22);
    frame();
    // The 0 is the last configuration found, kept because no entry matches. With the built-in
    // table an angle pair this close to 15.05/21.95 would give 3.
    EXPECT_EQ(flaps().getFlapConfiguration(), 0);
}

TEST_F(FlapsSpeedbrakeTest, LeverToOneGivesSlatsAndFlapsOnlyAtLowSpeed) {
    struct Case {
        double ias;
        std::vector<Event> expected;
    };
    const Case cases[] = {{90, {{FlapsSpeedbrake::kEventFlapsDetent2, 0}}}, {100.4, {{FlapsSpeedbrake::kEventFlapsDetent2, 0}}},
                          {101, {}}, {150, {}}};
    // The handle goes back to 0 for each speed because the module reacts to the move from 0 to 1,
    // not to the position. The log is cleared after that return, so only the move counts. The
    // speeds place the switch between 100.4 and 101 knots.
    for (const Case& c : cases) {
        setHandle(0);
        setIas(c.ias);
        frame();
        sim->keyEvents().clearLog();
        setHandle(1);
        frame();
        EXPECT_EQ(sent(), c.expected) << c.ias;
    }
}

TEST_F(FlapsSpeedbrakeTest, AutomaticRetractionPastTheSpeedIsSentOnce) {
    setIas(90);
    setHandle(1);
    frame();   // the lever to 1 at low speed: slats and flaps
    ASSERT_EQ(countSent(FlapsSpeedbrake::kEventFlapsDetent2), 1);
    setHandle(2);   // the host moved its handle to the detent
    for (double ias = 150; ias <= 210; ias += 10) {
        setIas(ias);
        frame();
    }
    EXPECT_EQ(countSent(FlapsSpeedbrake::kEventFlapsDetent1), 0);
    // Fifteen speeds of two frames each lie above the retraction speed, so a module that sent the
    // event in every such frame would be caught by the exact comparison below.
    for (double ias = 211; ias < 240; ias += 2) {
        setIas(ias);
        frame();
    }
    EXPECT_EQ(sent(FlapsSpeedbrake::kEventFlapsDetent1), (std::vector<Event>{{FlapsSpeedbrake::kEventFlapsDetent1, 0}}));
    // The host's handle follows to 1: slats only, nothing more is sent.
    sim->keyEvents().clearLog();
    // The handle arriving at 1 is the result of the module's own event. It must not be taken for a
    // new lever movement by the pilot, which would start another detent event.
    setHandle(1);
    sim->runFrames(5);
    EXPECT_TRUE(sent().empty());
}

TEST_F(FlapsSpeedbrakeTest, HandleMovesBetweenTheIntermediateDetents) {
    struct Case {
        int from, to;
        double ias;
        std::vector<Event> expected;
    };
    const Case cases[] = {
        // In flight at 1 (slats only), the lever to 2 gives the host's detent 3.
        {1, 2, 180, {{FlapsSpeedbrake::kEventFlapsDetent3, 0}}},
        // From 3 back to 2 above the retraction speed: slats only.
        {3, 2, 215, {{FlapsSpeedbrake::kEventFlapsDetent1, 0}}},
        // From 3 to 2 slowly: slats and flaps, nothing sent.
        {3, 2, 180, {}},
    };
    // Each case first passes through 0 and then 1 at 150 knots, above the low-speed switch, so
    // that the module starts from slats only whatever the previous case left behind. The host's
    // detent 2 is used for lever 1 with flaps, hence a move from slats only to handle 2 is
    // answered with detent 3.
    for (const Case& c : cases) {
        setIas(c.ias);
        setHandle(0);
        frame();
        setIas(150);
        setHandle(1);   // slats only
        frame();
        setHandle(c.from);
        setIas(c.ias);
        frame();
        sim->keyEvents().clearLog();
        setHandle(c.to);
        frame();
        EXPECT_EQ(sent(), c.expected) << c.from << "->" << c.to << " at " << c.ias;
    }
}

TEST_F(FlapsSpeedbrakeTest, LeverStepsSendTheSpoilerValues) {
    for (int i = 0; i < 6; ++i) flaps().stepSpeedbrake(+1);   // stops at the top step
    flaps().stepSpeedbrake(-10);                               // and at 0
    frame();
    std::vector<Event> expected;
    // Three equal steps lead from 5900 to 8192: (8192 - 5900) / 3 = 764. A step beyond the top
    // still sends its 8192 again, so six upward calls give six events, and the -10 gives a single
    // 0.
    for (int v : {5900, 6664, 7428, 8192, 8192, 8192, 0}) expected.emplace_back(FlapsSpeedbrake::kEventSpoilerSet, v);
    EXPECT_EQ(sent(FlapsSpeedbrake::kEventSpoilerSet), expected);
    EXPECT_EQ(flaps().getSpeedbrakeStep(), 0);
}

TEST_F(FlapsSpeedbrakeTest, LeverVariableValuesBeyondTheLeverAreClamped) {
    struct Case {
        int step;
        int expectedStep;
        std::int32_t expectedValue;
    };
    std::vector<std::string> lines;
    // Level and sink belong to the whole process, so the level is saved here and restored at the
    // end.
    const int traceLevel = platform::crt::traceLevel();
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    // A step outside 0 to 4 is brought to the nearer end and leaves one trace line, while a valid
    // step leaves none. The lever variable is 25 per step, so 40 ends at step 4 and 100.
    for (Case c : {Case{2, 2, 6664}, Case{40, 4, 8192}, Case{-3, 0, 0}, Case{4, 4, 8192}}) {
        sim->keyEvents().clearLog();
        lines.clear();
        // The lever variable, which the bridge applies every step, agrees.
        sim->named().setByName("LV_SpeedbrakeLever", c.expectedStep * 25.0);
        flaps().setSpeedbrakeStep(c.step);
        EXPECT_EQ(lines.size(), c.step == c.expectedStep ? 0u : 1u) << c.step;
        frame();
        EXPECT_EQ(flaps().getSpeedbrakeStep(), c.expectedStep) << c.step;
        EXPECT_EQ(flaps().getLeverAnimation(), c.expectedStep * 25) << c.step;
        EXPECT_EQ(sent(FlapsSpeedbrake::kEventSpoilerSet), (std::vector<Event>{{FlapsSpeedbrake::kEventSpoilerSet, c.expectedValue}}));
    }
    // The sink refers to the local vector and has to be removed before the vector goes away.
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(traceLevel);
}

TEST_F(FlapsSpeedbrakeTest, AHandlePositionCountThatWouldDivideByZeroIsRefused) {
    std::vector<std::string> lines;
    const int traceLevel = platform::crt::traceLevel();
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    // The step size is divided by the position count less two, so 2 would divide by zero. A
    // refused call changes nothing at all: the half position stays 8192 although 9000 was passed
    // with it.
    for (int positions : {2, 1, 0, -4}) {
        flaps().setSpoilerTuning(9000, 4000, positions);
        EXPECT_EQ(flaps().spoilerPositions(), 5);
        EXPECT_EQ(flaps().spoilerHalfPosition(), 8192);
    }
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(traceLevel);
    EXPECT_EQ(lines.size(), 4u);
    flaps().setSpoilerTuning(9000, 4000, 3);   // one step between: (9000 - 4000) / 1
    // The first step gives 4000 and the second 9000, the top. The third stays there and sends 9000
    // again.
    flaps().stepSpeedbrake(+1);
    flaps().stepSpeedbrake(+1);
    flaps().stepSpeedbrake(+1);
    frame();
    EXPECT_EQ(sent(FlapsSpeedbrake::kEventSpoilerSet),
              (std::vector<Event>{{FlapsSpeedbrake::kEventSpoilerSet, 4000}, {FlapsSpeedbrake::kEventSpoilerSet, 9000},
                                  {FlapsSpeedbrake::kEventSpoilerSet, 9000}}));
}

TEST_F(FlapsSpeedbrakeTest, SpoilerKeyEchoIsSwallowedAndTheSecondPressWorks) {
    setAirborne(3000);
    frame();
    sim->keyEvents().clearLog();
    // The module answers a press with a toggle event of its own, which returns to it through the
    // key hook. Were that echo handled as another press, a second spoiler value would follow the
    // 8192.
    flaps().onSpoilerKey();   // the pilot's press: spoilers retracted, so the top step
    frame();                  // the module's own toggle comes back through the key hook
    EXPECT_EQ(sent(), (std::vector<Event>{{FlapsSpeedbrake::kEventSpoilerToggle, 0}, {FlapsSpeedbrake::kEventSpoilerSet, 8192}}));
    EXPECT_EQ(flaps().getSpeedbrakeStep(), 4);

    // The next press is decided by the spoiler positions the host reports, so they are put out
    // here before it.
    setSpoilers(8192, 8192);
    frame();
    sim->keyEvents().clearLog();
    flaps().onSpoilerKey();   // second press: in flight with the spoilers out, they retract
    frame();
    EXPECT_EQ(sent(), (std::vector<Event>{{FlapsSpeedbrake::kEventSpoilerToggle, 0}, {FlapsSpeedbrake::kEventSpoilerSet, 0}}));
    EXPECT_EQ(flaps().getSpeedbrakeStep(), 0);
}

TEST_F(FlapsSpeedbrakeTest, SpoilerKeyCases) {
    struct Case {
        const char* name;
        bool onGround;
        double leftSpoiler;
        int stepBefore;
        bool lock;
        std::vector<Event> spoilerEvents;
        int stepAfter;
    };
    // The toggle is sent in every row, even where no spoiler value follows. With the spoilers out
    // on the ground the lever step decides: from 0 the press goes to the top step, from 2 it only
    // returns the lever to 0. With them retracted, the thrust lock blocks the extension.
    const Case cases[] = {
        {"ground, out, lever at 0", true, 8192, 0, false, {{FlapsSpeedbrake::kEventSpoilerSet, 8192}}, 4},
        {"ground, out, lever up", true, 8192, 2, false, {}, 0},
        {"retracted, alpha floor or TOGA lock", false, 0, 0, true, {}, 0},
        {"retracted", true, 0, 0, false, {{FlapsSpeedbrake::kEventSpoilerSet, 8192}}, 4},
    };
    for (const Case& c : cases) {
        sim->tokens().setDouble(token::kOnGround, c.onGround ? 1.0 : 0.0);
        setSpoilers(c.leftSpoiler, c.leftSpoiler);
        thrust.lock = c.lock;
        // The lever variable, which the bridge applies every step, agrees.
        sim->named().setByName("LV_SpeedbrakeLever", c.stepBefore * 25.0);
        flaps().setSpeedbrakeStep(c.stepBefore);
        // Setting the step sends a spoiler value too. This frame delivers it before the log is
        // cleared, so that it is not counted as an answer to the key.
        frame();
        sim->keyEvents().clearLog();
        flaps().onSpoilerKey();
        frame();   // its echo comes back through the key hook
        EXPECT_EQ(sent(FlapsSpeedbrake::kEventSpoilerSet), c.spoilerEvents) << c.name;
        EXPECT_EQ(countSent(FlapsSpeedbrake::kEventSpoilerToggle), 1) << c.name;
        EXPECT_EQ(flaps().getSpeedbrakeStep(), c.stepAfter) << c.name;
    }
}

TEST_F(FlapsSpeedbrakeTest, GroundSpoilersOnReverseAndBackToIdle) {
    thrust.mode = 0;
    frame();
    // Ground spoilers go to the full 16384, twice the 8192 of the highest lever step.
    EXPECT_EQ(sent(FlapsSpeedbrake::kEventSpoilerSet), (std::vector<Event>{{FlapsSpeedbrake::kEventSpoilerSet, 16384}}));
    sim->runFrames(3);   // deployed once only
    EXPECT_EQ(countSent(FlapsSpeedbrake::kEventSpoilerSet), 1);
    sim->keyEvents().clearLog();
    thrust.mode = 1;
    frame();
    EXPECT_EQ(sent(FlapsSpeedbrake::kEventSpoilerSet), (std::vector<Event>{{FlapsSpeedbrake::kEventSpoilerSet, 0}}));
    sim->runFrames(3);
    EXPECT_EQ(countSent(FlapsSpeedbrake::kEventSpoilerSet), 1);
}

TEST_F(FlapsSpeedbrakeTest, NoGroundSpoilersOnReverseWhileTheHostIsArmedOrInFlight) {
    // The module answers a host arming with its own disarm event. If the host obeyed, the token
    // would fall to 0 and the case of an armed host could not be held.
    hostFollowsArming = false;   // the host's own arming stays on: the host deploys by itself
    sim->tokens().setDouble(token::kSpoilersArmed, 1.0);
    frame();
    thrust.mode = 0;
    frame();
    EXPECT_EQ(countSent(FlapsSpeedbrake::kEventSpoilerSet), 0);
    // The arming goes off and the aircraft leaves the ground before the next frame runs. A frame
    // between the two would show reverse on the ground with the host disarmed, which deploys the
    // spoilers.
    sim->tokens().setDouble(token::kSpoilersArmed, 0.0);
    setAirborne(500);
    frame();
    EXPECT_EQ(countSent(FlapsSpeedbrake::kEventSpoilerSet), 0);
}

TEST_F(FlapsSpeedbrakeTest, SpeedBrakesRetractWithFullFlapsInFlightOrClimbThrust) {
    struct Case {
        const char* name;
        double radioAltitude;
        double trailingEdge;
        int mode;
        bool retracts;
    };
    // The flap position counts from the trailing edge: 9362 is 20 / 35 * 16384, short of full. The
    // height limit is exclusive, so exactly 10 ft does not retract. Modes 5 and 6 retract without
    // flaps, mode 4 does not.
    const Case cases[] = {
        {"FULL above 10 ft", 500, 16384, 2, true},
        {"FULL at 10 ft", 10, 16384, 2, false},
        {"CONF 3 above 10 ft", 500, 9362, 2, false},
        {"MCT", 500, 0, 5, true},
        {"TOGA", 3000, 0, 6, true},
        {"FLX", 3000, 0, 4, false},
    };
    for (const Case& c : cases) {
        setAirborne(c.radioAltitude);
        setSpoilers(7428, 7428);
        sim->tokens().setDouble(token::kRightTrailingEdgeFlap, c.trailingEdge);
        thrust.mode = c.mode;
        frame();
        sim->keyEvents().clearLog();
        // The new values have settled in the two frames before, so a single frame is counted and
        // has to hold exactly one retraction.
        sim->runFrame();
        std::vector<Event> expected;
        if (c.retracts) expected.emplace_back(FlapsSpeedbrake::kEventSpoilerSet, 0);
        EXPECT_EQ(sent(FlapsSpeedbrake::kEventSpoilerSet), expected) << c.name;
    }
}

TEST_F(FlapsSpeedbrakeTest, GroundArmingIsKeptByTheModuleAndHandedOverAtTakeOffThrust) {
    sim->tokens().setDouble(token::kSpoilersArmed, 1.0);   // the pilot arms the host's spoilers
    frame();
    EXPECT_EQ(flaps().isGroundSpoilersArmed(), 1);
    // The module takes the arming over: it disarms the host and remembers the arming itself.
    EXPECT_EQ(sent(), (std::vector<Event>{{FlapsSpeedbrake::kEventSpoilerArmOff, 0}, {FlapsSpeedbrake::kEventSpoilersRetract, 0}}));
    sim->runFrames(3);   // the host followed the module's events
    // The host's token has dropped to 0 by now through the module's own event, and that must not
    // count as the pilot disarming.
    EXPECT_EQ(flaps().isGroundSpoilersArmed(), 1);
    sim->keyEvents().clearLog();
    // At this thrust the arming goes back to the host, once only although the mode stays at 4 for
    // the frames that follow.
    thrust.mode = 4;
    frame();
    EXPECT_EQ(sent(), (std::vector<Event>{{FlapsSpeedbrake::kEventSpoilerArmOn, 0}}));
    sim->runFrames(3);
    EXPECT_EQ(countSent(FlapsSpeedbrake::kEventSpoilerArmOn), 1);

    // A second arming toggles the module's arming off again.
    sim.reset();
    steps().clear();
    start({"Flight Control Unit", "System"});
    flaps().setPeers(&thrust);
    followArmingEvents();
    thrust.mode = 1;
    sim->tokens().setDouble(token::kSpoilersArmed, 1.0);
    frame();
    EXPECT_EQ(flaps().isGroundSpoilersArmed(), 1);
    // The host obeyed the disarm event after the first arming, so this 1 is a fresh change of the
    // token and not the old one still standing.
    sim->tokens().setDouble(token::kSpoilersArmed, 1.0);
    frame();
    EXPECT_EQ(flaps().isGroundSpoilersArmed(), 0);
}

TEST_F(FlapsSpeedbrakeTest, FullSpoilersDisarm) {
    setAirborne(2000);
    sim->tokens().setDouble(token::kSpoilersArmed, 1.0);
    frame();
    EXPECT_EQ(flaps().isGroundSpoilersArmed(), 1);
    sim->keyEvents().clearLog();
    setSpoilers(16384, 16384);
    sim->tokens().setDouble(token::kOnGround, 1.0);
    // The host's arming is taken away in the same step as the full spoilers appear, so that a 1
    // left in the token cannot pass for another arming and toggle the result.
    sim->tokens().setDouble(token::kSpoilersArmed, 0.0);
    frame();
    EXPECT_EQ(flaps().isGroundSpoilersArmed(), 0);
    EXPECT_GE(countSent(FlapsSpeedbrake::kEventSpoilerArmOff), 1);
}

TEST_F(FlapsSpeedbrakeTest, LeverAnimationMovesFiveUnitsAFrame) {
    std::int32_t id = sim->named().registerVariable("LV_SpeedbrakeLever");
    sim->runFrames(40);   // past the 2 s after the resume
    flaps().stepSpeedbrake(+1);
    flaps().stepSpeedbrake(+1);
    std::vector<double> seen;
    // Two steps set a target of 2 * 25 = 50, reached after ten frames of 5 units. The last two
    // frames show that the lever stops there and does not overshoot.
    for (int i = 0; i < 12; ++i) {
        sim->runFrame();
        seen.push_back(sim->named().get(id));
    }
    EXPECT_EQ(seen, (std::vector<double>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 50, 50}));
    EXPECT_EQ(flaps().isLeverAnimating(), 0);
}

TEST_F(FlapsSpeedbrakeTest, AClickJustAfterAResumeIsNotUndoneByTheLeverVariable) {
    std::int32_t id = sim->named().registerVariable("LV_SpeedbrakeLever");
    sim->setSuspended(true);
    frame();
    sim->setSuspended(false);
    frame();
    flaps().stepSpeedbrake(+1);
    // The variable setter still reads 0 for a while: nothing may move the lever back.
    for (int i = 0; i < 20; ++i) {
        // The division drops the fraction, so a lever still on its way to 25 reads as step 0.
        // Accepting that value would cancel the click made just before.
        flaps().setSpeedbrakeStep(static_cast<int>(sim->named().get(id)) / 25);
        sim->clock().set(sim->clock().now() + 0.05);
        frame();
    }
    EXPECT_EQ(flaps().getSpeedbrakeStep(), 1);
    // Once the lever has travelled there the setter works again.
    sim->runFrames(60);
    EXPECT_EQ(sim->named().get(id), 25.0);
    // No frame runs between this call and the check, so the setter has to take effect at once. The
    // travel to 25 needs only five frames, well within the sixty run above.
    flaps().setSpeedbrakeStep(0);
    EXPECT_EQ(flaps().getSpeedbrakeStep(), 0);
}

}  // namespace
