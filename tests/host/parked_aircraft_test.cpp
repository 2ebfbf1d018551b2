// The parked aircraft in the host's own units, and the host's conversions
// from ordinary units.
#include "host/parked_aircraft.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/sim_host.h"
#include "host/writer_event_effects.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace {

namespace units = host::units;

TEST(HostUnits, FromOrdinaryUnitsToTheHostScales) {
    struct Case {
        const char* name;
        double host, expected, tolerance;
    };
    // Expected values are worked by hand: a quarter turn west is 2^48 / 4 = 2^46 with a minus
    // sign, and 328.08 ft at 3.2808 ft to the metre is 100 m, times 256 gives 25600.
    const Case cases[] = {
        {"latitude: metres of meridian arc", units::latitudeFromDegrees(1.0), 1.0 / (360.0 * 2.4995625765491038e-8), 1e-6},
        {"longitude: 2^48 a turn", units::longitudeFromDegrees(-90.0), -std::ldexp(1.0, 46), 1e-3},
        {"ground elevation: m x 256", units::groundElevationFromFeet(328.08), 25600.0, 1e-6},
        {"vertical speed: m/s x 256", units::verticalSpeedFromFpm(196.85), 256.0, 0.01},
        {"Mach x 20480", units::machFromMach(0.5), 10240.0, 1e-9},
        {"knots x 128", units::knotsX128FromKnots(350.0), 44800.0, 1e-9},
        {"body velocity ft/s", units::bodyVelocityFromKnots(59.26355), 100.0, 1e-9},
        {"ground velocity m/s", units::groundVelocityFromKnots(97.21592742), 50.0, 1e-8},
        {"Rankine", units::rankineFromCelsius(0.0), 491.67, 1e-9},
        {"Rankine of 100 C", units::rankineFromCelsius(100.0), 671.67, 1e-9},
        {"total air temperature C / 256", units::totalAirTemperatureFromCelsius(25.6), 0.1, 1e-12},
        {"load factor", units::loadFactorFromG(2.0), 1248.0, 1e-9},
        {"tank level", units::tankLevelFromFraction(0.25), 2097152.0, 1e-9},
        {"oil pressure", units::oilPressureFromPsi(55.0), 55.0 / 0.00335693359375, 1e-9},
        {"inHg", units::inHgFromHpa(1013.25), 29.9213, 0.0001},
    };
    // Tolerances are per row because the scales run from fractions of a degree to 2^46, and some
    // expected values are rounded.
    for (const Case& c : cases) EXPECT_NEAR(c.host, c.expected, c.tolerance) << c.name;
}

TEST(HostUnits, RadioWords) {
    // Each decimal digit takes four bits, the leading 1 is left out and the third decimal is
    // dropped: 118.025 becomes 18.02, stored as 0x1802.
    EXPECT_EQ(units::comFrequencyBcd(118.025), 0x1802);
    EXPECT_EQ(units::comFrequencyBcd(136.975), 0x3697);
    EXPECT_EQ(units::comFrequencyBcd(121.5), 0x2150);
    EXPECT_EQ(units::navFrequencyBcd(113.10), 0x1310);
    EXPECT_EQ(units::navFrequencyBcd(108.05), 0x0805);
    // An ADF frequency is split over two words. The main one keeps hundreds, tens and units, so
    // 415.0 gives 0x0415 and leaves the extended word 0.
    EXPECT_EQ(units::adfFrequencyBcd(415.0), 0x0415);
    EXPECT_EQ(units::adfExtendedBcd(415.0), 0x0000);
    EXPECT_EQ(units::adfFrequencyBcd(1250.5), 0x0250);
    // The extended word has the thousands in its high byte and the tenths in its low byte: 1250.5
    // gives 0x0105 beside 0x0250 in the main word.
    EXPECT_EQ(units::adfExtendedBcd(1250.5), 0x0105);
    EXPECT_EQ(units::transponderBcd(7700), 0x7700);
    // Short codes are filled with leading zeros, so 42 reads as code 0042 and not as the number 42
    // in binary.
    EXPECT_EQ(units::transponderBcd(42), 0x0042);
}

// Parks an aircraft with the default settings and reads the host's tokens back, undoing each scale
// so that the results compare with the ordinary units in the settings.
TEST(ParkedAircraft, AParkedPoweredDownTwinJet) {
    host::SimHost sim;
    host::ParkedAircraft parked;
    host::parkAircraft(sim, parked);
    host::TokenTable& t = sim.tokens();
    EXPECT_EQ(t.getDouble(token::kOnGround), 1.0);
    EXPECT_EQ(t.getDouble(token::kEngineCount), 2.0);
    EXPECT_EQ(t.getDouble(token::kEngineSelection), 3.0);   // both engines selected
    EXPECT_EQ(t.getDouble(token::kBatteryMaster), 0.0);   // battery off
    EXPECT_EQ(t.getDouble(token::engine(token::kEngineN1, 0)), 0.0);
    EXPECT_EQ(t.getDouble(token::engine(token::kEngineN1, 1)), 0.0);
    EXPECT_EQ(t.getDouble(token::kParkingBrake), 1.0);   // parking brake set, holding both brakes
    EXPECT_EQ(t.getDouble(token::kLeftBrake), 32767.0);
    EXPECT_EQ(t.getDouble(token::kAutobrake), 1.0);   // autobrake off
    for (std::int32_t leg : {332, 333, 334}) EXPECT_EQ(t.getDouble(leg), 16383.0);
    EXPECT_GE(t.getDouble(token::kHostValue349), 10000.0);
    EXPECT_DOUBLE_EQ(t.getDouble(token::kHeightAboveGround), parked.gearHeightMetres);
    // The factor is 3.2808 / 256, feet per host unit, the inverse of the elevation scale: 25600
    // units give back 328.08 ft.
    EXPECT_NEAR(t.getDouble(token::kGroundElevation) * 0.012815625, parked.elevationFeet, 1e-9);
    EXPECT_NEAR(t.getDouble(token::kLatitude) * 360.0 * 2.4995625765491038e-8, parked.latitudeDegrees, 1e-12);
    // The host counts 2^48 to a full turn, so dividing by that and multiplying by 360 returns
    // degrees.
    EXPECT_NEAR(t.getDouble(token::kLongitude) * 360.0 / std::ldexp(1.0, 48), parked.longitudeDegrees, 1e-12);
    // Magnetic heading is true heading less an easterly variation.
    EXPECT_DOUBLE_EQ(t.getDouble(token::kMagneticHeading), parked.trueHeadingDegrees - parked.magneticVariationDegrees);
    // Temperatures of an engine at rest are the air's, in Rankine.
    EXPECT_NEAR(t.getDouble(token::engine(token::kEngineEgt, 0)), units::rankineFromCelsius(parked.temperatureCelsius), 1e-9);
    EXPECT_NEAR(t.getDouble(token::kTotalAirTemperature) * 256.0, parked.temperatureCelsius, 1e-12);
    // Engine records 2 and 3 exist and read 0.
    EXPECT_TRUE(t.has(token::engine(token::kEngineN1, 3)));
    EXPECT_EQ(t.getDouble(token::engine(token::kEngineOilQuantity, 3)), 0.0);
    // The tokens later readers ask for on call.
    for (std::int32_t id : {3, 4, 126, 329, 330, 563, 573, 635, 773, 877, 878, 880, 881, 621, 622}) {
        // Only the presence of these tokens is checked, not their values.
        EXPECT_TRUE(t.has(id)) << id;
    }
    EXPECT_EQ(t.getText(token::kNav1Ident), parked.nav1Ident);
    const char* text = nullptr;
    // The second ADF's ident is read through a calculator expression. The assertion stops the test
    // before the comparison could use a text pointer that was never set.
    ASSERT_TRUE(sim.executeCalculator("(A:ADF IDENT:2, string)", nullptr, &text));
    EXPECT_STREQ(text, parked.adf2Ident.c_str());
}

TEST(ParkedAircraft, FuelTokensAndTheHostsOwnStoreAgree) {
    host::SimHost sim;
    host::ParkedAircraft parked;
    // The settings are changed before parking, because that call turns them into tokens, internal
    // values and weight. The right main tank keeps its default.
    parked.leftMainPounds = 5000.0;
    parked.centrePounds = 0.0;
    host::parkAircraft(sim, parked);
    host::TokenTable& t = sim.tokens();
    // A level counts 2^23 parts of a full tank and the next token holds the capacity in gallons. A
    // level of 4194304 is half, so 1000 gallons at 6.7 lb each would give 3350 lb.
    auto pounds = [&](std::int32_t level) { return t.getDouble(level) / 8388608.0 * t.getDouble(level + 1) * t.getDouble(token::kFuelWeightPerGallon); };
    EXPECT_NEAR(pounds(291), 5000.0, 1e-6);
    EXPECT_NEAR(pounds(297), parked.rightMainPounds, 1e-6);
    EXPECT_NEAR(pounds(289), 0.0, 1e-9);
    EXPECT_NEAR(pounds(383), 0.0, 1e-9);
    // The host's internal store keeps the same quantities directly in pounds, so no scaling is
    // undone here.
    EXPECT_DOUBLE_EQ(sim.internals().readInternal<double>(0x854), 5000.0);
    EXPECT_DOUBLE_EQ(sim.internals().readInternal<double>(0x878), parked.rightMainPounds);
    // The total weight must follow the changed fuel load. The centre tank adds nothing because it
    // was set to 0 above.
    EXPECT_DOUBLE_EQ(sim.aircraft().get(175, 0), parked.emptyWeightPounds + parked.payloadPounds + 5000.0 +
                                                     parked.rightMainPounds);
}

// Sends events by number and checks the variable each one changes, on a parked aircraft with the
// event effects added.
TEST(WriterEventEffects, EachEventSetsItsVariable) {
    host::SimHost sim;
    host::parkAircraft(sim);
    host::addWriterEventEffects(sim);
    host::TokenTable& t = sim.tokens();
    // Radio and transponder events carry words already in four-bit digits, stored unchanged; the
    // two course events carry plain degrees.
    sim.sendPilotEvent(65708, 0x1310);
    sim.sendPilotEvent(65709, 0x0805);
    sim.sendPilotEvent(65715, 0x7700);
    sim.sendPilotEvent(65716, 90);
    sim.sendPilotEvent(65717, -10);
    EXPECT_EQ(t.getDouble(token::kNav1Active), 0x1310);
    EXPECT_EQ(t.getDouble(token::kNav2Active), 0x0805);
    EXPECT_EQ(t.getDouble(token::kTransponder), 0x7700);
    EXPECT_EQ(t.getDouble(token::kNav1Course), 90.0);
    // The course of -10 sent above is wrapped into the circle: -10 + 360 = 350.
    EXPECT_EQ(t.getDouble(token::kNav2Course), 350.0);

    // The last digit of the event's word is tenths: 0x4150 means 415.0, so the main word becomes
    // 0x0415 and the extended word 0.
    sim.sendPilotEvent(66122, 0x4150);
    EXPECT_EQ(t.getDouble(token::kAdfFrequency), 0x0415);
    EXPECT_EQ(t.getDouble(token::kAdfExtended), 0x0000);
    // This event stands for frequencies a thousand higher: 0x2505 is read as 1250.5, which gives
    // the same two words as the conversion test above.
    sim.sendPilotEvent(66123, 0x2505);
    EXPECT_EQ(t.getDouble(token::kAdfFrequency), 0x0250);
    EXPECT_EQ(t.getDouble(token::kAdfExtended), 0x0105);
    // Eight digits with four of them after the point: 0350.5000 is 350.5.
    sim.sendPilotEvent(66556, 0x03505000);
    EXPECT_DOUBLE_EQ(sim.aircraft().get(482, 2), 350.5);

    // Autobrake steps stay within 0..5.
    for (int i = 0; i < 8; ++i) sim.sendPilotEvent(66298, 0);
    // Parking left the autobrake at 1, so eight steps up would reach 9 without the upper limit.
    EXPECT_EQ(t.getDouble(token::kAutobrake), 5.0);
    // Eight steps down from 5 would end at -3, so this run checks the lower limit.
    for (int i = 0; i < 8; ++i) sim.sendPilotEvent(66299, 0);
    EXPECT_EQ(t.getDouble(token::kAutobrake), 0.0);
    // Other events change none of them.
    sim.sendPilotEvent(65580, 0);
    EXPECT_EQ(t.getDouble(token::kNav1Active), 0x1310);
}

}  // namespace
