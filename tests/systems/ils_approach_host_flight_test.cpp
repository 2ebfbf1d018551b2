// The module flying an ILS approach on the stand-in host: the host's flight
// model, radios and autopilot answer the key events the autoflight sends,
// from the APPR button down to the roll-out and the flight-director reset.
// The checks are the modes and the events, not the exact trajectory.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/systems/ils_approach_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace ils_test;

// The frequency is BCD without its leading 1, so 0x1155 is 111.55 MHz and 0x0950 is 109.50. Rows
// that stop early take the defaults of Approach: no wind, flap detent 3, 150 kt. A wind from 340
// against course 250 is a pure crosswind from the right, and one from 160 a pure crosswind from
// the left. An offset of 2 NM closed at 30 degrees uses up 2 / tan 30 = 3.5 NM along the course,
// so about 11.5 of the 15 NM are left when the beam is reached.
const Approach kApproaches[] = {
    {"EddfCentreLine", "EDDF", "25C", 0x1155, 250.0, 15.0, 0.0, 0.0, 4000.0},
    {"EddfInterceptFromTheRight", "EDDF", "25C", 0x1155, 250.0, 15.0, 2.0, 30.0, 4000.0},
    {"EgllInterceptFromTheLeft", "EGLL", "27L", 0x0950, 269.67, 15.0, -2.0, 30.0, 3500.0},
    {"EddmHighFieldCentreLine", "EDDM", "26R", 0x0870, 263.385, 14.0, 0.0, 0.0, 5000.0},
    {"EddfCrosswindFromTheRight", "EDDF", "25C", 0x1155, 250.0, 15.0, 0.0, 0.0, 4000.0, 340.0, 15.0},
    {"EddfStrongCrosswindFromTheLeft", "EDDF", "25C", 0x1155, 250.0, 15.0, 1.5, 30.0, 4000.0, 160.0, 25.0},
    {"EddfStrongHeadwind", "EDDF", "25C", 0x1155, 250.0, 15.0, 0.0, 0.0, 4000.0, 250.0, 30.0},
    {"EddfTailwind", "EDDF", "25C", 0x1155, 250.0, 15.0, 0.0, 0.0, 4000.0, 70.0, 10.0},
    {"EgllFlapsFull", "EGLL", "27L", 0x0950, 269.67, 15.0, 0.0, 0.0, 3500.0, 0.0, 0.0, 5, 140},
};

class IlsApproachFlown : public IlsApproachTest, public ::testing::WithParamInterface<Approach> {};

TEST_P(IlsApproachFlown, CapturesLandsRollsOutAndResetsTheDirectors) {
    const Approach& a = GetParam();
    setUpApproach(a);
    // A failed ASSERT inside setUpApproach only leaves that helper, so the test has to stop itself
    // here or it would fly on from a half-built state.
    if (HasFatalFailure()) return;
    // recordModes keeps the first time each mode showed. This sample proves that the localizer was
    // not armed before the button, so the times compared below start with the APPR press.
    recordModes();
    ASSERT_FALSE(seenMode("LOC armed"));

    dispatchCommand(kCommandApproach);
    deliver();
    nextFrame();
    // On the centre line the localizer captures in the update that arms it.
    EXPECT_TRUE(seenMode("LOC armed") || (a.offsetNm == 0.0 && seenMode("LOC*"))) << "APPR arms the localizer";
    EXPECT_TRUE(seenMode("G/S armed")) << "and the glide slope";
    EXPECT_TRUE(fcu_panel::isFcuApprLightOn()) << "the APPR light";
    EXPECT_FALSE(fcu_panel::isFcuLocLightOn());

    // From an intercept the glide slope may capture before the localizer settles.
    ASSERT_TRUE(flyUntil([&] { return shows("vertical", "G/S") && shows("lateral", "LOC"); }, 400)) << "G/S and LOC engage";
    ASSERT_TRUE(flyUntil([&] { return radioHeightFt() < 800.0; }, 400));
    // Each stage has its own time limit, counted in simulated time: 400 s are 7200 frames. A
    // time-out stops the test at the stage that failed instead of letting later checks fail in its
    // wake.
    ASSERT_TRUE(flyUntil([&] { return shows("vertical", "FLARE"); }, 400)) << "FLARE";
    // The flare hands the host its altitude hold toward the ground at the flare rate.
    EXPECT_EQ(sentCount(kApproachHoldOff), 1);
    // The target lies far below the runways of the table, so the altitude hold cannot level the
    // aircraft off above the ground; the vertical speed of -400 alone shapes the last feet.
    EXPECT_EQ(lastValue(kAltitudeSet), -2000);
    EXPECT_EQ(lastValue(kVerticalSpeedSet), -400);
    EXPECT_LT(radioHeightFt(), 50.0) << "at the flare height";
    ASSERT_TRUE(flyUntil([&] { return sim->tokens().getDouble(token::kOnGround) != 0.0; }, 60)) << "touchdown";
    ASSERT_TRUE(flyUntil([&] { return shows("vertical", "ROLL OUT"); }, 5)) << "ROLL OUT";
    // The crew brings the levers to idle; the autobrake stops the aircraft.
    thrust().onThrottleAxis(axisFor(0));
    ASSERT_TRUE(flyUntil([&] { return groundSpeedKt() < 80.0; }, 60));
    // Both halves are needed: isFdResetInProgress() is also false before the reset begins, so the
    // condition waits until the reset has been seen and is over. The 120 s cover the minute that
    // passes after touchdown.
    ASSERT_TRUE(flyUntil([&] { return seenMode("FD reset") && !af().isFdResetInProgress(); }, 120)) << "FD reset";
    EXPECT_EQ(fmgc().getFlightPhase(), 9) << "the FMGC's phase: slowed down after the landing";

    // On the centre line the localizer may go straight to LOC*, so LOC armed is never recorded and
    // inOrder would fail on the missing entry. Only the offset approaches must show it.
    if (a.offsetNm != 0.0) {
        EXPECT_TRUE(inOrder("LOC armed", "LOC*"));
    }
    // inOrder accepts equal times, so two modes that first show in the same frame still pass; a
    // mode that never showed fails.
    EXPECT_TRUE(inOrder("LOC*", "LOC"));
    EXPECT_TRUE(inOrder("G/S armed", "G/S*"));
    EXPECT_TRUE(inOrder("G/S*", "G/S"));
    EXPECT_TRUE(inOrder("LOC", "LAND"));
    EXPECT_TRUE(inOrder("G/S", "LAND"));
    EXPECT_TRUE(inOrder("LAND", "FLARE"));
    EXPECT_TRUE(inOrder("FLARE", "on ground"));
    EXPECT_TRUE(inOrder("on ground", "ROLL OUT"));
    EXPECT_TRUE(inOrder("ROLL OUT", "FD reset"));
    // recordModes gathers these maxima only above 200 ft, with LOC and G/S both engaged or LAND
    // shown, so the swings during the captures do not count.
    EXPECT_LT(worstLocalizer, 0.15) << "on the localizer down to 200 ft";
    EXPECT_LT(worstGlideSlope, 0.25) << "on the glide slope down to 200 ft";

    EXPECT_GE(sentCount(kLocalizerHoldOn), 1) << "the host's localizer hold";
    EXPECT_GE(sentCount(kApproachHoldOn), 1) << "the host's approach hold";
    // Only events sent by the module since the mark at the end of setUpApproach are listed. The
    // directors were switched on through the token before that, so this does not count as a
    // toggle.
    const std::vector<double> toggles = sentTimes(kFlightDirectorToggle);
    // Fatal on purpose, since the lines below index both entries. An even number of toggles also
    // brings the directors back to the state they started in.
    ASSERT_EQ(toggles.size(), 2u) << "the directors off and on again";
    EXPECT_GE(toggles[0] - firstSeen["on ground"], 60.0) << "a minute after touchdown";
    EXPECT_LT(toggles[0] - firstSeen["on ground"], 61.0);
    // Half a second is nine frames at 18 per second; the lower bound sits slightly under it to
    // leave room for timing.
    EXPECT_GT(toggles[1] - toggles[0], 0.45) << "on again half a second later";
    EXPECT_LT(toggles[1] - toggles[0], 1.0);
    EXPECT_EQ(sim->tokens().getDouble(token::kFlightDirector), 1.0) << "and on at the end";
    EXPECT_EQ(sharedData().getInt(kSlotLsSwitch), 0) << "LS off with the reset";

    // The touchdown in the touchdown zone, on the centre line.
    EXPECT_GT(touchdownAlongM, 150.0);
    EXPECT_LT(touchdownAlongM, 900.0);
    EXPECT_LT(std::fabs(touchdownCrossM), 10.0);
    // The offset is in nautical miles, hence the 1852 to compare in metres. Touchdown was checked
    // from the recorded point; this is the place after the roll-out and the reset. For a runway it
    // cannot find, runwayOffsetNm returns 1e9, which fails this bound too.
    EXPECT_LT(std::fabs(crossTrackNm(a)) * 1852.0, 20.0) << "on the runway, near its centre line";
    host::flight::RunwayThreshold th;
    ASSERT_TRUE(flight.world().threshold(a.airport, a.runway, &th));
    double along = alongTrackNm(a);
    EXPECT_GT(along, 0.0) << "past the threshold";
    EXPECT_LT(along, th.lengthM / 1852.0) << "stopped on the runway";
}

INSTANTIATE_TEST_SUITE_P(Runways, IlsApproachFlown, ::testing::ValuesIn(kApproaches),
                         [](const ::testing::TestParamInfo<Approach>& info) { return std::string(info.param.name); });


// LOC alone tracks the localizer and leaves the altitude held; APPR later
// adds the glide slope.
TEST_F(IlsApproachTest, LocalizerAloneThenTheGlideSlopeWithApproach) {
    // Two miles farther out than most rows of the table, which leaves room to fly level on the
    // localizer before the glide slope is wanted.
    const Approach a{"EddfLocalizerFirst", "EDDF", "25C", 0x1155, 250.0, 17.0, 1.5, 30.0, 4000.0, 0.0, 0.0, 3, 160};
    setUpApproach(a);
    if (HasFatalFailure()) return;
    dispatchCommand(kCommandLocalizer);
    deliver();
    nextFrame();
    EXPECT_TRUE(seenMode("LOC armed"));
    EXPECT_FALSE(seenMode("G/S armed")) << "LOC does not arm the glide slope";
    EXPECT_TRUE(fcu_panel::isFcuLocLightOn()) << "the LOC light";
    EXPECT_FALSE(fcu_panel::isFcuApprLightOn());
    // The modes are read from the logic here, not by the names shown on the annunciator. LOC* is a
    // separate earlier mode, so this waits until the capture is complete.
    ASSERT_TRUE(flyUntil([&] { return af().getLateralMode() == AF::kLocalizer; }, 300)) << "LOC engages";
    EXPECT_TRUE(inOrder("LOC armed", "LOC*"));
    // The two host holds tell the cases apart: localizer hold alone steers only laterally, and the
    // approach hold must stay off until APPR is pressed.
    EXPECT_EQ(sim->tokens().getDouble(token::kNavHold), 1.0) << "the host's localizer hold";
    EXPECT_EQ(sim->tokens().getDouble(token::kApproachHold), 0.0) << "and not its approach hold";
    double level = flight.state().altitudeM / 0.3048;
    // Twenty seconds at 160 kt are about 0.9 NM, time enough for an unwanted descent or a
    // glide-slope capture to show.
    fly(20);
    EXPECT_NEAR(flight.state().altitudeM / 0.3048, level, 100.0) << "the altitude stays held";
    EXPECT_FALSE(seenMode("G/S*"));
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude);

    dispatchCommand(kCommandApproach);
    deliver();
    nextFrame();
    EXPECT_TRUE(seenMode("G/S armed"));
    EXPECT_TRUE(fcu_panel::isFcuApprLightOn());
    EXPECT_FALSE(fcu_panel::isFcuLocLightOn());
    // APPR with the localizer already engaged only adds the glide slope; it must not drop LOC back
    // to armed.
    EXPECT_EQ(af().getLateralMode(), AF::kLocalizer) << "the localizer stays engaged";
    ASSERT_TRUE(flyUntil([&] { return af().getVerticalMode() == AF::kGlideslope; }, 400)) << "G/S engages";
    EXPECT_TRUE(inOrder("G/S armed", "G/S*"));
    EXPECT_EQ(af().getLateralMode(), AF::kLocalizer);
    EXPECT_EQ(sim->tokens().getDouble(token::kApproachHold), 1.0) << "the host flies the approach";
    EXPECT_EQ(sim->tokens().getDouble(token::kGlideslopeHold), 1.0) << "on the glide slope";
    ASSERT_TRUE(flyUntil([&] { return radioHeightFt() < 1000.0; }, 400));
    EXPECT_LT(std::fabs(sim->tokens().getDouble(token::kCourseDeviation)), 0.1);
    EXPECT_LT(std::fabs(sim->tokens().getDouble(token::kGlideslopeDeviation)), 0.2);
}


// APPR armed before the ILS is tuned: nothing is captured on the silent
// receiver, and the captures follow once the localizer is received.
TEST_F(IlsApproachTest, ArmedBeforeTheIlsIsTunedCapturesOnlyOnceItIsReceived) {
    const Approach a{"EddfTunedLate", "EDDF", "25C", 0x1155, 250.0, 15.0, 0.0, 0.0, 4000.0};
    setUpApproach(a);
    if (HasFatalFailure()) return;
    // Comes after setUpApproach, which tunes the ILS itself and would overwrite this value.
    sim->tokens().setInt(token::kNav1Active, 0x0800);   // NAV1 on 108.00, where nothing transmits
    fly(1);
    ASSERT_EQ(sim->tokens().getDouble(token::kCourseValid), 0.0) << "no localizer received";
    dispatchCommand(kCommandApproach);
    deliver();
    // The aircraft is on the centre line, where a received localizer could capture in the very
    // update that arms it. Ten seconds in heading mode therefore show that the missing signal is
    // what holds the capture back.
    fly(10);
    EXPECT_EQ(af().getLateralMode(), AF::kHeading) << "no capture without a localizer";
    EXPECT_EQ(af().getArmedLateralMode(), AF::kLocalizer);
    EXPECT_EQ(sim->tokens().getDouble(token::kNavHold), 0.0) << "the host's localizer hold stays off";
    EXPECT_FALSE(seenMode("LOC*"));

    // Only the radio changes. APPR is not pressed again, so the captures must come from the modes
    // that stayed armed.
    sim->tokens().setInt(token::kNav1Active, a.navBcd);
    ASSERT_TRUE(flyUntil([&] { return af().getVerticalMode() == AF::kGlideslope && af().getLateralMode() == AF::kLocalizer; },
                         400))
        << "G/S and LOC engage";
    EXPECT_TRUE(inOrder("LOC armed", "LOC*"));
    EXPECT_TRUE(inOrder("G/S armed", "G/S*"));
}

// APPR pressed again before the captures disarms both: the aircraft flies on
// through the beams on its heading and altitude.
TEST_F(IlsApproachTest, ApproachPressedAgainDisarmsAndNothingCaptures) {
    const Approach a{"EddfDisarmed", "EDDF", "25C", 0x1155, 250.0, 16.0, 2.0, 30.0, 4000.0, 0.0, 0.0, 3, 160};
    setUpApproach(a);
    if (HasFatalFailure()) return;
    // Read before the button is pressed, as the reference for the heading check at the end.
    const double heading = sim->tokens().getDouble(token::kAutopilotHeading);
    dispatchCommand(kCommandApproach);
    deliver();
    fly(5);
    ASSERT_EQ(af().getArmedVerticalMode(), AF::kGlideslope);
    ASSERT_EQ(af().getArmedLateralMode(), AF::kLocalizer);
    dispatchCommand(kCommandApproach);
    deliver();
    EXPECT_EQ(af().getArmedVerticalMode(), AF::kVerticalNone);
    EXPECT_EQ(af().getArmedLateralMode(), AF::kLateralNone);
    EXPECT_FALSE(fcu_panel::isFcuApprLightOn());
    // Clears what was recorded while armed. Since recordModes keeps only first sightings, an entry
    // found after this was made after the disarming.
    firstSeen.clear();
    double level = flight.state().altitudeM / 0.3048;
    // At 160 kt this is about 6.7 NM, and at 30 degrees to the course half of it goes sideways.
    // Starting 2 NM to the right, the aircraft ends more than 1 NM to the left, well past the -0.5
    // checked below.
    fly(150);   // across the localizer and under the glide slope's intercept point
    EXPECT_FALSE(seenMode("LOC*"));
    EXPECT_FALSE(seenMode("G/S*"));
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    EXPECT_EQ(sim->tokens().getDouble(token::kApproachHold), 0.0) << "no host approach hold";
    EXPECT_EQ(sim->tokens().getDouble(token::kNavHold), 0.0) << "no host localizer hold";
    EXPECT_NEAR(flight.state().altitudeM / 0.3048, level, 100.0) << "the altitude stays held";
    // std::remainder brings the difference into -180 to 180, so 359 against 1 counts as -2 degrees
    // and not 358.
    EXPECT_NEAR(std::remainder(sim->tokens().getDouble(token::kMagneticHeading) - heading, 360.0), 0.0, 3.0) << "and the heading";
    EXPECT_LT(crossTrackNm(a), -0.5) << "flown on through the localizer to its other side";
}

// TOGA in LAND: the go-around leaves the beams and climbs away.
TEST_F(IlsApproachTest, TogaInLandGoesAroundAndClimbs) {
    const Approach a{"EddfGoAround", "EDDF", "25C", 0x1155, 250.0, 15.0, 0.0, 0.0, 4000.0};
    setUpApproach(a);
    if (HasFatalFailure()) return;
    // Set only after setUpApproach has levelled off and checked the 4000 ft on the FCU. It lies
    // 1000 ft above the approach altitude, so the go-around has room to climb.
    af().setSelectedAltitude(5000);   // the missed-approach altitude
    fmgc().setFmsFlightPhase(6);      // the approach phase, as the MCDU activates it
    dispatchCommand(kCommandApproach);
    deliver();
    // Stage 1 is LAND. Testing the height as well puts the go-around low on the beams, not at the
    // moment LAND engages.
    ASSERT_TRUE(flyUntil([&] { return af().getAutolandStage() == 1 && radioHeightFt() < 300.0; }, 600)) << "LAND";
    mark();
    thrust().onThrottleAxis(axisFor(100));   // TOGA
    fly(2);
    EXPECT_EQ(af().getAutolandStage(), 0);
    EXPECT_EQ(af().getVerticalMode(), AF::kSrs);
    EXPECT_EQ(af().getLateralMode(), AF::kGoAroundTrack);
    EXPECT_EQ(sim->tokens().getDouble(token::kApproachHold), 0.0) << "the host's approach hold is off";
    EXPECT_EQ(sim->tokens().getDouble(token::kGlideslopeHold), 0.0) << "and its glide-slope hold";
    // Taken two seconds after TOGA, when the aircraft may still be sinking. Gaining 500 ft in the
    // next 30 s needs an average of 1000 ft/min.
    double lowest = radioHeightFt();
    fly(30);
    EXPECT_EQ(sim->tokens().getDouble(token::kOnGround), 0.0) << "never on the ground";
    EXPECT_GT(radioHeightFt(), lowest + 500.0) << "climbing away";
    EXPECT_GT(flight.state().verticalSpeed, 0.0);
}

// TOGA at the decision height: SRS climbs toward the FCU's missed-approach
// altitude, ALT* takes it there and ALT holds it, with no climb beyond it.
TEST_F(IlsApproachTest, AGoAroundLevelsAtTheMissedApproachAltitude) {
    const Approach a{"EgllGoAround", "EGLL", "27L", 0x0950, 269.67, 15.0, 0.0, 0.0, 3500.0};
    setUpApproach(a);
    if (HasFatalFailure()) return;
    // Just 500 ft above the approach altitude of 3500, so ALT* has to take over from SRS during
    // the climb.
    constexpr int kMissedApproachAltitude = 4000;
    af().setSelectedAltitude(kMissedApproachAltitude);
    fmgc().setFmsFlightPhase(6);
    dispatchCommand(kCommandApproach);
    deliver();
    ASSERT_TRUE(flyUntil([&] { return af().getAutolandStage() == 1 && radioHeightFt() < 250.0; }, 600)) << "decision height";
    thrust().onThrottleAxis(axisFor(100));   // TOGA
    fly(2);
    ASSERT_EQ(af().getVerticalMode(), AF::kSrs);
    EXPECT_EQ(af().getLateralMode(), AF::kGoAroundTrack);
    ASSERT_TRUE(flyUntil([&] { return af().getVerticalMode() == AF::kAltitudeCapture; }, 300)) << "ALT*";
    double highest = 0.0;
    // The predicate runs after each frame, so it doubles as a sampler: the altitude is recorded
    // before the mode is tested, and the frame in which ALT engages still counts toward the peak.
    ASSERT_TRUE(flyUntil(
        [&] {
            highest = std::max(highest, sim->tokens().getDouble(token::kBaroAltitude));
            return af().getVerticalMode() == AF::kAltitude;
        },
        120))
        << "ALT after ALT*";
    // A further minute, sampled once a second, catches an overshoot or a drift that comes after
    // ALT has engaged.
    for (int s = 0; s < 60; ++s) {
        fly(1);
        highest = std::max(highest, sim->tokens().getDouble(token::kBaroAltitude));
    }
    EXPECT_EQ(af().getVerticalMode(), AF::kAltitude) << "still holding";
    EXPECT_NEAR(sim->tokens().getDouble(token::kBaroAltitude), kMissedApproachAltitude, 100.0);
    // The peak covers everything from ALT* onward and may reach just under 4250 ft, while the
    // altitude at the end must be within 100 ft of 4000.
    EXPECT_LT(highest, kMissedApproachAltitude + 250.0) << "no overshoot";
    EXPECT_EQ(sim->tokens().getDouble(token::kAutopilotAltitude), kMissedApproachAltitude) << "the host holds the FCU's";
}

}  // namespace
