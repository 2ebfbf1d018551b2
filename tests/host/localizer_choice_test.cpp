// Two localizers on one frequency, one for each end of a runway: the
// stand-in host's NAV receiver hears the one whose approach the aircraft is on.
#include <gtest/gtest.h>

#include <string>

#include "host/flight/world_data.h"
#include "platform/gauge/host_tokens.h"
#include "tests/host/flight_fixture.h"

namespace token = platform::gauge::token;

namespace {

using flight_test::FlightFixture;
using host::flight::Placement;

class LocalizerChoiceTest : public FlightFixture {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(flight.loadWorld(VELTRA_SOURCE_DIR "/data/navdata", &why)) << why;
    }
};

TEST_F(LocalizerChoiceTest, TheApproachEndsLocalizerIsReceived) {
    // EGLL 27L (ILL) and 09R (IBB) share 109.50; each antenna stands beyond the far end of its runway,
    // so on either approach the other one's antenna is the nearer.
    struct Case {
        const char* runway;
        double distanceNm;
        const char* ident;
    };
    const Case cases[] = {{"27L", 12.0, "ILL"}, {"09R", 12.0, "IBB"}, {"27L", 2.0, "ILL"}, {"09R", 2.0, "IBB"}};
    for (const Case& c : cases) {
        host.tokens().setInt(token::kNav1Active, 0x0950);
        Placement p;
        p.airport = "EGLL";
        p.runway = c.runway;
        p.distanceNm = c.distanceNm;
        p.altitudeFt = 83.0 + c.distanceNm * 320.0;
        p.indicatedKnots = 150.0;
        p.flapDetent = 3;
        p.enginesRunning = true;
        std::string why;
        ASSERT_TRUE(flight.place(p, &why)) << why;
        run(0.2);
        EXPECT_EQ(host.tokens().getText(token::kNav1Ident), c.ident) << c.runway << " at " << c.distanceNm << " NM";
        EXPECT_EQ(token(token::kCourseValid), 1.0) << c.runway << " at " << c.distanceNm << " NM: the localizer is received";
        EXPECT_EQ(token(token::kGlideslopeValid), 1.0) << c.runway << " at " << c.distanceNm << " NM: and its glide slope";
        EXPECT_NEAR(token(token::kCourseDeviation), 0.0, 0.2) << c.runway << " at " << c.distanceNm << " NM: near the centre line";
    }
}

TEST_F(LocalizerChoiceTest, OverTheRunwayTheLocalizerFlownInOnStays) {
    // Past the 27L threshold the aircraft is in front of 09R's antenna too, and nearer to it.
    host.tokens().setInt(token::kNav1Active, 0x0950);
    Placement p;
    p.airport = "EGLL";
    p.runway = "27L";
    p.distanceNm = 3.0;
    p.altitudeFt = 83.0 + 3.0 * 320.0;
    p.indicatedKnots = 150.0;
    p.flapDetent = 3;
    p.enginesRunning = true;
    std::string why;
    ASSERT_TRUE(flight.place(p, &why)) << why;
    run(0.2);
    ASSERT_EQ(host.tokens().getText(token::kNav1Ident), "ILL");
    host::flight::RunwayThreshold threshold;
    ASSERT_TRUE(flight.world().threshold("EGLL", "27L", &threshold));
    double lat = 0, lon = 0;
    host::flight::destination(threshold.latitudeDeg, threshold.longitudeDeg, threshold.headingTrueDeg, 0.3, &lat, &lon);
    ASSERT_TRUE(flight.setQuantity("latitude", lat, &why)) << why;
    ASSERT_TRUE(flight.setQuantity("longitude", lon, &why)) << why;
    ASSERT_TRUE(flight.setQuantity("altitude", 150.0, &why)) << why;
    run(5.0);   // several searches of the receiver
    EXPECT_EQ(host.tokens().getText(token::kNav1Ident), "ILL");
    EXPECT_EQ(token(token::kCourseValid), 1.0);
    EXPECT_NEAR(token(token::kCourseDeviation), 0.0, 0.2);
}

TEST_F(LocalizerChoiceTest, BehindTheOnlyLocalizerItIsStillTheStationTuned) {
    // EDDF 25C's localizer alone on 111.55: from its back it is the station, without a course signal.
    host.tokens().setInt(token::kNav1Active, 0x1155);
    Placement p;
    p.airport = "EDDF";
    p.runway = "07C";
    p.distanceNm = 6.0;
    p.altitudeFt = 2500.0;
    p.indicatedKnots = 160.0;
    p.enginesRunning = true;
    std::string why;
    ASSERT_TRUE(flight.place(p, &why)) << why;
    run(0.2);
    EXPECT_EQ(host.tokens().getText(token::kNav1Ident), "IFCW");
    EXPECT_EQ(token(token::kNav1Signal), 1.0);
    EXPECT_EQ(token(token::kCourseValid), 0.0);
}

}  // namespace
