// Values a hostile settings file, data file, key event or host token can
// carry, each found by fuzzing: the module runs on with each refused, bounded
// or defaulted as its reader's rule says (no overflow, nothing non-finite kept).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "frame/base/data_file_cipher.h"
#include "frame/base/number_conversion.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/sim_vars_getters.h"
#include "host/flight/flight_simulation.h"
#include "platform/gauge/host_tokens.h"
#include "systems/aircraft_state.h"
#include "systems/flaps_speedbrake.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace token = platform::gauge::token;

namespace {

// Feeds extreme or unreadable numbers to the module through its settings file, its enciphered data
// file, pilot events and host tokens, and checks what it keeps. startWith writes the files into a
// temporary host folder before the module starts, then runs two frames, after which the tests read
// the values back through SimVars, SettingsStore and the module's objects. Tests that try several
// files drop the host after each one, so the next start reads the new content. The last test uses
// the host's flight simulation alone, without the module.
const char* const kPrefs = "Lumavesta/Veltra/Prefs.cfg";
const char* const kDataFile = "Lumavesta/Veltra/Data/T610KTR.bin";

class OutsideValueTest : public SpineTest {
protected:
    void startWith(const std::string& prefs, const std::string& dataText = "[T610_DATA]\r\n") {
        // Empty settings text writes no settings file at all, which is a different case from a
        // file without entries.
        if (!prefs.empty()) folder.put(kPrefs, prefs);
        // The data file is stored enciphered, so the plain text has to be converted before the
        // module can read it.
        auto bytes = encipherDataFile(dataText, kDefaultDataFileKey);
        folder.put(kDataFile, std::string(bytes.begin(), bytes.end()));
        host::HostOptions options;
        options.hostFolder = folder.root();
        start({"System", "Flight Control Unit"}, options);
        sim->tokens().setDouble(token::kOnGround, 0.0);   // airborne, where the layer keeps the reference height it is given
        sim->runFrames(2);
    }
    std::string setting(const char* section, const char* key) {
        // The marker makes a value that was never filled in distinguishable from one that was read
        // as empty.
        std::string value = "<missing>";
        SettingsStore::readText(section, key, &value);
        return value;
    }
    veltra_test::TempHostFolder folder;
};

TEST_F(OutsideValueTest, SettingsValuesBeyondTheirRangeReadAsMissing) {
    // The check is a function because it can only run after the module has started with that
    // case's settings.
    struct Case {
        const char* what;
        const char* prefs;
        std::function<void()> check;
    };
    // Refused values are paired with ordinary ones, so a reader that refused everything would fail
    // too.
    const Case cases[] = {
        {"huge aircraft height", "[T610_DATA]\r\nAcftHeight=1e308\r\n",
         [] {
             EXPECT_DOUBLE_EQ(SimVars::getGroundReferenceHeight(), 0.0);
             EXPECT_TRUE(std::isfinite(SimVars::getRadioAltitudeFeet()));
         }},
        {"negative aircraft height", "[T610_DATA]\r\nAcftHeight=-5000\r\n",
         [] { EXPECT_DOUBLE_EQ(SimVars::getGroundReferenceHeight(), 0.0); }},
        {"plain aircraft height", "[T610_DATA]\r\nAcftHeight=3.5\r\n",
         [] { EXPECT_DOUBLE_EQ(SimVars::getGroundReferenceHeight(), 3.5); }},
        {"negative cost index and huge factor", "[T610_DATA]\r\nCostIndex=-5\r\nPerfFactor=1e300\r\n",
         [] {
             // The starting values stand for the caller's defaults. The refused read returns false
             // and must leave both as they were.
             int ci = 50;
             double pf = 0.0;
             EXPECT_FALSE(SettingsStore::readPerformanceSettings(&ci, &pf));
             EXPECT_EQ(ci, 50);
             EXPECT_DOUBLE_EQ(pf, 0.0);
         }},
        {"plain cost index and factor", "[T610_DATA]\r\nCostIndex=999\r\nPerfFactor=-2.5\r\n",
         [] {
             int ci = 50;
             double pf = 0.0;
             EXPECT_TRUE(SettingsStore::readPerformanceSettings(&ci, &pf));
             EXPECT_EQ(ci, 999);
             // A negative factor is accepted although a negative cost index isn't, so the two have
             // different ranges.
             EXPECT_DOUBLE_EQ(pf, -2.5);
         }},
        {"switches beyond their positions",
         "[T610_DATA]\r\nND_Mode=9\r\nND_Range=-1\r\nMCP_NavLeft=3\r\nMCP_Airport=2\r\nBaroFormat=7\r\nILS_Switch=-3\r\n"
         "SeatBeltSign=3\r\nNoSmokingSign=-1\r\nStrobeLights=2147483647\r\nGreenPump=5\r\nPTU=-2\r\n",
         [] {
             // The starting positions are all valid, and each out-of-range entry in the file must
             // leave its position unchanged. ND_Mode=9, for example, leaves the mode at 2.
             SettingsStore::EfisPanelState efis{1, 1, 1, 1, 1, 2, 3, 2, 2};
             SettingsStore::readEfisPanelState(&efis);
             EXPECT_EQ(efis.mode, 2);
             EXPECT_EQ(efis.range, 3);
             EXPECT_EQ(efis.navLeft, 2);
             EXPECT_EQ(efis.airport, 1);
             int format = 1, standard = 0, ils = 0;
             SettingsStore::readBaroState(&format, &standard);
             EXPECT_EQ(format, 1);
             EXPECT_FALSE(SettingsStore::readIlsSwitch(&ils));
             auto* ecam = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
             ASSERT_NE(ecam, nullptr);
             // These switches are set to 1 beforehand, so the checks can tell that a refused entry
             // keeps the present position. The pump and PTU switches aren't set here and are
             // checked against their defaults.
             ecam->setSeatBeltsSwitch(1);
             ecam->setNoSmokingSwitch(1);
             ecam->setStrobeSwitch(1);
             SettingsStore::readOverheadState();
             EXPECT_EQ(ecam->getSeatBeltsSwitch(), 1);
             EXPECT_EQ(ecam->getNoSmokingSwitch(), 1);
             EXPECT_EQ(ecam->getStrobeSwitch(), 1);
             EXPECT_EQ(ecam->getHydPumpSwitch(0), 1) << "the default";
             EXPECT_EQ(ecam->getPtuSwitch(), 1) << "the default";
         }},
        {"switches at their ends", "[T610_DATA]\r\nND_Mode=4\r\nND_Range=5\r\nSeatBeltSign=2\r\nGreenPump=0\r\n",
         [] {
             // Starts from zeros, so the 4 and 5 found below can only have come from the file.
             SettingsStore::EfisPanelState efis{};
             SettingsStore::readEfisPanelState(&efis);
             EXPECT_EQ(efis.mode, 4);
             EXPECT_EQ(efis.range, 5);
             auto* ecam = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems);
             ASSERT_NE(ecam, nullptr);
             SettingsStore::readOverheadState();
             EXPECT_EQ(ecam->getSeatBeltsSwitch(), 2);
             EXPECT_EQ(ecam->getHydPumpSwitch(0), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each start, so a height left from an earlier case can't be mistaken for
        // one read in this case.
        SimVars::setGroundReferenceHeight(0.0);
        startWith(c.prefs);
        c.check();
        sim.reset();
    }
}

TEST_F(OutsideValueTest, TheColdAndDarkKeyIsAlwaysRewrittenToZero) {
    // The three files cover a key that is absent, one that is already zero and one that isn't a
    // number.
    for (const char* prefs : {"[Common]\r\nAutoPause=1\r\n", "[Common]\r\nColdAndDark=0\r\n", "[Common]\r\nColdAndDark=x\r\n"}) {
        SCOPED_TRACE(prefs);
        startWith(prefs);
        EXPECT_EQ(setting("Common", "ColdAndDark"), "0");
        sim.reset();
    }
}

TEST_F(OutsideValueTest, SpoilerTuningsAtTheEndsOfTheIntRangeGiveSpoilerValuesInRange) {
    // The two settings stand at opposite ends, so their difference of 4294967295 doesn't fit an
    // int. The second pair swaps them to try the other sign.
    for (const char* tuning : {"SpoilerHalfPos=2147483647\r\nSpoilerMinimumPosition=-2147483648\r\n",
                               "SpoilerHalfPos=-2147483648\r\nSpoilerMinimumPosition=2147483647\r\n"}) {
        SCOPED_TRACE(tuning);
        // These tunings go into the data file, and the empty first argument leaves the settings
        // file out.
        startWith("", std::string("[T610_DATA]\r\n") + tuning);
        auto* flaps = sharedData().getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake);
        ASSERT_NE(flaps, nullptr);
        sim->keyEvents().clearLog();
        for (int step = 0; step < 5; ++step) flaps->setSpeedbrakeStep(step);
        sim->runFrame();
        int sent = 0;
        for (const auto& e : sim->keyEvents().log()) {
            if (e.id != FlapsSpeedbrake::kEventSpoilerSet) continue;
            ++sent;
            EXPECT_GE(e.value, 0);
            // Spoiler values run from 0 to 16384, whatever the tunings say.
            EXPECT_LE(e.value, 16384);
        }
        // Without this, a module that sent no spoiler event at all would pass the range checks.
        EXPECT_GT(sent, 0);
        sim.reset();
    }
}

TEST_F(OutsideValueTest, KeyEventsAndTokensAtTheEndsOfTheIntRangeRunOn) {
    startWith("");
    // INT_MIN has no positive counterpart in an int, so a reader that simply changed its sign
    // would overflow.
    for (std::int32_t value : {INT_MIN, INT_MAX}) {
        for (std::uint32_t id : {65762u, 65763u, 65764u, 65765u, 65766u, 65695u}) sim->sendPilotEvent(id, value);
        sim->runFrame();
    }
    // The loop has no expectation of its own, since the point is that the frames run to their end.
    // The values of 1e300 are finite but far beyond an int, which matters where an altitude is
    // converted.
    for (double altitude : {-2147483647.0, 2147483647.0, -1e300, 1e300}) {
        sim->tokens().setDouble(token::kAutopilotAltitude, altitude);
        // The opposite sign makes the gap between the two altitudes as wide as possible. With
        // 2147483647 it is 4294967294, more than an int holds.
        sim->tokens().setDouble(token::kBaroAltitude, -altitude);
        sim->runFrames(2);
    }
    // The true distance is 4294967295, so the result stops at INT_MAX. The next line shows that an
    // ordinary distance, from -5 to 7, is still exact.
    EXPECT_EQ(number_conversion::saturatedDistance(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(number_conversion::saturatedDistance(-5, 7), 12);
}

TEST(HostFlightEvents, StickEventsAtTheEndOfTheIntRangeAreBounded) {
    host::SimHost host;
    host::flight::FlightSimulation flight;
    flight.attach(host);
    // The sign is turned round on the way to the stick position, so INT_MIN must end at +100 and
    // INT_MAX at -100. Event 65762 moves pitch and 65763 roll.
    host::flight::applyFlightEvent(flight, 65762, INT_MIN);
    host::flight::applyFlightEvent(flight, 65763, INT_MIN);
    EXPECT_DOUBLE_EQ(flight.state().pitchInput, 100.0);
    EXPECT_DOUBLE_EQ(flight.state().rollInput, 100.0);
    host::flight::applyFlightEvent(flight, 65762, INT_MAX);
    EXPECT_DOUBLE_EQ(flight.state().pitchInput, -100.0);
}

}  // namespace
