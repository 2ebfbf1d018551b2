// The module flying an ILS approach on the stand-in host: the host's flight
// model, radios and autopilot answer the key events the autoflight sends,
// from the APPR button down to the roll-out and the flight-director reset.
// The checks are the modes and the events, not the exact trajectory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "frame/key_commands.h"
#include "frame/shared_data.h"
#include "host/flight/flight_simulation.h"
#include "host/flight_mode_names.h"
#include "host/runway_frame.h"
#include "panels/fcu_panel.h"
#include "tests/systems/autoflight_fixture.h"

namespace {

using AF = AutoflightLogic;
using host::flight::bearingDeg;
using host::flight::destination;
using host::flight::distanceNm;

constexpr double kFramesPerSecond = 18.0;
constexpr int kCommandAp1 = 40;
constexpr int kCommandLocalizer = 43;
constexpr int kCommandApproach = 44;
constexpr int kCommandLandingSystem = 76;
constexpr std::uint32_t kFlightDirectorToggle = 66288;
constexpr std::uint32_t kApproachHoldOn = 65806;
constexpr std::uint32_t kLocalizerHoldOn = 65805;
constexpr std::uint32_t kApproachHoldOff = 65814;
constexpr std::uint32_t kAltitudeSet = 66124;
constexpr std::uint32_t kVerticalSpeedSet = 66036;

int axisFor(double percent) { return static_cast<int>(190 + percent / 100.0 * (32575 - 190)) - 16384; }

struct Approach {
    const char* name;
    const char* airport;
    const char* runway;
    int navBcd;          // the localizer's frequency as the radio panel sets it
    double courseDeg;    // the localizer course
    double distanceNm;   // from the threshold
    double offsetNm;     // to the right of the centre line (negative: left)
    double interceptDeg; // heading off the course toward the centre line
    double altitudeFt;   // below the glide path, so it captures from below
    double windFromDeg = 0.0;
    double windKt = 0.0;
    int flapDetent = 3;  // CONF 3; 5 is FULL
    int selectedSpeed = 150;
};

void PrintTo(const Approach& a, std::ostream* os) { *os << a.name; }

class IlsApproachTest : public autoflight_test::AutoflightTest {
protected:
    void TearDown() override {
        sim.reset();   // the host's last events still reach the aircraft
        AutoflightTest::TearDown();
    }

    // The aircraft in the approach configuration on the given approach, NAV1
    // on the localizer, heading hold and altitude hold with AP1 and A/THR.
    void setUpApproach(const Approach& a) {
        const int selectedSpeed = a.selectedSpeed;
        start({"System", "Flight Control Unit"});
        flight.attach(*sim);
        std::string why;
        ASSERT_TRUE(flight.loadWorld(VELTRA_SOURCE_DIR "/data/navdata", &why)) << why;
        host::flight::Placement p;
        p.airport = a.airport;
        p.runway = a.runway;
        p.distanceNm = a.distanceNm;
        // A little above, so the level-off (which rounds down to 100 ft) holds the intended altitude.
        p.altitudeFt = a.altitudeFt + 30.0;
        p.indicatedKnots = selectedSpeed;
        p.flapDetent = a.flapDetent;
        p.gearDown = true;
        p.enginesRunning = true;
        ASSERT_TRUE(flight.setQuantity("wind_direction", a.windFromDeg, &why)) << why;
        ASSERT_TRUE(flight.setQuantity("wind_speed", a.windKt, &why)) << why;
        ASSERT_TRUE(flight.place(p, &why)) << why;
        host::flight::RunwayThreshold threshold;
        ASSERT_TRUE(flight.world().threshold(a.airport, a.runway, &threshold));
        runway = host::RunwayFrame(a.airport, a.runway, threshold);
        double course = flight.state().headingTrue * 180.0 / M_PI;
        if (a.offsetNm != 0.0) {
            double lat = 0, lon = 0;
            destination(flight.state().latitudeDeg, flight.state().longitudeDeg, course + (a.offsetNm > 0 ? 90.0 : -90.0),
                        std::fabs(a.offsetNm), &lat, &lon);
            ASSERT_TRUE(flight.setQuantity("latitude", lat, &why)) << why;
            ASSERT_TRUE(flight.setQuantity("longitude", lon, &why)) << why;
        }
        double heading = std::fmod(course + (a.offsetNm > 0 ? -a.interceptDeg : a.interceptDeg) + 360.0, 360.0);
        ASSERT_TRUE(flight.setQuantity("heading", heading, &why)) << why;

        auto& t = sim->tokens();
        t.setInt(24, a.navBcd);
        t.setDouble(45, a.courseDeg);
        t.setDouble(792, 1.0);                 // flight directors on
        t.setDouble(109, a.altitudeFt);        // the host holds the present altitude until the module takes it
        t.setDouble(116, selectedSpeed);
        t.setInt(743, 3);                      // autobrake LO
        t.setDouble(324, 1.0);                 // ground spoilers armed
        sim->runFrames(18 * 2);
        thrust().onThrottleAxis(axisFor(0));
        thrust().onThrottleAxis(axisFor(85));   // CL
        sim->runFrames(2);

        // The crew: AP1, A/THR, the FCU altitude the present one and the V/S knob
        // pushed to level off there, heading selected on the intercept heading, selected speed.
        dispatchCommand(kCommandAp1);
        fcu_panel::pressAutothrust();
        fcu_panel::setAltitudeValue(a.altitudeFt);
        fcu_panel::knobCentre(fcu_panel::Knob::VerticalSpeed, fcu_panel::kLeftClick);
        fcu_panel::knobCentre(fcu_panel::Knob::VerticalSpeed, fcu_panel::kLeftRelease);
        fcu_panel::setHeadingValue(heading);
        fcu_panel::knobCentre(fcu_panel::Knob::Heading, fcu_panel::kRightClick);
        fcu_panel::knobCentre(fcu_panel::Knob::Heading, fcu_panel::kRightRelease);
        fcu_panel::setSpeedValue(selectedSpeed);
        dispatchCommand(kCommandLandingSystem);   // LS on for the approach
        deliver();
        sim->runFrames(18 * 5);
        ASSERT_NE(af().getAutopilotState(), 0) << "AP1 engaged";
        ASSERT_TRUE(af().isAutothrustActive());
        ASSERT_EQ(af().getSpeedMode(), AF::kSpeed);
        ASSERT_EQ(af().getLateralMode(), AF::kHeading);
        ASSERT_EQ(sharedData().getInt(kSlotLsSwitch), 1);
        // Levelled off at the altitude the FCU shows.
        const double fcuAltitude = sim->tokens().getDouble(109);
        EXPECT_EQ(fcuAltitude, a.altitudeFt);
        EXPECT_TRUE(shows("vertical", "ALT"));
        EXPECT_NEAR(sim->tokens().getDouble(74), fcuAltitude, 50.0);
        mark();
        markIndex = sim->keyEvents().log().size();
    }

    // Whether a column of the flight mode annunciator shows a mode, by the
    // name the module publishes it under.
    bool shows(const char* column, const char* name) const {
        std::vector<std::string> names;
        std::string why;
        if (!host::flightModeNames(sim->named(), column, &names, &why)) return false;
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // The modes as the flight mode annunciator lists them, each with the
    // time it first showed; the touchdown point in the runway's frame.
    void recordModes() {
        const double now = sim->clock().now();
        auto seen = [&](const char* name) { firstSeen.emplace(name, now); };
        if (shows("armed", "LOC")) seen("LOC armed");
        if (shows("lateral", "LOC*")) seen("LOC*");
        if (shows("lateral", "LOC")) seen("LOC");
        if (shows("armed", "G/S")) seen("G/S armed");
        if (shows("vertical", "G/S*")) seen("G/S*");
        if (shows("vertical", "G/S")) seen("G/S");
        for (const char* stage : {"LAND", "FLARE", "ROLL OUT"}) {
            if (shows("vertical", stage) && shows("lateral", stage)) seen(stage);
        }
        if (af().isFdResetInProgress()) seen("FD reset");
        if (sim->tokens().getDouble(60) != 0.0 && !seenMode("on ground")) {
            seen("on ground");
            touchdownAlongM = runway.alongM(flight.state().latitudeDeg, flight.state().longitudeDeg);
            touchdownCrossM = runway.crossM(flight.state().latitudeDeg, flight.state().longitudeDeg);
        }
        // Established on both beams above the decision height: the largest deviations.
        bool established = (shows("lateral", "LOC") && shows("vertical", "G/S")) || shows("vertical", "LAND");
        if (established && radioHeightFt() > 200.0) {
            worstLocalizer = std::max(worstLocalizer, std::fabs(sim->tokens().getDouble(849)));
            worstGlideSlope = std::max(worstGlideSlope, std::fabs(sim->tokens().getDouble(850)));
        }
    }

    // Flies until the predicate holds or the time is up; false on time-out.
    // With ILS_TRACE set in the environment the flight is printed every 2 s.
    template <typename Predicate>
    bool flyUntil(Predicate done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
            sim->runFrame();
            recordModes();
            if (std::getenv("ILS_TRACE") && i % 36 == 0) trace();
            if (done()) return true;
        }
        return false;
    }

    void fly(double seconds) { flyUntil([] { return false; }, seconds); }
    // The module publishes its modes at its next update.
    void nextFrame() {
        sim->runFrame();
        recordModes();
    }

    void trace() {
        auto& t = sim->tokens();
        std::printf("t=%6.1f h=%6.0f ias=%5.1f vs=%6.0f loc=%+.3f gs=%+.3f", sim->clock().now(), radioHeightFt(),
                    flight.indicatedKnots(), flight.state().verticalSpeed / 0.3048 * 60, t.getDouble(849), t.getDouble(850));
        std::printf(" lat=%d/%d vert=%d/%d land=%d thr=%.1f ph=%d", af().getLateralMode(), af().getArmedLateralMode(),
                    af().getVerticalMode(), af().getArmedVerticalMode(), af().getAutolandStage(),
                    fmgc().getCurrentThrustLimit(), fmgc().getFlightPhase());
        std::printf(" ap/loc/appr/gs/alt=%g,%g,%g,%g,%g ground=%g\n", t.getDouble(103), t.getDouble(105), t.getDouble(112),
                    t.getDouble(111), t.getDouble(108), t.getDouble(60));
    }

    double radioHeightFt() const {
        double h = 0.0;
        flight.quantity("height", &h);
        return h;
    }
    double groundSpeedKt() const {
        double v = 0.0;
        flight.quantity("ground_speed", &v);
        return v;
    }

    // The times the module sent the event since the mark.
    std::vector<double> sentTimes(std::uint32_t id) {
        deliver();
        std::vector<double> out;
        const auto& log = sim->keyEvents().log();
        for (std::size_t i = markIndex; i < log.size(); ++i) {
            if (log[i].origin == host::EventOrigin::Module && log[i].id == id) out.push_back(log[i].time);
        }
        return out;
    }

    bool seenMode(const char* name) const { return firstSeen.count(name) != 0; }
    // Both seen, the first before (or in the same frame as) the second.
    ::testing::AssertionResult inOrder(const char* first, const char* second) const {
        auto a = firstSeen.find(first), b = firstSeen.find(second);
        if (a == firstSeen.end()) return ::testing::AssertionFailure() << first << " never showed";
        if (b == firstSeen.end()) return ::testing::AssertionFailure() << second << " never showed";
        if (a->second > b->second) {
            return ::testing::AssertionFailure() << second << " at " << b->second << " before " << first << " at " << a->second;
        }
        return ::testing::AssertionSuccess();
    }

    // The aircraft's place against the runway: along it from the threshold and to the right of its centre line.
    double alongTrackNm(const Approach& a) const { return runwayOffsetNm(a, 0.0); }
    double crossTrackNm(const Approach& a) const { return runwayOffsetNm(a, 90.0); }
    double runwayOffsetNm(const Approach& a, double axisDeg) const {
        host::flight::RunwayThreshold th;
        if (!flight.world().threshold(a.airport, a.runway, &th)) return 1e9;
        const auto& s = flight.state();
        double d = distanceNm(th.latitudeDeg, th.longitudeDeg, s.latitudeDeg, s.longitudeDeg);
        double b = bearingDeg(th.latitudeDeg, th.longitudeDeg, s.latitudeDeg, s.longitudeDeg);
        return d * std::cos((b - th.headingTrueDeg - axisDeg) * M_PI / 180.0);
    }

    host::flight::FlightSimulation flight;
    host::RunwayFrame runway;
    double touchdownAlongM = 0.0, touchdownCrossM = 0.0;
    std::map<std::string, double> firstSeen;
    std::size_t markIndex = 0;
    double worstLocalizer = 0.0, worstGlideSlope = 0.0;
};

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
    if (HasFatalFailure()) return;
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
    ASSERT_TRUE(flyUntil([&] { return shows("vertical", "FLARE"); }, 400)) << "FLARE";
    // The flare hands the host its altitude hold toward the ground at the flare rate.
    EXPECT_EQ(sentCount(kApproachHoldOff), 1);
    EXPECT_EQ(lastValue(kAltitudeSet), -2000);
    EXPECT_EQ(lastValue(kVerticalSpeedSet), -400);
    EXPECT_LT(radioHeightFt(), 50.0) << "at the flare height";
    ASSERT_TRUE(flyUntil([&] { return sim->tokens().getDouble(60) != 0.0; }, 60)) << "touchdown";
    ASSERT_TRUE(flyUntil([&] { return shows("vertical", "ROLL OUT"); }, 5)) << "ROLL OUT";
    // The crew brings the levers to idle; the autobrake stops the aircraft.
    thrust().onThrottleAxis(axisFor(0));
    ASSERT_TRUE(flyUntil([&] { return groundSpeedKt() < 80.0; }, 60));
    ASSERT_TRUE(flyUntil([&] { return seenMode("FD reset") && !af().isFdResetInProgress(); }, 120)) << "FD reset";
    EXPECT_EQ(fmgc().getFlightPhase(), 9) << "the FMGC's phase: slowed down after the landing";

    if (a.offsetNm != 0.0) {
        EXPECT_TRUE(inOrder("LOC armed", "LOC*"));
    }
    EXPECT_TRUE(inOrder("LOC*", "LOC"));
    EXPECT_TRUE(inOrder("G/S armed", "G/S*"));
    EXPECT_TRUE(inOrder("G/S*", "G/S"));
    EXPECT_TRUE(inOrder("LOC", "LAND"));
    EXPECT_TRUE(inOrder("G/S", "LAND"));
    EXPECT_TRUE(inOrder("LAND", "FLARE"));
    EXPECT_TRUE(inOrder("FLARE", "on ground"));
    EXPECT_TRUE(inOrder("on ground", "ROLL OUT"));
    EXPECT_TRUE(inOrder("ROLL OUT", "FD reset"));
    EXPECT_LT(worstLocalizer, 0.15) << "on the localizer down to 200 ft";
    EXPECT_LT(worstGlideSlope, 0.25) << "on the glide slope down to 200 ft";

    EXPECT_GE(sentCount(kLocalizerHoldOn), 1) << "the host's localizer hold";
    EXPECT_GE(sentCount(kApproachHoldOn), 1) << "the host's approach hold";
    const std::vector<double> toggles = sentTimes(kFlightDirectorToggle);
    ASSERT_EQ(toggles.size(), 2u) << "the directors off and on again";
    EXPECT_GE(toggles[0] - firstSeen["on ground"], 60.0) << "a minute after touchdown";
    EXPECT_LT(toggles[0] - firstSeen["on ground"], 61.0);
    EXPECT_GT(toggles[1] - toggles[0], 0.45) << "on again half a second later";
    EXPECT_LT(toggles[1] - toggles[0], 1.0);
    EXPECT_EQ(sim->tokens().getDouble(792), 1.0) << "and on at the end";
    EXPECT_EQ(sharedData().getInt(kSlotLsSwitch), 0) << "LS off with the reset";

    // The touchdown in the touchdown zone, on the centre line.
    EXPECT_GT(touchdownAlongM, 150.0);
    EXPECT_LT(touchdownAlongM, 900.0);
    EXPECT_LT(std::fabs(touchdownCrossM), 10.0);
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
    ASSERT_TRUE(flyUntil([&] { return af().getLateralMode() == AF::kLocalizer; }, 300)) << "LOC engages";
    EXPECT_TRUE(inOrder("LOC armed", "LOC*"));
    EXPECT_EQ(sim->tokens().getDouble(105), 1.0) << "the host's localizer hold";
    EXPECT_EQ(sim->tokens().getDouble(112), 0.0) << "and not its approach hold";
    double level = flight.state().altitudeM / 0.3048;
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
    EXPECT_EQ(af().getLateralMode(), AF::kLocalizer) << "the localizer stays engaged";
    ASSERT_TRUE(flyUntil([&] { return af().getVerticalMode() == AF::kGlideslope; }, 400)) << "G/S engages";
    EXPECT_TRUE(inOrder("G/S armed", "G/S*"));
    EXPECT_EQ(af().getLateralMode(), AF::kLocalizer);
    EXPECT_EQ(sim->tokens().getDouble(112), 1.0) << "the host flies the approach";
    EXPECT_EQ(sim->tokens().getDouble(111), 1.0) << "on the glide slope";
    ASSERT_TRUE(flyUntil([&] { return radioHeightFt() < 1000.0; }, 400));
    EXPECT_LT(std::fabs(sim->tokens().getDouble(849)), 0.1);
    EXPECT_LT(std::fabs(sim->tokens().getDouble(850)), 0.2);
}


// APPR armed before the ILS is tuned: nothing is captured on the silent
// receiver, and the captures follow once the localizer is received.
TEST_F(IlsApproachTest, ArmedBeforeTheIlsIsTunedCapturesOnlyOnceItIsReceived) {
    const Approach a{"EddfTunedLate", "EDDF", "25C", 0x1155, 250.0, 15.0, 0.0, 0.0, 4000.0};
    setUpApproach(a);
    if (HasFatalFailure()) return;
    sim->tokens().setInt(24, 0x0800);   // NAV1 on 108.00, where nothing transmits
    fly(1);
    ASSERT_EQ(sim->tokens().getDouble(851), 0.0) << "no localizer received";
    dispatchCommand(kCommandApproach);
    deliver();
    fly(10);
    EXPECT_EQ(af().getLateralMode(), AF::kHeading) << "no capture without a localizer";
    EXPECT_EQ(af().getArmedLateralMode(), AF::kLocalizer);
    EXPECT_EQ(sim->tokens().getDouble(105), 0.0) << "the host's localizer hold stays off";
    EXPECT_FALSE(seenMode("LOC*"));

    sim->tokens().setInt(24, a.navBcd);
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
    const double heading = sim->tokens().getDouble(107);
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
    firstSeen.clear();
    double level = flight.state().altitudeM / 0.3048;
    fly(150);   // across the localizer and under the glide slope's intercept point
    EXPECT_FALSE(seenMode("LOC*"));
    EXPECT_FALSE(seenMode("G/S*"));
    EXPECT_EQ(af().getLateralMode(), AF::kHeading);
    EXPECT_EQ(sim->tokens().getDouble(112), 0.0) << "no host approach hold";
    EXPECT_EQ(sim->tokens().getDouble(105), 0.0) << "no host localizer hold";
    EXPECT_NEAR(flight.state().altitudeM / 0.3048, level, 100.0) << "the altitude stays held";
    EXPECT_NEAR(std::remainder(sim->tokens().getDouble(81) - heading, 360.0), 0.0, 3.0) << "and the heading";
    EXPECT_LT(crossTrackNm(a), -0.5) << "flown on through the localizer to its other side";
}

// TOGA in LAND: the go-around leaves the beams and climbs away.
TEST_F(IlsApproachTest, TogaInLandGoesAroundAndClimbs) {
    const Approach a{"EddfGoAround", "EDDF", "25C", 0x1155, 250.0, 15.0, 0.0, 0.0, 4000.0};
    setUpApproach(a);
    if (HasFatalFailure()) return;
    af().setSelectedAltitude(5000);   // the missed-approach altitude
    fmgc().setFmsFlightPhase(6);      // the approach phase, as the MCDU activates it
    dispatchCommand(kCommandApproach);
    deliver();
    ASSERT_TRUE(flyUntil([&] { return af().getAutolandStage() == 1 && radioHeightFt() < 300.0; }, 600)) << "LAND";
    mark();
    thrust().onThrottleAxis(axisFor(100));   // TOGA
    fly(2);
    EXPECT_EQ(af().getAutolandStage(), 0);
    EXPECT_EQ(af().getVerticalMode(), AF::kSrs);
    EXPECT_EQ(af().getLateralMode(), AF::kGoAroundTrack);
    EXPECT_EQ(sim->tokens().getDouble(112), 0.0) << "the host's approach hold is off";
    EXPECT_EQ(sim->tokens().getDouble(111), 0.0) << "and its glide-slope hold";
    double lowest = radioHeightFt();
    fly(30);
    EXPECT_EQ(sim->tokens().getDouble(60), 0.0) << "never on the ground";
    EXPECT_GT(radioHeightFt(), lowest + 500.0) << "climbing away";
    EXPECT_GT(flight.state().verticalSpeed, 0.0);
}

}  // namespace
