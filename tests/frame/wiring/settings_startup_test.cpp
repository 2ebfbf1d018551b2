// The start-up settings reach the fresh main objects at the first step, and the
// cold-and-dark request is consumed.
#include <gtest/gtest.h>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "frame/base/message_window.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "frame/wiring/option_exports.h"
#include "hardware/fcu_hardware_link.h"
#include "hardware/fsuipc_link.h"
#include "platform/crt/trace.h"
#include "platform/gauge/host_tokens.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

namespace token = platform::gauge::token;

namespace {

// Puts a settings file in the host folder, starts the module on it, runs the first frame and
// checks what the owners then hold. The file has to be written before startParked, and the
// aircraft's state is set between the load and that frame, because the cold-and-dark request is
// judged there. Tests that start more than once end the host themselves after each round. The path
// is relative to the host folder.
const char* const kPrefs = "Lumavesta/Veltra/Prefs.cfg";

class StartupTest : public SpineTest {
protected:
    // DebugLevel=1 raises the trace level, so it goes back to 0 before the base ends the host.
    void TearDown() override {
        platform::crt::setTraceLevel(0);
        SpineTest::TearDown();
    }
    // The tokens are set after start, which puts the aircraft on the ground itself and would
    // overwrite an earlier value. Not parked means brake released and moving at 5 m/s.
    void startParked(bool parked, bool onGround = true) {
        host::HostOptions options;
        options.hostFolder = folder.root();
        options.offsetMemoryPresent = true;
        start({"System", "Flight Control Unit"}, options);
        sim->tokens().setDouble(token::kOnGround, onGround ? 1.0 : 0.0);
        sim->tokens().setDouble(token::kParkingBrake, parked ? 1.0 : 0.0);
        sim->tokens().setDouble(token::kGroundVelocity, parked ? 0.0 : 5.0);   // m/s
        sim->runFrame();
    }
    Fmgc& fmgc() { return *sharedData().getPointer<Fmgc>(kSlotFmgc); }
    veltra_test::TempHostFolder folder;
};

TEST_F(StartupTest, TheOptionsReachTheirOwners) {
    // AutoPause, UserExperience and DebugLevel differ from their defaults of 1, 1 and 0, so a
    // setting that was never read would show.
    folder.put(kPrefs,
               "[Common]\r\nAutoPause=0\r\nFMGCSaveMode=0\r\nFsuipcUsage=1\r\nDebugLevel=1\r\nUserExperience=0\r\n"
               "CPFlightCOMPort=0\r\n[T610_DATA]\r\nAcftHeight=3.5\r\n");
    startParked(false, false);   // airborne, where the layer keeps the reference height it is given
    EXPECT_EQ(fmgc().getAutoPause(), 0);
    EXPECT_EQ(fmgc().getSaveMode(), 0);
    EXPECT_EQ(isFsuipcEnabled(), 1);
    EXPECT_TRUE(isFsuipcLinkOpen());
    EXPECT_EQ(platform::crt::traceLevel(), 1);
    EXPECT_EQ(SimVars::getUserExperience(), 0);
    EXPECT_DOUBLE_EQ(SimVars::getGroundReferenceHeight(), 3.5);
    EXPECT_EQ(getFcuComPort(), 0);
    EXPECT_EQ(GetAutoPause(), 0);
    EXPECT_EQ(GetFMGCSaveMode(), 0);
}

TEST_F(StartupTest, AColdAndDarkRequestIsConsumedWhetherOrNotTheAircraftIsParked) {
    struct Case {
        bool parked;
        bool message;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        // Written again for each case, since the start before has turned the 1 into 0.
        folder.put(kPrefs, "[Common]\r\nColdAndDark=1\r\n");
        startParked(c.parked);
        // Cold and dark ends with its own host event.
        sim->keyEvents().deliver(sim->clock().now());
        EXPECT_EQ(sim->keyEvents().countOf(EcamWarnings::kEvColdAndDarkDone), c.parked ? 1 : 0);
        // The text is compared as stored, with the ampersand doubled; Windows draws a doubled one
        // as a single character.
        EXPECT_EQ(messageWindowText().find("Cold && Dark") != std::string::npos, c.message) << messageWindowText();
        std::string value;
        EXPECT_TRUE(SettingsStore::readText("Common", "ColdAndDark", &value));
        EXPECT_EQ(value, "0");
        // Ends this host before the next start; otherwise the new one would be built while the old
        // one still existed.
        sim.reset();
    }
}

TEST_F(StartupTest, OnlyExactlyOneRequestsColdAndDark) {
    // The quotes keep the blank in "1 ", which a profile reader would otherwise trim. "1 " and
    // "01" equal 1 as numbers, so the request has to be compared as text.
    for (const char* text : {"1 ", "10", "01"}) {
        folder.put(kPrefs, std::string("[Common]\r\nColdAndDark=\"") + text + "\"\r\n");
        startParked(true);
        sim->keyEvents().deliver(sim->clock().now());
        EXPECT_EQ(sim->keyEvents().countOf(EcamWarnings::kEvColdAndDarkDone), 0) << text;
        sim.reset();
    }
}

TEST_F(StartupTest, UnitExportNegatesTheFmgcFlag) {
    startParked(true);
    // 0 at the export becomes 1 in the Fmgc, and 7 is taken as 1 and becomes 0 there. Code that
    // mixes the two getters must invert one.
    EXPECT_EQ(SetUnit(0), 1);
    EXPECT_EQ(GetUnit(), 0);
    EXPECT_EQ(fmgc().getUnit(), 1) << "kilograms";
    EXPECT_EQ(SetUnit(7), 1);
    EXPECT_EQ(GetUnit(), 1);
    EXPECT_EQ(fmgc().getUnit(), 0);
    EXPECT_EQ(SettingsStore::readUnitSystem(), 1) << "a flag is kept as 0 or 1";
}

}  // namespace
