// Host values in the host's units and scales, through one refresh, to the
// getters in the module's units: one table per family.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/gauge/host_tokens.h"
#include "tests/frame/base/sim_vars_fixture.h"

namespace token = platform::gauge::token;

namespace {

using namespace SimVars;
namespace units = host::units;

// One table row: put a host quantity in place, refresh, and compare what the getter returns.
// Reading through a function that returns double lets flags, whole numbers and reals share one
// comparison.
struct Case {
    const char* name;
    std::function<void(host::SimHost&)> set;
    std::function<double()> get;
    double expected;
    // Nearly exact by default, so a row also pins the conversion factor the module uses. Rows with
    // a wider tolerance name it as their last value.
    double tolerance = 1e-9;
};

// Host setters for the tables.
auto tok(std::int32_t id, double value) {
    // Captures by value, since the returned function runs long after this helper's own arguments
    // are gone.
    return [=](host::SimHost& h) { h.tokens().setDouble(id, value); };
}
// Stores an integer instead of a double. The radio words hold BCD digits, so a hexadecimal literal
// reads like the frequency: 0x1802 stands for 18.02 behind a leading 1.
auto word(std::int32_t id, std::int32_t value) {
    return [=](host::SimHost& h) { h.tokens().setInt(id, value); };
}
// Sets an aircraft variable, addressed by number and index, where tok and word set tokens. Some
// getters take their value from here, some of them on call.
auto av(std::int32_t number, std::int32_t index, double value) {
    return [=](host::SimHost& h) { h.aircraft().set(number, index, value); };
}
// Joins two setters for getters that combine two host values, such as wind direction and magnetic
// variation. They run in the order given.
auto both(std::function<void(host::SimHost&)> a, std::function<void(host::SimHost&)> b) {
    return [=](host::SimHost& h) { a(h); b(h); };
}

class SimVarsFamilyTest : public SimVarsTest {
protected:
    // Every row goes through the whole path from host value to getter. The aircraft is parked
    // again before each one, so a row names just the values that differ from the parked state, and
    // its expected result may rest on the rest of that state, as the fuel totals do.
    void check(const std::vector<Case>& cases) {
        refresh();   // the first refresh finds the host links and draws the scatter factors
        // The trace puts the row's name into any failure message, which would otherwise point at
        // the shared comparison below.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Has to come before the row's own setter, or parking would overwrite the value under
            // test.
            host::parkAircraft(*sim);
            c.set(*sim);
            // Advances the clock by one frame before refreshing, as happens between two updates in
            // the host, where a bare refresh would leave the time unchanged.
            refreshFrames(1);
            EXPECT_NEAR(c.get(), c.expected, c.tolerance);
        }
    }
};

TEST_F(SimVarsFamilyTest, AttitudeAndAirData) {
    // Bank changes sign on the way in, and its radian form is cut to whole degrees first: 12.7
    // becomes -12 degrees. Vertical speed arrives as metres per second times 256, so 256 is 1 m/s
    // or about 196.85 ft/min. Rounded speeds go half up, 250.5 to 251, while the truncated ones
    // drop the fraction toward zero, -1500.7 to -1500. The slip ball is divided by 127 and the
    // load factor by 624, so 936 reads 1.5. The last row sets a speed to show that this getter
    // stays at 0 regardless.
    check({
        {"bank negated", tok(token::kBank, 12.7), [] { return getBankDegrees(); }, -12.7},
        {"bank radians of whole degrees", tok(token::kBank, 12.7), [] { return getBankRadians(); }, -12.0 * std::numbers::pi / 180.0},
        {"pitch", tok(token::kPitch, -3.5), [] { return getPitchDegrees(); }, -3.5},
        {"indicated airspeed", tok(token::kIndicatedAirspeed, 250.4), [] { return getIndicatedAirspeedKnots(); }, 250.4},
        {"airspeed rounds down", tok(token::kIndicatedAirspeed, 250.4), [] { return getIndicatedAirspeedRounded(); }, 250},
        {"airspeed rounds half up", tok(token::kIndicatedAirspeed, 250.5), [] { return getIndicatedAirspeedRounded(); }, 251},
        {"vertical speed from m/s x 256", tok(token::kVerticalSpeed, 256.0), [] { return getVerticalSpeedFpm(); }, 196.85, 0.01},
        {"vertical speed in ordinary units", tok(token::kVerticalSpeed, units::verticalSpeedFromFpm(-1500.0)),
         [] { return getVerticalSpeedFpm(); }, -1500.0, 1e-6},
        {"vertical speed truncates toward zero", tok(token::kVerticalSpeed, units::verticalSpeedFromFpm(-1500.7)),
         [] { return getVerticalSpeedFpmTruncated(); }, -1500},
        {"Mach x 20480", tok(token::kMach, 0.78 * 20480.0), [] { return getMach(); }, 0.78},
        {"maximum operating speed x 128", tok(token::kMaxOperatingSpeed, 340.0 * 128.0), [] { return getMaxOperatingSpeedKnots(); }, 340.0},
        {"true airspeed", av(24, 0, 455.0), [] { return getTrueAirspeedKnots(); }, 455.0},
        {"ground speed from ft/s", tok(token::kBodyVelocityZ, 100.0), [] { return getGroundSpeedKnots(); }, 59.26355},
        {"ground speed in m/s", tok(token::kBodyVelocityZ, 100.0), [] { return getGroundSpeedMetresPerSecond(); }, 30.48037064},
        {"ground velocity from m/s", tok(token::kGroundVelocity, 50.0), [] { return getGroundVelocityKnots(); }, 97.21592742},
        {"barometric altitude", tok(token::kBaroAltitude, 12345.6), [] { return getBaroAltitudeFeet(); }, 12345.6},
        {"barometric altitude truncated", tok(token::kBaroAltitude, 12345.6), [] { return getBaroAltitudeFeetTruncated(); }, 12345},
        {"ground elevation from m x 256", tok(token::kGroundElevation, 100.0 * 256.0), [] { return getGroundElevationFeet(); }, 328.08, 1e-9},
        {"on ground", tok(token::kOnGround, 1.0), [] { return isOnGround(); }, 1},
        {"airborne", tok(token::kOnGround, 0.0), [] { return isOnGround(); }, 0},
        {"slip ball", tok(token::kSlipBall, -63.5), [] { return getSlipBallPosition(); }, -0.5},
        {"load factor", tok(token::kLoadFactor, 936.0), [] { return getLoadFactor(); }, 1.5},
        {"load factor raw", tok(token::kLoadFactor, 936.0), [] { return getLoadFactorRaw(); }, 936.0},
        {"no source speed", tok(token::kIndicatedAirspeed, 200.0), [] { return getUnfilledSpeedValue(); }, 0.0},
    });
}

TEST_F(SimVarsFamilyTest, PositionAndTime) {
    // Latitude and longitude use different scales. One million latitude units are 8.9984 degrees,
    // which puts 90 degrees at 10001750 units. Longitude has 2 to the 48th units per turn, so 2 to
    // the 46th is a quarter turn or 90 degrees. Altitude comes in metres and is multiplied by
    // 3.2808. The position array holds latitude, longitude and altitude in that order.
    check({
        {"latitude from the host unit", tok(token::kLatitude, 1.0e6), [] { return getAircraftPosition()[0]; }, 8.998425275576774, 1e-12},
        {"latitude south", tok(token::kLatitude, units::latitudeFromDegrees(-33.9)), [] { return getAircraftPosition()[0]; }, -33.9, 1e-9},
        {"longitude from 2^48 per turn", tok(token::kLongitude, std::ldexp(1.0, 46)), [] { return getAircraftPosition()[1]; }, 90.0},
        {"longitude west", tok(token::kLongitude, units::longitudeFromDegrees(-122.375)), [] { return getAircraftPosition()[1]; },
         -122.375, 1e-9},
        {"altitude from metres", tok(token::kAltitude, 1000.0), [] { return getAircraftPosition()[2]; }, 3280.8},
        {"UTC hour", tok(token::kZuluHour, 14.0), [] { return getZuluHour(); }, 14},
        {"UTC minute", tok(token::kZuluMinute, 5.0), [] { return getZuluMinute(); }, 5},
    });
    tokens().setDouble(token::kZuluHour, 7.0);
    tokens().setDouble(token::kZuluMinute, 5.0);
    // The clock is set directly and followed by a plain refresh. Going through refreshFrames would
    // add a frame step, and the exact comparison with 4321.5 below would fail.
    sim->clock().set(4321.5);
    refresh();
    // Hour and minute are each padded to two digits.
    EXPECT_STREQ(getZuluTimeText(), "07:05");
    EXPECT_DOUBLE_EQ(getSimulationTime(), 4321.5);
}

TEST_F(SimVarsFamilyTest, HeadingsWindAndAtmosphere) {
    // The magnetic wind is the true direction less the variation, brought back into the circle: 10
    // - 20 = -10 reads 350. Wind speed is cut to whole knots, 25.7 to 25, but the wind direction
    // is rounded, 100.6 to 101. Rounding goes half up for negative values too, so -12.5 reads -12.
    // Total air temperature is held by the host as Celsius over 256; 15.6 / 256 comes back as 15.6
    // and rounds to 16.
    check({
        {"magnetic heading", tok(token::kMagneticHeading, 270.0), [] { return getMagneticHeadingDegrees(); }, 270.0},
        {"magnetic heading radians", tok(token::kMagneticHeading, 270.0), [] { return getMagneticHeadingRadians(); }, 1.5 * std::numbers::pi},
        {"true heading", tok(token::kTrueHeading, 90.0), [] { return getTrueHeadingDegrees(); }, 90.0},
        {"true heading radians", tok(token::kTrueHeading, 90.0), [] { return getTrueHeadingRadians(); }, std::numbers::pi / 2},
        {"magnetic variation", tok(token::kMagneticVariation, -5.0), [] { return getMagneticVariationDegrees(); }, -5.0},
        {"wind magnetic wraps below north", both(tok(token::kWindDirection, 10.0), tok(token::kMagneticVariation, 20.0)), [] { return getWindDirectionMagnetic(); },
         350.0},
        {"wind magnetic radians", both(tok(token::kWindDirection, 100.0), tok(token::kMagneticVariation, 10.0)), [] { return getWindDirectionRadians(); },
         std::numbers::pi / 2},
        {"wind magnetic rounded", both(tok(token::kWindDirection, 100.6), tok(token::kMagneticVariation, 0.0)), [] { return getWindDirectionRounded(); }, 101},
        {"wind speed whole knots", tok(token::kWindSpeed, 25.7), [] { return getWindSpeedKnots(); }, 25},
        {"static air temperature rounded", tok(token::kStaticAirTemperature, -12.5), [] { return getStaticAirTemperatureRounded(); }, -12},
        {"total air temperature from C / 256", tok(token::kTotalAirTemperature, 15.6 / 256.0), [] { return getTotalAirTemperatureRounded(); }, 16},
        {"ambient temperature", tok(token::kAmbientTemperature, -7.25), [] { return getAmbientTemperatureCelsius(); }, -7.25},
        {"altimeter hPa", tok(token::kAltimeterHpa, 998.0), [] { return getAltimeterSettingHpa(); }, 998.0},
        {"altimeter inHg", tok(token::kAltimeterInHg, 29.47), [] { return getAltimeterSettingInHg(); }, 29.47},
    });
}

TEST_F(SimVarsFamilyTest, RadioTexts) {
    refresh();
    // These getters return text, so the rows cannot go through check, which compares numbers.
    struct Text {
        const char* name;
        std::function<void(host::SimHost&)> set;
        std::function<const char*()> get;
        const char* expected;
    };
    // COM words hold two decimals, and the third follows from the last digit: 0x1802 and 0x1807
    // stand for 25 kHz steps and end in 5, while 0x1805 ends in 0. NAV texts here end in 0. ADF1
    // is split over two words: 0x0250 gives the 250, and 0x0105 gives the thousands in its high
    // byte and the tenths in its low byte, together 1250.50. ADF2 comes as a real number in kHz
    // and gets no leading zero.
    const std::vector<Text> texts = {
        {"COM 25 kHz step", word(23, 0x1802), getCom1ActiveFrequencyText, "118.025"},
        {"COM 50 kHz", word(23, 0x1805), getCom1ActiveFrequencyText, "118.050"},
        {"COM 75 kHz step", word(23, 0x1807), getCom1ActiveFrequencyText, "118.075"},
        {"COM2 active", word(870, 0x2190), getCom2ActiveFrequencyText, "121.900"},
        {"COM1 standby", word(617, 0x3697), getCom1StandbyFrequencyText, "136.975"},
        {"COM2 standby", word(871, 0x1950), getCom2StandbyFrequencyText, "119.500"},
        {"NAV1 active", word(24, 0x1310), getNav1ActiveFrequencyText, "113.100"},
        {"NAV2 active", word(27, 0x0835), getNav2ActiveFrequencyText, "108.350"},
        {"NAV1 standby", word(872, 0x1795), getNav1StandbyFrequencyText, "117.950"},
        {"NAV2 standby", word(873, 0x1120), getNav2StandbyFrequencyText, "111.200"},
        {"ADF below 1000 kHz", both(word(16, 0x0415), word(18, 0x0000)), getAdf1FrequencyText, "0415.00"},
        {"ADF thousands and tenths", both(word(16, 0x0250), word(18, 0x0105)), getAdf1FrequencyText, "1250.50"},
        {"ADF2 in kHz", av(482, 2, 350.5), getAdf2FrequencyText, "350.50"},
        {"transponder", word(38, 0x7700), getTransponderCodeText, "7700"},
        {"transponder leading zeros", word(38, 0x0042), getTransponderCodeText, "0042"},
    };
    // Nothing is parked between these rows, so earlier values stay set. The ADF1 rows therefore
    // write both words, or the digits of one row would run into the next.
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        t.set(*sim);
        refresh();
        // The getters return C strings, so the characters have to be compared and not the
        // pointers.
        EXPECT_STREQ(t.get(), t.expected);
    }
    // The parked aircraft's radios, from ordinary units.
    host::parkAircraft(*sim);
    refresh();
    // The values the parked aircraft sets must come out in the same form as the raw words above,
    // which ties the host's unit helpers to the module's decoding.
    EXPECT_STREQ(getCom1ActiveFrequencyText(), "118.025");
    EXPECT_STREQ(getNav1ActiveFrequencyText(), "113.100");
    EXPECT_STREQ(getAdf1FrequencyText(), "0415.00");
    EXPECT_STREQ(getAdf2FrequencyText(), "350.50");
    EXPECT_STREQ(getTransponderCodeText(), "2000");
}

TEST_F(SimVarsFamilyTest, RadioSelectionAndNavigationReceivers) {
    // Receiver numbers out of range are not treated alike: the course getter answers -1 for a
    // third receiver, while the DME getter takes any number but 1 as the second. ADF bearings add
    // the magnetic heading and wrap, 350 + 20 = 370 reading 10. The marker rows pack three flags
    // into one number, so 100 means outer alone and a second flag would show. The GPS bearing
    // arrives in radians: 1 is 57.3 degrees, cut to 57.
    check({
        {"COM1 selected", tok(token::kCom1Selected, 1.0), [] { return isCom1Selected(); }, 1},
        {"COM2 selected", tok(token::kCom2Selected, 1.0), [] { return isCom2Selected(); }, 1},
        {"receive both", tok(token::kComReceiveBoth, 1.0), [] { return isComReceiveBoth(); }, 1},
        {"VOR1 course whole degrees", tok(token::kNav1Course, 143.6), [] { return getVorCourse(1); }, 143},
        {"VOR2 course", tok(token::kNav2Course, 35.0), [] { return getVorCourse(2); }, 35},
        {"no third course receiver", tok(token::kNav2Course, 35.0), [] { return getVorCourse(3); }, -1},
        {"VOR1 course degrees", tok(token::kNav1Course, 143.6), [] { return getVor1CourseDegrees(); }, 143.6},
        {"VOR1 bearing", tok(token::kNav1Bearing, 12.5), [] { return getVor1BearingDegrees(); }, 12.5},
        {"VOR2 bearing", tok(token::kNav2Bearing, 200.0), [] { return getVor2BearingDegrees(); }, 200.0},
        {"DME1", tok(token::kNav1Dme, 12.3), [] { return getDmeDistance(1); }, 12.3},
        {"DME of any other receiver is the second", tok(token::kNav2Dme, 45.6), [] { return getDmeDistance(3); }, 45.6},
        {"NAV1 signal", tok(token::kNav1Signal, 0.0), [] { return getNavSignal(1); }, 0},
        {"NAV2 signal", tok(token::kNav2Signal, 3.0), [] { return getNavSignal(2); }, 3},
        {"NAV1 localizer code", tok(token::kNav1Codes, 0x80), [] { return getNavCodes(1) & 0x80; }, 0x80},
        {"NAV2 codes", tok(token::kNav2Codes, 0x07), [] { return getNavCodes(2); }, 7},
        {"localizer deviation", tok(token::kCourseDeviation, -0.4), [] { return getLocalizerDeviation(); }, -0.4},
        {"localizer deviation for the scale", tok(token::kCourseDeviation, -0.4), [] { return getLocalizerDeviationForScale(); }, -0.4},
        {"TO/FROM", tok(token::kToFromFlag, 2.0), [] { return getHsiToFromFlag(); }, 2},
        {"localizer valid", tok(token::kCourseValid, 1.0), [] { return isLocalizerValid(); }, 1},
        {"glideslope valid", tok(token::kGlideslopeValid, 1.0), [] { return isGlideslopeValid(); }, 1},
        {"glideslope deviation", tok(token::kGlideslopeDeviation, 0.25), [] { return getGlideslopeDeviation(); }, 0.25},
        {"outer marker", tok(token::kMarkerBeacon, 1.0), [] { return isOuterMarker() * 100 + isMiddleMarker() * 10 + isInnerMarker(); }, 100},
        {"middle marker", tok(token::kMarkerBeacon, 2.0), [] { return isOuterMarker() * 100 + isMiddleMarker() * 10 + isInnerMarker(); }, 10},
        {"inner marker", tok(token::kMarkerBeacon, 3.0), [] { return isOuterMarker() * 100 + isMiddleMarker() * 10 + isInnerMarker(); }, 1},
        {"ADF relative bearing", tok(token::kAdfNeedle, 350.0), [] { return getAdf1RelativeBearing(); }, 350.0},
        {"ADF bearing wraps past north", both(tok(token::kAdfNeedle, 350.0), tok(token::kMagneticHeading, 20.0)), [] { return getAdf1BearingDegrees(); }, 10.0},
        {"ADF signal", tok(token::kAdfSignal, 2.0), [] { return getAdf1SignalStrength(); }, 2},
        {"ADF2 relative bearing on call", av(486, 2, 30.0), [] { return getAdf2RelativeBearing(); }, 30.0},
        {"ADF2 bearing on call", both(av(486, 2, 30.0), tok(token::kMagneticHeading, 350.0)), [] { return getAdf2BearingDegrees(); }, 20.0},
        {"ADF2 signal on call", av(485, 2, 1.0), [] { return getAdf2SignalStrength(); }, 1},
        {"GPS distance from metres", tok(token::kGpsDistance, 18520.0), [] { return getGpsNextWaypointDistanceNm(); }, 9.999874},
        {"GPS bearing whole degrees", tok(token::kGpsBearing, 1.0), [] { return getGpsNextWaypointBearing(); }, 57},
    });
    tokens().setText(token::kNav1Ident, "TBO");
    tokens().setText(token::kNav2Ident, "GAI");
    tokens().setText(token::kAdfIdent, "FN");
    tokens().setText(token::kGpsIdent, "WPT01");
    // The second ADF's ident is not a token; it is asked for through this calculator expression,
    // whose text must match the one the module sends.
    sim->setCalculatorResult("(A:ADF IDENT:2, string)", 0.0, "OX");
    refresh();
    EXPECT_STREQ(getNavIdent(1), "TBO");
    EXPECT_STREQ(getNavIdent(2), "GAI");
    // As with DME, a receiver number other than 1 reads the second receiver.
    EXPECT_STREQ(getNavIdent(7), "GAI");
    EXPECT_STREQ(getAdf1Ident(), "FN");
    EXPECT_STREQ(getGpsNextWaypointIdent(), "WPT01");
    EXPECT_STREQ(getAdf2Ident(), "OX");
    // Read on call: a change shows without a refresh.
    aircraft().set(486, 2, 45.0);
    // The other getters return what the last refresh stored; this one must follow the host at
    // once.
    EXPECT_DOUBLE_EQ(getAdf2RelativeBearing(), 45.0);
}

TEST_F(SimVarsFamilyTest, AutopilotAndFlightDirector) {
    // Pairs each host token number with its getter. The loop below sees both states of a flag, so
    // neither a getter with a fixed answer nor one that reads another token passes.
    const std::vector<std::pair<std::int32_t, std::function<int()>>> flags = {
        {103, isAutopilotOn},    {104, isWingLevelerOn},   {105, isNavHoldOn},        {106, isHeadingHoldOn},
        {108, isAltitudeHoldOn}, {111, isGlideslopeHoldOn}, {112, isApproachHoldOn},  {114, isYawDamperOn},
        {115, isSpeedHoldOn},    {117, isMachHoldOn},      {123, isAutothrottleArmed}, {792, isFlightDirectorOn},
        {848, isGpsDrivingNav1},
    };
    refresh();
    for (const auto& [id, get] : flags) {
        SCOPED_TRACE(id);
        // Parking turns the previous flag off again. With just one flag on at a time, a getter
        // wired to a neighbour's token fails.
        host::parkAircraft(*sim);
        refresh();
        EXPECT_EQ(get(), 0);
        tokens().setDouble(id, 1.0);
        refresh();
        EXPECT_EQ(get(), 1);
    }
    // The selected altitude loses its fraction, 35000.9 to 35000, while heading and Mach keep
    // theirs. The flight director's pitch and bank keep the host's sign, unlike the aircraft's own
    // bank, which is negated.
    check({
        {"selected heading", tok(token::kAutopilotHeading, 275.5), [] { return getAutopilotHeading(); }, 275.5},
        {"selected altitude", tok(token::kAutopilotAltitude, 35000.9), [] { return getAutopilotAltitude(); }, 35000},
        {"selected speed", tok(token::kAutopilotSpeed, 250.0), [] { return getAutopilotSpeed(); }, 250},
        {"selected vertical speed", tok(token::kAutopilotVerticalSpeed, -1800.0), [] { return getAutopilotVerticalSpeed(); }, -1800},
        {"selected Mach", tok(token::kAutopilotMach, 0.79), [] { return getAutopilotMach(); }, 0.79},
        {"FD pitch", tok(token::kFlightDirectorPitch, -2.5), [] { return getFlightDirectorPitchDegrees(); }, -2.5},
        {"FD bank", tok(token::kFlightDirectorBank, 15.0), [] { return getFlightDirectorBankDegrees(); }, 15.0},
        {"decision height", tok(token::kDecisionHeight, 200.0), [] { return getDecisionHeight(); }, 200},
        {"servo angle", tok(token::kVerticalServoAngle, 0.05), [] { return getVerticalServoAngle(); }, 0.05},
        {"value 349", tok(token::kHostValue349, 12000.0), [] { return getHostValue349(); }, 12000.0},
        {"host yaw damper state", av(524, 0, 1.0), [] { return getYawDamperState(); }, 1},
    });
}

// Most rows use engine 1, so a getter that ignores its index would read the wrong record and fail.
// Temperatures arrive in Rankine, where 491.67 is 0 Celsius. Fuel flow converts at 0.4536 kg per
// pound, 3000 to 1360.8. Oil pressure scales 16384 to 55 psi, so 20000 gives 67.138671875. An
// engine turns above 1 % N1, and exactly 1 does not count. There are four records, 0 to 3; the sum
// over indexes 4 and -1 shows that both ends read 0.
TEST_F(SimVarsFamilyTest, EnginesReadTheirOwnRecord) {
    // Engine 1's tokens are one family step after engine 0's.
    check({
        {"engine count", tok(token::kEngineCount, 2.0), [] { return getEngineCount(); }, 2},
        {"N1 engine 1", tok(token::engine(token::kEngineN1, 1), 85.0), [] { return getEngineN1(1); }, 85.0},
        {"N1 engine 0 untouched", tok(token::engine(token::kEngineN1, 1), 85.0), [] { return getEngineN1(0); }, 0.0},
        {"N1 display", tok(token::engine(token::kEngineN1, 0), 22.0), [] { return getEngineN1Display(0); }, 22.0},
        {"N2", tok(token::engine(token::kEngineN2, 1), 95.5), [] { return getEngineN2(1); }, 95.5},
        {"EPR", tok(token::engine(token::kEngineEpr, 1), 1.35), [] { return getEngineEpr(1); }, 1.35},
        {"torque", tok(token::engine(token::kEngineTorque, 1), 42.0), [] { return getEngineTorque(1); }, 42.0},
        {"EGT from Rankine", tok(token::engine(token::kEngineEgt, 1), units::rankineFromCelsius(600.0)), [] { return getEngineEgtCelsius(1); }, 600.0,
         1e-9},
        {"EGT of 491.67 R is 0 C", tok(token::engine(token::kEngineEgt, 0), 491.67), [] { return getEngineEgtCelsius(0); }, 0.0, 1e-9},
        {"ITT", tok(token::engine(token::kEngineItt, 1), units::rankineFromCelsius(450.0)), [] { return getEngineIttCelsius(1); }, 450.0, 1e-9},
        {"oil temperature", tok(token::engine(token::kEngineOilTemperature, 1), units::rankineFromCelsius(90.0)), [] { return getEngineOilTemperatureCelsius(1); },
         90.0, 1e-9},
        {"fuel flow", tok(token::engine(token::kEngineFuelFlow, 1), 3000.0), [] { return getEngineFuelFlowPph(1); }, 3000.0},
        {"fuel flow kg", tok(token::engine(token::kEngineFuelFlow, 1), 3000.0), [] { return getEngineFuelFlowKgph(1); }, 1360.8},
        {"oil pressure psi", tok(token::engine(token::kEngineOilPressure, 1), 20000.0), [] { return getEngineOilPressure(1); }, 67.138671875},
        {"page value", tok(token::engine(token::kEnginePageValue, 1), 240.0), [] { return getEnginePageValue(1); }, 240.0},
        {"bleed valve", tok(token::engine(token::kEngineBleedValve, 1), 1.0), [] { return getEngineBleedValveState(1); }, 1.0},
        {"reverser", tok(token::engine(token::kEngineReverser, 1), 0.9), [] { return getEngineReverserPosition(1); }, 0.9},
        {"turning above 1 %", tok(token::engine(token::kEngineN1, 0), 1.5), [] { return isEngineTurning(0); }, 1},
        {"not turning at 1 %", tok(token::engine(token::kEngineN1, 0), 1.0), [] { return isEngineTurning(0); }, 0},
        {"combustion", tok(token::engine(token::kEngineCombustion, 1), 1.0), [] { return hasEngineCombustion(1); }, 1},
        {"generator switch", tok(token::engine(token::kEngineGeneratorSwitch, 1), 0.0), [] { return isGeneratorSwitchOn(1); }, 0},
        {"fire", tok(token::engine(token::kEngineEngineFire, 1), 1.0), [] { return isEngineOnFire(1); }, 1},
        {"anti-ice", tok(token::engine(token::kEngineEngineAntiIce, 1), 1.0), [] { return isEngineAntiIceOn(1); }, 1},
        {"fuel valve", tok(token::engine(token::kEngineFuelValve, 1), 1.0), [] { return isEngineFuelValveOpen(1); }, 1},
        {"throttle lever", tok(token::engine(token::kEngineThrottle, 1), 16384.0), [] { return getThrottleLeverPosition(1); }, 16384.0},
        {"engine index out of range reads 0", tok(token::engine(token::kEngineN1, 3), 50.0), [] { return getEngineN1(4) + getEngineN1(-1); }, 0.0},
        {"fourth engine record", tok(token::engine(token::kEngineN1, 3), 50.0), [] { return getEngineN1(3); }, 50.0},
    });
}

TEST_F(SimVarsFamilyTest, ElectricsLightsAndWarnings) {
    // Token numbers and their getters again, checked in both states.
    const std::vector<std::pair<std::int32_t, std::function<int()>>> flags = {
        {364, isBatteryMasterOn}, {740, isAvionicsMasterOn}, {10, isPanelLightOn},     {11, isStrobeLightOn},
        {13, isPitotHeatOn},      {14, isLandingLightOn},    {368, isBeaconLightOn},   {369, isTaxiLightOn},
        {619, isNavLightOn},      {905, isWingAntiIceOn},    {279, isLowVoltageWarning}, {288, isVacuumWarning1},
        {378, isVacuumWarning2},
    };
    refresh();
    for (const auto& [id, get] : flags) {
        SCOPED_TRACE(id);
        // Zero is written outright instead of parking first, because a flag in this table may be
        // on in the parked aircraft.
        tokens().setDouble(id, 0.0);
        refresh();
        EXPECT_EQ(get(), 0);
        tokens().setDouble(id, 1.0);
        refresh();
        EXPECT_EQ(get(), 1);
    }
    // The hydraulic state is truncated before it is compared with 0, so 0.9 still means down and 1
    // is the first value that does not. The exits are compared without truncation: a door open by
    // a tenth already counts as open. The APU getters have no host source, and adding them tests
    // in one row that both stay at 0.
    check({
        {"bus voltage", tok(token::kMainBusVoltage, 28.2), [] { return getBatteryVoltage(); }, 28.2},
        {"oil pressure warning", tok(token::kOilPressureWarning, 1.0), [] { return isOilPressureWarning(); }, 1},
        {"hydraulic state 0 is down", tok(token::kHydraulicSystem, 0.0), [] { return isHydraulicSystemDown(); }, 1},
        {"hydraulic state 0.9 truncates to down", tok(token::kHydraulicSystem, 0.9), [] { return isHydraulicSystemDown(); }, 1},
        {"hydraulic state 1", tok(token::kHydraulicSystem, 1.0), [] { return isHydraulicSystemDown(); }, 0},
        {"main exit ajar", tok(token::kMainExit, 0.1), [] { return isMainExitOpen(); }, 1},
        {"main exit closed", tok(token::kMainExit, 0.0), [] { return isMainExitOpen(); }, 0},
        {"second exit", av(172, 1, 0.5), [] { return isSecondExitOpen(); }, 1},
        {"no APU speed source", tok(token::kIndicatedAirspeed, 0.0), [] { return getApuRpmDisplay() + getApuEgtDisplay(); }, 0.0},
    });
}

TEST_F(SimVarsFamilyTest, GearSurfacesAndBrakes) {
    // Positions pass through in the host's own scale; the gear states reduce them to 0 for up, 1
    // for moving and 2 for down. Down starts at 16383, so 16382 still counts as moving. The
    // autobrake setting is an integer word, which is why its row uses word and not tok.
    check({
        {"gear handle", tok(token::kGearHandle, 1.0), [] { return getGearHandlePosition(); }, 1.0},
        {"nose gear", tok(token::kNoseGear, 8000.0), [] { return getNoseGearPosition(); }, 8000.0},
        {"left gear", tok(token::kLeftGear, 16383.0), [] { return getLeftGearPosition(); }, 16383.0},
        {"right gear", tok(token::kRightGear, 0.0), [] { return getRightGearPosition(); }, 0.0},
        {"leg up", tok(token::kNoseGear, 0.0), [] { return getNoseGearState(); }, 0},
        {"leg moving", tok(token::kLeftGear, 16382.0), [] { return getLeftGearState(); }, 1},
        {"leg down", tok(token::kRightGear, 16383.0), [] { return getRightGearState(); }, 2},
        {"flap handle", tok(token::kFlapHandle, 6554.0), [] { return getFlapHandlePosition(); }, 6554.0},
        {"flap angle", av(100, 0, 15.0), [] { return getFlapAngleDegrees(); }, 15.0},
        {"slat angle", av(102, 0, 18.0), [] { return getSlatAngleDegrees(); }, 18.0},
        {"spoilers armed", tok(token::kSpoilersArmed, 1.0), [] { return isSpoilersArmed(); }, 1},
        {"left spoiler", tok(token::kLeftSpoiler, 16384.0), [] { return getLeftSpoilerPosition(); }, 16384.0},
        {"right spoiler", tok(token::kRightSpoiler, 4096.0), [] { return getRightSpoilerPosition(); }, 4096.0},
        {"parking brake", tok(token::kParkingBrake, 0.0), [] { return isParkingBrakeSet(); }, 0},
        {"autobrake low word", word(743, 4), [] { return getAutobrakeSetting(); }, 4},
        {"left brake", tok(token::kLeftBrake, 12000.0), [] { return getLeftBrakePressure(); }, 12000.0},
        {"right brake", tok(token::kRightBrake, 500.0), [] { return getRightBrakePressure(); }, 500.0},
        {"elevator trim", av(82, 0, -12.0), [] { return getElevatorTrimPercent(); }, -12.0},
        {"roll input", av(74, 0, 30.0), [] { return getAileronInputPercent(); }, 30.0},
        {"pitch input", av(72, 0, -40.0), [] { return getElevatorInputPercent(); }, -40.0},
        {"rudder input", av(77, 0, 5.0), [] { return getRudderInputPercent(); }, 5.0},
        {"aileron deflection", av(143, 0, 20.0), [] { return getAileronDeflectionPercent(); }, 20.0},
        {"elevator deflection", av(145, 0, -8.0), [] { return getElevatorDeflectionPercent(); }, -8.0},
        {"rudder deflection", tok(token::kRudderDeflection, 0.1), [] { return getRudderDeflectionRadians(); }, 0.1},
        {"rudder trim", tok(token::kRudderTrim, -0.02), [] { return getRudderTrim(); }, -0.02},
    });
}

TEST_F(SimVarsFamilyTest, GearUpAndDownAreBothFalseWhileALegMoves) {
    // Leg positions in the host's scale, with the expected answers of the two getters.
    struct Legs {
        double nose, left, right;
        int up, down;
    };
    refresh();
    // Up needs all three legs at 0 and down needs all three at 16383. One leg at 9000, or a single
    // unit off the up stop, makes both answers 0, so code must not take "not up" to mean down.
    for (const Legs& l : std::vector<Legs>{{0, 0, 0, 1, 0}, {16383, 16383, 16383, 0, 1}, {16383, 9000, 16383, 0, 0},
                                           {0, 0, 1, 0, 0}}) {
        tokens().setDouble(token::kNoseGear, l.nose);
        tokens().setDouble(token::kLeftGear, l.left);
        tokens().setDouble(token::kRightGear, l.right);
        refresh();
        EXPECT_EQ(isGearUp(), l.up) << l.nose << " " << l.left << " " << l.right;
        EXPECT_EQ(isGearDown(), l.down) << l.nose << " " << l.left << " " << l.right;
    }
}

TEST_F(SimVarsFamilyTest, FuelAndWeights) {
    // Fills one tank. The capacity token directly follows the level token, so the level's number
    // is enough to address both. The weight is fraction x gallons x 6.7 pounds: 0.5 x 2000 x 6.7 =
    // 6700.
    auto tank = [](std::int32_t level, double fraction, double gallons) {
        return [=](host::SimHost& h) {
            // The level has a scale of its own in the host, so the fraction goes through the unit
            // helper.
            h.tokens().setDouble(level, units::tankLevelFromFraction(fraction));
            h.tokens().setDouble(level + 1, gallons);
            h.tokens().setDouble(token::kFuelWeightPerGallon, 6.7);
        };
    };
    // Sums build on the parked load of 6000 pounds in each wing and 3000 in the centre. A
    // half-full tip tank of 100 gallons adds 335 to its wing; the second centre tank adds 33.5 to
    // the total of 15000. Emptying the centre leaves 12000. The zero-fuel weight is gross less
    // total fuel, 150000 - 15000 = 135000. Kilograms use 0.4536 per pound, and the crossfeed state
    // 2 is reduced to 1.
    check({
        {"left main", tank(291, 0.5, 2000.0), [] { return getLeftMainTankFuelPounds(); }, 6700.0, 1e-6},
        {"left auxiliary", tank(293, 0.25, 400.0), [] { return getLeftAuxTankFuelPounds(); }, 670.0, 1e-6},
        {"right main", tank(297, 1.0, 2000.0), [] { return getRightMainTankFuelPounds(); }, 13400.0, 1e-6},
        {"right auxiliary", tank(299, 0.5, 100.0), [] { return getRightAuxTankFuelPounds(); }, 335.0, 1e-6},
        {"centre", tank(289, 0.1, 2150.0), [] { return getCenterTankFuelPounds(); }, 1440.5, 1e-6},
        {"second centre", tank(383, 0.5, 10.0), [] { return getCenter2TankFuelPounds(); }, 33.5, 1e-6},
        {"left tip counts in the left wing", tank(295, 0.5, 100.0), [] { return getLeftFuelPounds(); }, 6000.0 + 335.0, 1e-6},
        {"right tip counts in the right wing", tank(301, 0.5, 100.0), [] { return getRightFuelPounds(); }, 6000.0 + 335.0,
         1e-6},
        {"second centre counts in the total", tank(383, 0.5, 10.0), [] { return getTotalFuelPounds(); }, 15033.5, 1e-6},
        {"left kg", tank(291, 0.5, 2000.0), [] { return getLeftFuelKg(); }, 6700.0 * 0.4536, 1e-6},
        {"right kg", tank(297, 0.5, 2000.0), [] { return getRightFuelKg(); }, 6700.0 * 0.4536, 1e-6},
        {"centre kg", tank(289, 0.0, 2150.0), [] { return getCenterTankFuelKg(); }, 0.0, 1e-6},
        {"total kg", tank(289, 0.0, 2150.0), [] { return getTotalFuelKg(); }, 12000.0 * 0.4536, 1e-6},
        {"crossfeed", tok(token::kCrossfeed, 2.0), [] { return getCrossfeedState(); }, 1},
        {"gross weight", av(175, 0, 150000.0), [] { return getGrossWeightPounds(); }, 150000.0},
        {"gross weight kg", av(175, 0, 150000.0), [] { return getGrossWeightKg(); }, 68040.0, 1e-6},
        {"zero-fuel weight", av(175, 0, 150000.0), [] { return getZeroFuelWeightPounds(); }, 150000.0 - 15000.0, 1e-6},
        {"zero-fuel weight kg", av(175, 0, 150000.0), [] { return getZeroFuelWeightKg(); }, 135000.0 * 0.4536, 1e-6},
        {"empty weight kg", av(177, 0, 90000.0), [] { return getEmptyWeightKg(); }, 40824.0, 1e-6},
    });
}

TEST_F(SimVarsFamilyTest, FuelTemperatureFollowsAmbientButStopsAtMinusFour) {
    // The ambient temperature is cut toward zero and held at -4 or above: -12.7 gives -4, 15.9
    // gives 15 and -2.5 gives -2.
    check({
        {"cold day", tok(token::kAmbientTemperature, -12.7), [] { return getFuelTemperature(); }, -4},
        {"warm day truncates", tok(token::kAmbientTemperature, 15.9), [] { return getFuelTemperature(); }, 15},
        {"just below zero truncates toward zero", tok(token::kAmbientTemperature, -2.5), [] { return getFuelTemperature(); }, -2},
    });
}

}  // namespace
