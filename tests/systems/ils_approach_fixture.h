#pragma once
// The module flying an ILS approach on the stand-in host: the aircraft placed
// on an approach with AP1, A/THR, heading and altitude selected, and the
// helpers that fly it and record the modes the annunciator would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "frame/base/shared_data.h"
#include "frame/wiring/key_commands.h"
#include "host/flight/flight_simulation.h"
#include "host/flight_mode_names.h"
#include "host/runway_frame.h"
#include "panels/fcu_panel.h"
#include "platform/gauge/host_tokens.h"
#include "tests/systems/autoflight_fixture.h"

namespace token = platform::gauge::token;

namespace ils_test {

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

inline int axisFor(double percent) { return static_cast<int>(190 + percent / 100.0 * (32575 - 190)) - 16384; }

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

inline void PrintTo(const Approach& a, std::ostream* os) { *os << a.name; }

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
        start({"System", "Flight Control Unit"}, hostOptions);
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
        t.setInt(token::kNav1Active, a.navBcd);
        t.setDouble(token::kNav1Course, a.courseDeg);
        t.setDouble(token::kFlightDirector, 1.0);                 // flight directors on
        t.setDouble(token::kAutopilotAltitude, a.altitudeFt);        // the host holds the present altitude until the module takes it
        t.setDouble(token::kAutopilotSpeed, selectedSpeed);
        t.setInt(token::kAutobrake, 3);                      // autobrake LO
        t.setDouble(token::kSpoilersArmed, 1.0);                 // ground spoilers armed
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
        const double fcuAltitude = sim->tokens().getDouble(token::kAutopilotAltitude);
        EXPECT_EQ(fcuAltitude, a.altitudeFt);
        EXPECT_TRUE(shows("vertical", "ALT"));
        EXPECT_NEAR(sim->tokens().getDouble(token::kBaroAltitude), fcuAltitude, 50.0);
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
        if (sim->tokens().getDouble(token::kOnGround) != 0.0 && !seenMode("on ground")) {
            seen("on ground");
            touchdownAlongM = runway.alongM(flight.state().latitudeDeg, flight.state().longitudeDeg);
            touchdownCrossM = runway.crossM(flight.state().latitudeDeg, flight.state().longitudeDeg);
        }
        // Established on both beams above the decision height: the largest deviations.
        bool established = (shows("lateral", "LOC") && shows("vertical", "G/S")) || shows("vertical", "LAND");
        if (established && radioHeightFt() > 200.0) {
            worstLocalizer = std::max(worstLocalizer, std::fabs(sim->tokens().getDouble(token::kCourseDeviation)));
            worstGlideSlope = std::max(worstGlideSlope, std::fabs(sim->tokens().getDouble(token::kGlideslopeDeviation)));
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
                    flight.indicatedKnots(), flight.state().verticalSpeed / 0.3048 * 60, t.getDouble(token::kCourseDeviation), t.getDouble(token::kGlideslopeDeviation));
        std::printf(" lat=%d/%d vert=%d/%d land=%d thr=%.1f ph=%d", af().getLateralMode(), af().getArmedLateralMode(),
                    af().getVerticalMode(), af().getArmedVerticalMode(), af().getAutolandStage(),
                    fmgc().getCurrentThrustLimit(), fmgc().getFlightPhase());
        std::printf(" ap/loc/appr/gs/alt=%g,%g,%g,%g,%g ground=%g\n", t.getDouble(token::kAutopilotMaster), t.getDouble(token::kNavHold), t.getDouble(token::kApproachHold),
                    t.getDouble(token::kGlideslopeHold), t.getDouble(token::kAltitudeHold), t.getDouble(token::kOnGround));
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

    host::HostOptions hostOptions;   // the host folder, for one with the cockpit's sounds
    host::flight::FlightSimulation flight;
    host::RunwayFrame runway;
    double touchdownAlongM = 0.0, touchdownCrossM = 0.0;
    std::map<std::string, double> firstSeen;
    std::size_t markIndex = 0;
    double worstLocalizer = 0.0, worstGlideSlope = 0.0;
};

}  // namespace ils_test
