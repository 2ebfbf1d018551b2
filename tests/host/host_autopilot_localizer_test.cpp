// The host autopilot's ILS tracking: the localizer and the glide path over
// the ground whatever the wind, and on the wheels, where the approach or
// localizer hold steers the nose wheel along the runway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/flight/world_data.h"
#include "platform/gauge/host_tokens.h"
#include "tests/host/flight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using flight_test::FlightFixture;
using host::flight::Placement;

// Places the aircraft on or before runway 25C, switches the autopilot's holds through host tokens
// and lets the simulation run. On the ground the result is measured from the aircraft's position
// relative to the threshold; in the air it is read from the deviation tokens. SetUp() has to load
// the world first, because both the threshold lookup and the placements by runway name depend on
// it. The tests loop over their cases on one flight, so each case sets its own wind, radio and
// holds again.
class HostLocalizerTrackingTest : public FlightFixture {
protected:
    void SetUp() override {
        std::string why;
        // A fatal failure in SetUp() keeps the test body from running, so no test works with an
        // unset threshold.
        ASSERT_TRUE(flight.loadWorld(VELTRA_SOURCE_DIR "/data/navdata", &why)) << why;
        ASSERT_TRUE(flight.world().threshold("EDDF", "25C", &threshold));
    }
    // Rolling at 130 kt just past the 25C threshold, the nose `offDeg` right of the runway heading.
    void rollingOffTheCentreLine(double offDeg) {
        // The frequency is in decimal digits packed as hex, without the leading 1: 0x1155 is
        // 111.55 MHz.
        host.tokens().setInt(token::kNav1Active, 0x1155);
        setToken(token::kNav1Course, 250.0);
        Placement p;
        p.airport = "EDDF";
        p.runway = "25C";
        p.indicatedKnots = 130.0;
        p.flapDetent = 3;
        p.enginesRunning = true;
        std::string why;
        ASSERT_TRUE(flight.place(p, &why)) << why;
        double lat = 0, lon = 0;
        // 0.1 NM along the runway heading is about 185 m past the threshold, on the centre line,
        // so the cross-track distance starts near zero and only the heading is off.
        host::flight::destination(threshold.latitudeDeg, threshold.longitudeDeg, threshold.headingTrueDeg, 0.1, &lat, &lon);
        ASSERT_TRUE(flight.setQuantity("latitude", lat, &why)) << why;
        ASSERT_TRUE(flight.setQuantity("longitude", lon, &why)) << why;
        ASSERT_TRUE(flight.setQuantity("heading", threshold.headingTrueDeg + offDeg, &why)) << why;
        // A short run lets the host work out its tokens for the new position before they are
        // checked. Both are preconditions: a failure here means the set-up is wrong, not the
        // steering.
        run(0.1);
        ASSERT_EQ(token(token::kOnGround), 1.0) << "on the runway";
        ASSERT_EQ(token(token::kCourseValid), 1.0) << "the localizer received";
    }
    // Distance from the centre line, positive to the right of the runway heading. It is the
    // distance from the threshold times the sine of the angle between the bearing and the runway:
    // 1 NM out and 1 degree to the right gives 1852 x 0.01745, about 32 m.
    double crossTrackMetres() const {
        double d = host::flight::distanceNm(threshold.latitudeDeg, threshold.longitudeDeg, flight.state().latitudeDeg,
                                            flight.state().longitudeDeg);
        double b = host::flight::bearingDeg(threshold.latitudeDeg, threshold.longitudeDeg, flight.state().latitudeDeg,
                                            flight.state().longitudeDeg);
        // The angle needs no wrapping, since the sine repeats every turn: a difference of 358
        // degrees gives the same as -2.
        return d * 1852.0 * std::sin((b - threshold.headingTrueDeg) * M_PI / 180.0);
    }
    host::flight::RunwayThreshold threshold;
};

TEST_F(HostLocalizerTrackingTest, TheHoldsSteerTheNoseWheelAlongTheLocalizer) {
    struct Case {
        const char* what;
        bool master;
        int hold;      // token of the hold switched on, 0 none
        bool steers;
    };
    const Case cases[] = {
        {"approach hold", true, 112, true},
        {"localizer hold", true, 105, true},
        {"master off", false, 112, false},
        {"no hold", true, 0, false},
    };
    for (const Case& c : cases) {
        rollingOffTheCentreLine(5.0);
        // A failed ASSERT inside the helper returns only from the helper, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
        // The holds a previous case switched on would still be set, so all are cleared before this
        // case's master and hold go on.
        for (int id : {token::kAutopilotMaster, token::kNavHold, token::kHeadingHold, token::kAltitudeHold, token::kGlideslopeHold, token::kApproachHold}) setToken(id, 0.0);
        setToken(token::kAutopilotMaster, c.master ? 1.0 : 0.0);
        if (c.hold != 0) setToken(c.hold, 1.0);
        // Rudder left over from an earlier case would steer the aircraft even where no hold
        // should.
        flight.state().rudderCommand = 0.0;
        run(12.0);
        double off = std::fabs(crossTrackMetres());
        // remainder() brings the difference into -180 to 180: 359.5 against 0.5 gives -1, not 359.
        double headingError = std::fabs(std::remainder(flight.state().headingTrue * 180.0 / M_PI - threshold.headingTrueDeg, 360.0));
        if (c.steers) {
            EXPECT_LT(off, 20.0) << c.what << ": on the runway, near its centre line";
            EXPECT_LT(headingError, 2.0) << c.what << ": along the runway";
        } else {
            // At a steady 130 kt, about 67 m/s, a nose 5 degrees off drifts some 5.8 m/s sideways,
            // about 70 m in 12 seconds. That is well past this limit, and past the 20 m allowed
            // when steering.
            EXPECT_GT(off, 40.0) << c.what << ": the aircraft runs off to the side";
        }
    }
}

TEST_F(HostLocalizerTrackingTest, InACrosswindTheBeamIsTrackedWithoutAStandingOffset) {
    struct Case {
        double windFrom, windKt;
    };
    // Against the 250 course these are a wind from either side at right angles, a headwind and
    // calm. A tracker that only held the heading would drift in the first two.
    for (Case c : {Case{160.0, 25.0}, Case{340.0, 25.0}, Case{250.0, 20.0}, Case{0.0, 0.0}}) {
        std::string why;
        ASSERT_TRUE(flight.setQuantity("wind_direction", c.windFrom, &why)) << why;
        ASSERT_TRUE(flight.setQuantity("wind_speed", c.windKt, &why)) << why;
        host.tokens().setInt(token::kNav1Active, 0x1155);
        setToken(token::kNav1Course, 250.0);
        Placement p;
        p.airport = "EDDF";
        p.runway = "25C";
        p.distanceNm = 12.0;
        p.altitudeFt = 3000.0;
        p.indicatedKnots = 150.0;
        p.flapDetent = 3;
        p.gearDown = true;
        p.enginesRunning = true;
        ASSERT_TRUE(flight.place(p, &why)) << why;
        holdAltitude(3000.0);
        setToken(token::kNavHold, 1.0);   // localizer hold
        // At about 150 kt, 90 seconds cover some 3.75 NM of the 12, so the deviation is read while
        // still well out on the approach. It is read once, at the end, as the settled value.
        run(90.0);
        EXPECT_LT(std::fabs(token(token::kCourseDeviation)), 0.05) << "wind from " << c.windFrom << " at " << c.windKt << " kt";
        EXPECT_EQ(token(token::kCourseValid), 1.0);
    }
}

TEST_F(HostLocalizerTrackingTest, TheGlidePathIsHeldOverTheGroundInAHeadOrTailWind) {
    struct Case {
        double windFrom, windKt;
    };
    // Headwind, tailwind and calm. On a 3 degree path the descent rate follows the ground speed:
    // roughly 640 ft/min at 120 kt but 880 at 165, so one fixed rate cannot pass all the cases.
    for (Case c : {Case{250.0, 30.0}, Case{70.0, 15.0}, Case{0.0, 0.0}}) {
        std::string why;
        ASSERT_TRUE(flight.setQuantity("wind_direction", c.windFrom, &why)) << why;
        ASSERT_TRUE(flight.setQuantity("wind_speed", c.windKt, &why)) << why;
        host.tokens().setInt(token::kNav1Active, 0x1155);
        setToken(token::kNav1Course, 250.0);
        Placement p;
        p.airport = "EDDF";
        p.runway = "25C";
        p.distanceNm = 10.0;
        // Starts on the 3 degree path: 364 ft plus 60761 ft x 0.0524 is about 3548 ft at 10 NM.
        p.altitudeFt = 364.0 + 10.0 * 6076.12 * std::tan(3.0 * M_PI / 180.0);
        p.indicatedKnots = 150.0;
        p.flapDetent = 3;
        p.gearDown = true;
        p.enginesRunning = true;
        ASSERT_TRUE(flight.place(p, &why)) << why;
        for (int id : {token::kAltitudeHold, token::kNavHold}) setToken(id, 0.0);
        for (int id : {token::kAutopilotMaster, token::kApproachHold, token::kGlideslopeHold}) setToken(id, 1.0);   // master, approach hold, on the glide slope
        double worst = 0.0;
        for (int second = 0; second < 120; ++second) {
            run(1.0);
            // The largest deviation counts, not the last, so a swing in between is caught too. The
            // first 21 samples are left out to let the aircraft settle.
            if (second > 20) worst = std::max(worst, std::fabs(token(token::kGlideslopeDeviation)));
        }
        EXPECT_LT(worst, 0.15) << "wind from " << c.windFrom << " at " << c.windKt << " kt";
        EXPECT_EQ(token(token::kGlideslopeValid), 1.0);
    }
}

}  // namespace
