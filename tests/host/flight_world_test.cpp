// The world the stand-in host reads (navigation aids and runways) and the
// radio receivers over it: VOR, ILS, DME, ADF, markers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "host/flight/radios.h"
#include "host/flight/world_data.h"
#include "platform/gauge/host_tokens.h"
#include "tests/host/flight_fixture.h"
#include "tests/platform/temp_folder.h"

namespace token = platform::gauge::token;

namespace {

using flight_test::FlightFixture;
using namespace host::flight;

// The world tests feed WorldData real navigation data or small hand-written files and check what
// its lookups return. The radio tests work through the host's tokens: they set a frequency word,
// place the aircraft, and read the receivers' outputs back as tokens. Placing already brings the
// radio tokens up to date, but after a bare token change or setQuantity the test must run the host
// for a moment before it reads. The last test uses the plain fixture, which has no world loaded.
const std::string kNavdata = VELTRA_SOURCE_DIR "/data/navdata";

// The folder is made on the first call and shared by later ones, so a name used twice overwrites
// the earlier file. The stream is a temporary that closes at the end of its statement, so the file
// is complete before its path is returned.
std::string writeFile(const std::string& name, const std::string& text) {
    // One folder of its own for the files these tests write, removed when the tests end.
    static veltra_test::TempFolder folder{"veltra-world-"};
    std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(WorldDataTest, ReadsTheProjectsNavigationDataAndRunways) {
    WorldData world;
    std::string why;
    ASSERT_TRUE(world.load(kNavdata, &why)) << why;
    EXPECT_GT(world.navaids().size(), 3000u);
    const Airport* eddf = world.airport("EDDF");
    ASSERT_NE(eddf, nullptr);
    EXPECT_EQ(eddf->elevationFt, 355.0);
    EXPECT_EQ(eddf->runways.size(), 4u);
    RunwayThreshold t;
    ASSERT_TRUE(world.threshold("EDDF", "25C", &t));
    EXPECT_NEAR(t.headingTrueDeg, 249.6, 0.3);
    EXPECT_NEAR(t.lengthM, 4000.0, 50.0);
    EXPECT_NEAR(t.latitudeDeg, 50.045128, 1e-6);
    // An unknown runway at a known airport and an unknown airport both give false.
    EXPECT_FALSE(world.threshold("EDDF", "09", &t));
    EXPECT_FALSE(world.threshold("ZZZZ", "25C", &t));
    // Frequencies are whole hundredths of a megahertz, so 114.20 MHz is 11420. The position
    // matters as well: the same frequency asked for in mid-Atlantic, about 1,700 NM away, must
    // find nothing.
    const Navaid* ffm = world.tuned(11420, {NavaidType::Vor}, 50.0, 8.5);
    ASSERT_NE(ffm, nullptr);
    EXPECT_EQ(ffm->ident, "FFM");
    EXPECT_NE(world.companion(*ffm, {NavaidType::Dme}), nullptr);
    EXPECT_EQ(world.tuned(11420, {NavaidType::Vor}, 40.0, -30.0), nullptr) << "out of range";
}

TEST(WorldDataTest, BadFilesAreRefusedAndBadLinesSkipped) {
    WorldData world;
    std::string why;
    EXPECT_FALSE(world.loadNavaids("/nonexistent/nav.dat", &why));
    EXPECT_NE(why.find("cannot read"), std::string::npos);
    EXPECT_FALSE(world.loadNavaids(writeFile("empty_nav.dat", ""), &why));
    // Each loader accepts its own format number: 600 is refused as navigation aids here, and 810,
    // right for those, is refused as airports below.
    EXPECT_FALSE(world.loadNavaids(writeFile("other_nav.dat", "I\n600 Version\n"), &why));
    EXPECT_NE(why.find("not format 810"), std::string::npos) << why;
    EXPECT_FALSE(world.loadAirports(writeFile("other_apt.dat", "I\n810 Version\n"), &why));

    // Ten characters over the limit. The good FW line stands right after it, so the count of two
    // also shows that reading resumes at the next line.
    std::string longLine(WorldData::kMaxLineLength + 10, '3');
    // Between the good FFM and FW lines stand a latitude beyond 90, a word for a number, a line
    // cut short, an unknown type and the overlong line. Each must be dropped without ending the
    // load.
    std::string nav = "I\n810 Version\n"
                      "3  50.0 008.6 491 11420 130 0.0 FFM FRANKFURT VORTAC\n"
                      "3  95.0 008.6 491 11420 130 0.0 BAD out of the world\n"
                      "3  50.0 eight 491 11420 130 0.0 BAD not a number\n"
                      "3  50.0\n"
                      "42 50.0 008.6 491 11420 130 0.0 BAD unknown type\n" +
                      longLine + "\n" +
                      "2  50.0 008.4 0 382 15 0.0 FW FRANKFURT NDB\n99\n";
    ASSERT_TRUE(world.loadNavaids(writeFile("mixed_nav.dat", nav), &why)) << why;
    ASSERT_EQ(world.navaids().size(), 2u);
    EXPECT_EQ(world.navaids()[0].ident, "FFM");
    EXPECT_EQ(world.navaids()[1].ident, "FW");

    // Runway lines belong to the airport line before them, so the first one has nowhere to go. Of
    // the three after EDDF, one has latitude 500 and one is cut short, which leaves a single
    // runway. The airport's name contains spaces and must be kept whole.
    std::string apt = "I\n1000 Version\n"
                      "100 45 1 1 0.00 1 2 1 07 50.0 8.5 0 0 3 0 0 1 25 50.1 8.6 0 0 3 0 0 1\n"   // no airport yet
                      "1 355 1 0 EDDF Frankfurt am Main\n"
                      "100 45 1 1 0.00 1 2 1 07 50.0 8.5 0 0 3 0 0 1 25 50.1 8.6 0 0 3 0 0 1\n"
                      "100 45 1 1 0.00 1 2 1 07 500 8.5 0 0 3 0 0 1 25 50.1 8.6 0 0 3 0 0 1\n"
                      "100 45 1 1\n";
    ASSERT_TRUE(world.loadAirports(writeFile("mixed_apt.dat", apt), &why)) << why;
    ASSERT_EQ(world.airports().size(), 1u);
    EXPECT_EQ(world.airports()[0].name, "Frankfurt am Main");
    EXPECT_EQ(world.airports()[0].runways.size(), 1u);
}

TEST(WorldDataTest, GreatCircleHelpersAgree) {
    // One degree along a meridian is 60 NM.
    EXPECT_NEAR(distanceNm(50.0, 8.0, 51.0, 8.0), 60.0, 0.1);
    EXPECT_NEAR(bearingDeg(50.0, 8.0, 51.0, 8.0), 0.0, 1e-9);
    // The great circle to a point due west starts north of west in the northern hemisphere, by
    // about half the longitude difference times the sine of the latitude: 0.5 * 0.766 = 0.38
    // degrees.
    EXPECT_NEAR(bearingDeg(50.0, 8.0, 50.0, 7.0), 270.4, 0.1);
    double lat = 0, lon = 0;
    // Going 42 NM out on 123 degrees and measuring back ties the three helpers to each other.
    destination(50.0, 8.0, 123.0, 42.0, &lat, &lon);
    EXPECT_NEAR(distanceNm(50.0, 8.0, lat, lon), 42.0, 1e-6);
    EXPECT_NEAR(bearingDeg(50.0, 8.0, lat, lon), 123.0, 1e-6);
}

TEST(RadiosTest, DecodesTheHostsFrequencyWords) {
    // Each hex digit is one decimal digit and the leading 1 of the frequency is implied: 0x1310
    // reads 1310, plus 10000 gives 11310, or 113.10 MHz. A digit above 9 makes the whole word 0.
    EXPECT_EQ(Radios::navFrequency(0x1310), 11310);
    EXPECT_EQ(Radios::navFrequency(0x0800), 10800);
    EXPECT_EQ(Radios::navFrequency(0x13A0), 0) << "not a decimal digit";
    EXPECT_EQ(Radios::navFrequency(-1), 0);
    EXPECT_EQ(Radios::adfFrequency(0x0415, 0x0000), 415);
    // The extended word carries the thousands: 0x0250 is 250 kHz and 0x0100 adds 1000, giving
    // 1250.
    EXPECT_EQ(Radios::adfFrequency(0x0250, 0x0100), 1250);
    EXPECT_EQ(Radios::adfFrequency(0x0F15, 0x0000), 0);
}

class RadiosTestFixture : public FlightFixture {
protected:
    // The receivers need the navigation data before the first placement. A fatal failure here
    // keeps the test body from running.
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(flight.loadWorld(kNavdata, &why)) << why;
    }
    // In level flight at a point, heading true north unless given.
    void at(double lat, double lon, double altitudeFt, double heading = 0.0) {
        Placement p;
        p.latitudeDeg = lat;
        p.longitudeDeg = lon;
        p.altitudeFt = altitudeFt;
        p.indicatedKnots = 200.0;
        p.headingDeg = heading;
        p.gearDown = false;
        p.enginesRunning = true;
        ASSERT_TRUE(flight.place(p));
    }
};

TEST_F(RadiosTestFixture, VorBearingDistanceAndDeviation) {
    host.tokens().setInt(token::kNav1Active, 0x1420);   // FFM 114.20
    setToken(token::kNav1Course, 270.0);
    double lat = 50.053742, lon = 0.0, unused = 0.0;
    // Only the longitude is kept. The latitude stays the station's own, which differs from the
    // great circle's end by about 0.02 NM at this distance.
    destination(50.053742, 8.637092, 90.0, 10.0, &unused, &lon);   // 10 NM east of the station
    at(lat, lon, 5000.0, 270.0);
    EXPECT_EQ(token(token::kNav1Signal), 1.0);
    EXPECT_EQ(host.tokens().getText(token::kNav1Ident), "FFM");
    EXPECT_EQ(token(token::kNav1Codes), 0.0);
    // The station stands at 491 ft, so the aircraft is 0.74 NM above it and the slant range is
    // about 10.03 NM.
    EXPECT_NEAR(token(token::kNav1Dme), std::hypot(10.0, (5000.0 - 491.0) / 6076.12), 0.05) << "slant range";
    // The bearing is measured from the nose. The great circle to the station starts about 0.1
    // degree north of west, so the value lies just above 0 and not just below 360.
    EXPECT_NEAR(token(token::kNav1Bearing), 0.0, 0.2) << "the station ahead";
    EXPECT_EQ(token(token::kToFromFlag), 1.0) << "TO";
    EXPECT_NEAR(token(token::kCourseDeviation), 0.0, 0.02);
    // Three miles north and ten east, the station bears about 253 degrees, which is 343 from a
    // nose on 270.
    at(lat + 0.05, lon, 5000.0, 270.0);   // 3 NM north of the course line, westbound
    EXPECT_LT(token(token::kCourseDeviation), -0.5) << "the course line lies to the left";
    EXPECT_GT(token(token::kNav1Bearing), 270.0) << "the station ahead, left of the nose";
    EXPECT_LT(token(token::kNav1Bearing), 360.0);
    host.tokens().setInt(token::kNav1Active, 0x0000);
    // The cleared frequency reaches the receiver outputs only when the host runs. With no station
    // the distance reads -1, since 0 would be a real distance.
    run(0.1);
    EXPECT_EQ(token(token::kNav1Signal), 0.0);
    EXPECT_EQ(token(token::kNav1Dme), -1.0);
}

TEST_F(RadiosTestFixture, IlsLocalizerAndGlideslopeOnTheApproach) {
    host.tokens().setInt(token::kNav1Active, 0x1155);   // IFCW, EDDF 25C
    Placement p;
    p.airport = "EDDF";
    p.runway = "25C";
    p.distanceNm = 8.0;
    // The height of a 3 degree path 8 NM out, on top of the threshold's 355 ft: about 2548 ft
    // more, so 2903 ft.
    p.altitudeFt = 355.0 + 8.0 * 6076.12 * std::tan(3.0 * kDegree);
    p.indicatedKnots = 160.0;
    p.flapDetent = 3;
    p.enginesRunning = true;
    std::string why;
    ASSERT_TRUE(flight.place(p, &why)) << why;
    EXPECT_EQ(host.tokens().getText(token::kNav1Ident), "IFCW");
    EXPECT_EQ(token(token::kNav1Codes), 128.0) << "localizer bit";
    EXPECT_EQ(token(token::kCourseValid), 1.0);
    EXPECT_EQ(token(token::kGlideslopeValid), 1.0);
    EXPECT_NEAR(token(token::kCourseDeviation), 0.0, 0.1) << "the runway's centre line and the localizer course agree within a tenth of a degree";
    EXPECT_NEAR(token(token::kGlideslopeDeviation), 0.0, 0.3) << "on the 3 degree path near the threshold";
    EXPECT_GT(token(token::kNav1Dme), 8.0);

    std::string ignored;
    // setQuantity takes the new value itself, not a change. 500 ft at 8 NM is about 0.6 degrees
    // above the path.
    ASSERT_TRUE(flight.setQuantity("altitude", p.altitudeFt + 500.0, &ignored));
    run(0.1);
    EXPECT_GT(token(token::kGlideslopeDeviation), 0.5) << "above the path: the path is below";

    // Moved right of the centre line (toward the north-west of an approach heading 250).
    double lat = 0, lon = 0;
    // 340 is the approach course of 250 plus 90, so the aircraft moves straight to the right.
    destination(flight.state().latitudeDeg, flight.state().longitudeDeg, 340.0, 0.3, &lat, &lon);
    ASSERT_TRUE(flight.setQuantity("latitude", lat, &ignored));
    ASSERT_TRUE(flight.setQuantity("longitude", lon, &ignored));
    run(0.1);
    EXPECT_LT(token(token::kCourseDeviation), -0.3) << "the beam is to the left";

    // Behind the localizer: no course signal.
    destination(50.0317, 8.53079, 250.0, 5.0, &lat, &lon);
    // The point lies 5 NM further along the landing direction, beyond the localizer's front
    // course.
    ASSERT_TRUE(flight.setQuantity("latitude", lat, &ignored));
    ASSERT_TRUE(flight.setQuantity("longitude", lon, &ignored));
    run(0.1);
    EXPECT_EQ(token(token::kCourseValid), 0.0);
    EXPECT_EQ(token(token::kGlideslopeValid), 0.0);
}

TEST_F(RadiosTestFixture, AdfNeedlePointsAtTheBeacon) {
    host.tokens().setInt(token::kAdfFrequency, 0x0382);   // FW 382 kHz
    host.tokens().setInt(token::kAdfExtended, 0x0000);
    // The beacon lies north, at 0 degrees true; less the heading of 90 that is -90, shown as 270.
    at(49.9, 8.42955, 3000.0, 90.0);    // south of the beacon, heading east
    EXPECT_EQ(token(token::kAdfSignal), 1.0);
    EXPECT_EQ(host.tokens().getText(token::kAdfIdent), "FW");
    EXPECT_NEAR(token(token::kAdfNeedle), 270.0, 1.0) << "the beacon is to the left";
}

TEST_F(RadiosTestFixture, OuterMarkerOverheadOnly) {
    at(50.065711, 8.683489, 355.0 + 1400.0, 250.0);   // over the EDDF 25C outer marker
    EXPECT_EQ(token(token::kMarkerBeacon), 1.0);
    // Same longitude and only 45 ft higher, but about 2 NM further north, so it is the position
    // that silences the marker.
    at(50.1, 8.683489, 1800.0, 250.0);
    EXPECT_EQ(token(token::kMarkerBeacon), 0.0);
}

TEST_F(FlightFixture, WithoutAWorldTheRadioTokensAreLeftAlone) {
    // The values are arbitrary: what counts is that a second of running does not overwrite them.
    setToken(token::kCourseDeviation, 0.3);
    setToken(token::kNav1Signal, 1.0);
    run(1.0);
    EXPECT_EQ(token(token::kCourseDeviation), 0.3);
    EXPECT_EQ(token(token::kNav1Signal), 1.0);
    Placement p;
    p.airport = "EDDF";
    p.runway = "25C";
    std::string why;
    // Runways come from the world, so placing at one fails and names what was not found.
    EXPECT_FALSE(flight.place(p, &why));
    EXPECT_NE(why.find("no runway 25C at EDDF"), std::string::npos);
}

}  // namespace
