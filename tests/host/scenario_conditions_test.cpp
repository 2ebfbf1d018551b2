// The scenario language's conditions as a script writer uses them: and / or
// with time limits, stored values and expressions, texts a gauge drew, the
// modes the module publishes, key events since a mark, the runway frame and
// the full-precision log; each failure names its line and what it read.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "platform/gauge/gauge_header.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/lifetime.h"

namespace token = platform::gauge::token;

namespace {

using namespace platform::gauge;

// A one-gauge module whose 200 x 40 screen shows two words: one drawn on the
// screen itself, one drawn off screen and copied on, as the displays do.
const char16_t* leftWord = u"SPEED";
// Drawn into the off-screen bitmap at x = 120, so it reaches the screen only with the copied
// image. That places it in the right half of the 200-wide screen, where the area checks look for
// it.
const char16_t* rightWord = u"ALT";
// False makes drawScreen return before it touches the screen, so a test can run frames in which
// the gauge draws nothing.
bool redraw = true;

// The size matches the bitmap in drawScreen; a change to one needs the same change to the other,
// or the copy no longer covers the screen.
ElementHeader screenImage{.kind = ElementKind::StaticImage, .width = 200, .height = 40,
                          .imageFlags = kImageHoldsItself | kImage24Bit};
// The null entry ends the list. drawScreen takes its device context from entry 0, so the screen
// image has to stay first.
ElementHeader* const screenList[] = {&screenImage, nullptr};

// Draws rightWord into a bitmap, copies that bitmap over the whole screen and then draws leftWord
// directly on top. The order matters: the 24-bit bitmap has no transparency, so copying it after
// leftWord would paint over that word.
void drawScreen(GaugeHeader* gauge) {
    using namespace platform::gfx;
    // Leaves before the first drawing call, so even the off-screen bitmap is not made in such a
    // frame.
    if (!redraw) return;
    auto screen = Graphics::fromDeviceContext(static_cast<DeviceContext>(gauge->elementList[0]->hostData));
    // As large as the screen and copied to 0, 0, so a point in the bitmap keeps its coordinates on
    // the screen: the word at 120, 10 appears at 120, 10.
    Bitmap offScreen(200, 40, PixelFormat::rgb24);
    Graphics back(offScreen);
    FontFamily family(u"DejaVu Sans");
    Font font(family, 14);
    SolidBrush green(0xFF00FF00);
    back.drawString(rightWord, -1, font, PointF{120, 10}, nullptr, green);
    screen->drawImage(offScreen, 0, 0);
    screen->drawString(leftWord, -1, font, PointF{5, 10}, nullptr, green);
}

// The name has to agree with the gauge line that loadAnnunciator writes and with the "on Mode
// Annunciator" of the scripts.
GaugeHeader annunciator{.name = "Mode Annunciator", .elementList = screenList, .draw = drawScreen};
ImportTableRecord imports = {{kPanelServicesImportId, nullptr}, {0, nullptr}};
// The gauge list, like the element list, ends with a null pointer.
Linkage linkage = {.gauges = {&annunciator, nullptr}};

class ScenarioConditionsTest : public ::testing::Test {
protected:
    // The temporary folder is the runner's base for relative names: the panel file written there
    // is found as "annunciator.pnl", and the log "precise.csv" is written there. The words and the
    // redraw flag are globals that outlive a test, so they are set back here for tests that run
    // later in the same process.
    ScenarioConditionsTest()
        : runner(host, [] { return host::ModuleBinding::inProcess(&linkage, &imports, nullptr); }, testing::TempDir(), out) {
        flight.attach(host);
        runner.setFlight(&flight);
        leftWord = u"SPEED";
        rightWord = u"ALT";
        redraw = true;
    }
    // Unloads the module before graphics are shut down, since the module draws with them. The
    // destructor's body runs before the members are destroyed, so the host is still there to
    // unload.
    ~ScenarioConditionsTest() override {
        host.unload();
        platform::gfx::shutdown(gfx);
    }

    // False means that the script was stopped by an error, described in runner.error(). An
    // expectation that fails does not stop it: run still returns true and failedExpectations()
    // goes up, so the tests check both.
    bool run(const std::string& script) { return runner.run(script); }
    // Searches the output of the whole test so far, so a line printed by an earlier run also
    // counts as found.
    bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }
    // The ASSERT inside ends only this helper, not the test that called it; callers therefore
    // check HasFatalFailure() and return themselves.
    void loadAnnunciator() {
        // The stream is a temporary, closed at the end of this statement, so the panel file is
        // complete before the script reads it.
        std::ofstream(testing::TempDir() + "/annunciator.pnl") << "window 0 2d visible main\ngauge 0 Mode Annunciator\n";
        ASSERT_TRUE(run("panel annunciator.pnl\nload\nframes 1\n")) << runner.error();
    }

    platform::gfx::StartupToken gfx = platform::gfx::startup();   // the module's drawing needs it
    host::flight::FlightSimulation flight;
    host::SimHost host;
    std::ostringstream out;
    host::ScenarioRunner runner;
};

TEST_F(ScenarioConditionsTest, AndBindsTighterThanOrAndEveryClauseIsReported) {
    ASSERT_TRUE(run("place alt 5000 ias 250 engines running\n"
                    "expect sim ias > 240 and sim:ias < 260\n"
                    "expect sim:ias < 100 or sim:altitude > 4000 and token:on_ground == 0\n"
                    "expect sim:ias < 100 or token:on_ground == 1 and sim:altitude > 4000\n"
                    "expect sim:altitude in 4990 .. 5010 and sim:ias >= 250 - 1 and sim:ias != 0\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 1) << out.str();
    EXPECT_TRUE(printed("expect sim ias > 240 and sim:ias < 260: ok")) << out.str();
    EXPECT_TRUE(printed("line 4: expect sim:ias < 100 or token:on_ground == 1 and sim:altitude > 4000: FAILED (sim:ias = 2"))
        << out.str();
    // The report also gives the altitude, although that clause held.
    EXPECT_TRUE(printed("token:on_ground = 0, sim:altitude = 5000")) << out.str();
}

// The three waits cover a condition met after some frames, one already true at the start and one
// not met within its limit. The limit is not part of the echoed condition, so the expected texts
// leave "within" out.
TEST_F(ScenarioConditionsTest, UntilStopsWhenTheConditionHoldsOrReportsWhatItSawAtTheLimit) {
    ASSERT_TRUE(run("place alt 5000 ias 250 engines running\n"
                    "until time > 3 and sim:altitude > 0\n"
                    "expect time in 3 .. 3.1\n"
                    "until time > 100 or sim:altitude > 4000 within 20\n"
                    "until sim:altitude > 40000 and time > 0 within 2\n"))
        << runner.error();
    // The third wait runs out after 2 s and is counted as a failed expectation; the script itself
    // goes on and run returns true.
    EXPECT_EQ(runner.failedExpectations(), 1) << out.str();
    // At 18 frames a second, frame 54 is at 3.00 s, which is not yet greater than 3; frame 55, at
    // 3.056 s, is the first to satisfy the condition.
    EXPECT_TRUE(printed("until time > 3 and sim:altitude > 0: ok (after 3.05")) << out.str();
    EXPECT_TRUE(printed("until time > 100 or sim:altitude > 4000: ok (after 0 s)")) << out.str();
    EXPECT_TRUE(printed("line 5: until sim:altitude > 40000 and time > 0: FAILED (after 2 s; sim:altitude = ")) << out.str();
}

// The first hold runs from 0 to 5 s with its limit at start + 10, so it passes. The second runs
// from 5 to 8 s with its limit at start + 7 = 7 s, so it first fails 2 s after it began.
TEST_F(ScenarioConditionsTest, HoldChecksEveryFrameAndReportsTheFirstFrameOut) {
    ASSERT_TRUE(run("place alt 5000 ias 250 engines running\n"
                    "store start time\n"
                    "hold sim:altitude > 4000 and time < start + 10 for 5\n"
                    "expect time - start in 4.99 .. 5.1\n"
                    "hold time < start + 7 for 3\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 1) << out.str();
    EXPECT_TRUE(printed("hold sim:altitude > 4000 and time < start + 10 for 5 s: ok")) << out.str();
    EXPECT_TRUE(printed("line 5: hold time < start + 7 for 3 s: FAILED (first at 2")) << out.str();
    EXPECT_TRUE(printed("start = 0")) << out.str();
    EXPECT_NEAR(host.clock().now(), 8.0, 0.1) << "a failed hold still runs its whole time";
}

// With fcu at 7000 and the altitude at 5000, band is (7000 - 5000) / 2 * -1 + 3 = -997. The script
// runs no frame, so the altitude stays as placed and exact comparison works. Storing fcu + 1500 in
// fcu reads the old value first and gives 8500.
TEST_F(ScenarioConditionsTest, StoredValuesAndArithmetic) {
    ASSERT_TRUE(run("place alt 5000 ias 250 engines running\n"
                    "set token autopilot_altitude 7000\n"
                    "store fcu token:autopilot_altitude\n"
                    "store band (fcu - sim:altitude) / 2 * -1 + 3\n"
                    "expect band == -997\n"
                    "expect token autopilot_altitude == fcu and -fcu == 0 - 7000 and 2 * 3 + 4 == 10 and 2 * (3 + 4) == 14\n"
                    "store fcu fcu + 1500\n"
                    "expect fcu == 8500\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_TRUE(printed("store fcu = 7000")) << out.str();
    EXPECT_TRUE(printed("store band = -997")) << out.str();
}

// An area is given as x, y, width and height: 100 0 100 40 is the right half, with ALT at x = 120,
// and 0 0 100 40 the left half, with SPEED at x = 5. A quoted text matches part of a drawn one, as
// "SPE" does in SPEED.
TEST_F(ScenarioConditionsTest, TextsTheGaugeDrewOnItsScreenAndOffScreen) {
    runner.recordTexts();   // read by the scripts after the load
    loadAnnunciator();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(run("expect text \"SPEED\" on Mode Annunciator\n"
                    "expect text \"ALT\" on Mode Annunciator within 100 0 100 40\n"
                    "expect text \"ALT\" on Mode Annunciator within 0 0 100 40\n"
                    "expect text \"SPE\" on \"Mode Annunciator\" and text \"ALT\" on Mode Annunciator\n"
                    "expect no text \"ALT\" on Mode Annunciator within 0 0 100 40\n"
                    "expect no text \"SPEED\" on Mode Annunciator\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 2) << out.str();
    EXPECT_TRUE(printed("line 6: expect no text \"SPEED\" on Mode Annunciator: FAILED")) << out.str();
    // Only texts inside the named area are listed, so ALT is left out of the report.
    EXPECT_TRUE(printed("line 3: expect text \"ALT\" on Mode Annunciator within 0 0 100 40: FAILED "
                        "(texts on Mode Annunciator = \"SPEED\")"))
        << out.str();

    // A new drawing replaces the texts; a frame the gauge does not draw keeps them.
    rightWord = u"ALT*";
    ASSERT_TRUE(run("frames 1\nexpect text \"ALT*\" on Mode Annunciator\n")) << runner.error();
    // The new left word is set while drawing is off, so SPEED can be found after three more frames
    // only if the earlier texts were kept.
    redraw = false;
    leftWord = u"MACH";
    ASSERT_TRUE(run("frames 3\nexpect text \"SPEED\" on Mode Annunciator\n")) << runner.error();
    redraw = true;
    ASSERT_TRUE(run("until text \"MACH\" on Mode Annunciator within 1\n")) << runner.error();
    // The count runs on over the separate scripts of one runner; still 2 means that none of the
    // later checks failed.
    EXPECT_EQ(runner.failedExpectations(), 2) << out.str();
}

// No module is loaded; the script sets the variables itself. Here vertical code 4 reads as ALT*
// and 10 as SRS, lateral 6 as LOC*, and armed vertical 1 as G/S. Autoland stage 3 takes precedence
// over both codes and gives ROLL OUT for lateral and vertical.
TEST_F(ScenarioConditionsTest, ModesByTheNamesTheAnnunciatorGivesThem) {
    // The variables the module's autoflight publishes its modes in.
    ASSERT_TRUE(run("set var LV_FmaSpeedMode 1\nset var LV_FmaAutothrust 2\nset var LV_FmaVerticalMode 4\n"
                    "set var LV_FmaArmedVertical 1\nset var LV_FmaLateralMode 6\nset var LV_FmaArmedLateral 0\n"
                    "set var LV_FmaAutolandStage 0\n"
                    "expect mode speed SPEED and mode vertical ALT* and mode lateral LOC*\n"
                    "expect mode armed G/S\n"
                    "expect mode vertical ALT\n"
                    "set var LV_FmaAutolandStage 3\n"
                    "expect mode lateral \"ROLL OUT\" and mode vertical \"ROLL OUT\"\n"
                    "set var LV_FmaAutothrust 0\n"
                    "set var LV_FmaVerticalMode 10\n"
                    "set var LV_FmaAutolandStage 0\n"
                    "expect mode speed SPEED or mode vertical SRS\n"
                    "expect mode speed SPEED\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 2) << out.str();
    // A mode has to match by its whole name, unlike a drawn text: ALT is not accepted for ALT*.
    EXPECT_TRUE(printed("line 10: expect mode vertical ALT: FAILED (mode vertical = ALT*)")) << out.str();
    // The speed mode variable is still 1 here; autothrust at 0 is what makes the speed mode read
    // as none.
    EXPECT_TRUE(printed("line 17: expect mode speed SPEED: FAILED (mode speed = none)")) << out.str();
}

// Four expectations fail: 65580 was sent before the mark, 66288 came from the script and not from
// the module, 66124 was sent with -2000 and not 100, and nothing was sent after the second mark.
TEST_F(ScenarioConditionsTest, EventsTheModuleSentSinceAMark) {
    loadAnnunciator();
    if (HasFatalFailure()) return;
    // Events the pilot sends are not the module's.
    host.keyEvents().queue(65580, 0, host::EventOrigin::Module);
    // Delivered by hand because the scripts that follow run no frame. It has to happen before the
    // first mark, so that this event lies outside the time the mark covers.
    host.keyEvents().deliver(host.clock().now());
    ASSERT_TRUE(run("mark before\n"
                    "event 66288\n"
                    "expect event 65580 sent since before\n"
                    "expect event 66288 sent since before\n"))
        << runner.error();
    host.keyEvents().queue(66124, -2000, host::EventOrigin::Module);
    host.keyEvents().deliver(host.clock().now());
    // Without a parameter the check accepts the event with whatever value it carried; with one,
    // the value has to match too. A mark can also be used as a value in arithmetic, as in after -
    // before.
    ASSERT_TRUE(run("expect event 66124 -2000 sent since before and event 66124 sent since before\n"
                    "expect event 66124 100 sent since before\n"
                    "mark after\n"
                    "expect event 66124 sent since after\n"
                    "expect after - before < 1\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 4) << out.str();
    EXPECT_TRUE(printed("line 3: expect event 65580 sent since before: FAILED (event 65580 since before = 0 times)"))
        << out.str();
    EXPECT_TRUE(printed("expect event 66124 -2000 sent since before and event 66124 sent since before: ok")) << out.str();
    EXPECT_TRUE(printed("line 2: expect event 66124 100 sent since before: FAILED")) << out.str();
}

// Along is negative before the threshold: 0.2699784 NM * 1852 = 500 m gives -500. The chosen
// runway stays 25C while the aircraft is placed on 07C, so the height there is 329 - 364 = -35 ft.
// An aircraft standing on the ground reads height 0, and the 1373.84 ft placed reads 1000 ft: 364
// for the ground and 9.84 that do not count as height.
TEST_F(ScenarioConditionsTest, TheRunwayFrameMeasuresFromTheLandingThreshold) {
    // 500 m before the threshold of EDDF 25C; at its far end, where the ground lies at the
    // glide-slope antenna's elevation of 07C (329 ft, 25C's is 364 ft); 1000 ft above it;
    // then 100 m right of its centre line.
    ASSERT_TRUE(run("world " VELTRA_SOURCE_DIR "/data/navdata\n"
                    "runway EDDF 25C\n"
                    "place airport EDDF runway 25C distance 0.2699784\n"
                    "expect rwy:along in -500.5 .. -499.5 and rwy:cross in -0.5 .. 0.5 and rwy:height in -0.1 .. 0.1\n"
                    "place airport EDDF runway 07C\n"
                    "expect rwy:along > 3000 and rwy:cross in -5 .. 5 and rwy:height in -35.1 .. -34.9\n"
                    "place airport EDDF runway 25C alt 1373.84 ias 160\n"
                    "expect rwy:height in 999.9 .. 1000.1\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    host::flight::RunwayThreshold th;
    ASSERT_TRUE(flight.world().threshold("EDDF", "25C", &th));
    double lat = 0, lon = 0;
    // The distance is in nautical miles, hence 100 / 1852, and heading + 90 points to the right of
    // the landing direction.
    host::flight::destination(th.latitudeDeg, th.longitudeDeg, th.headingTrueDeg + 90.0, 100.0 / 1852.0, &lat, &lon);
    // std::to_string keeps six decimals, and a millionth of a degree is about 0.1 m, well inside
    // the 1 m allowed.
    ASSERT_TRUE(run("set sim latitude " + std::to_string(lat) + "\nset sim longitude " + std::to_string(lon) +
                    "\nexpect rwy:cross in 99 .. 101 and rwy:along in -1 .. 1\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_NEAR(th.lengthM, 4000.0, 50.0);
}

// Both positions have 15 significant digits, which a double keeps through a conversion from text
// and back. The runway is chosen first because the log has a rwy: column.
TEST_F(ScenarioConditionsTest, TheLogKeepsEveryDigitOfAPosition) {
    std::string file = testing::TempDir() + "/precise.csv";
    ASSERT_TRUE(run("world " VELTRA_SOURCE_DIR "/data/navdata\n"
                    "runway EDDF 25C\n"
                    "place lat 50.0333123456789 lon 8.57061234567891 engines running\n"
                    "log precise.csv every 1 sim:latitude sim:longitude rwy:cross\n"
                    "log off\n"))
        << runner.error();
    // Read after "log off". The script runs no frame, so the row checked is the one written when
    // the log was started.
    std::ifstream in(file);
    std::string header, row;
    std::getline(in, header);
    std::getline(in, row);
    EXPECT_EQ(header, "sim:latitude,sim:longitude,rwy:cross");
    // Cuts the row at its last comma, which leaves out rwy:cross; only the two positions are
    // compared digit for digit.
    EXPECT_EQ(row.substr(0, row.rfind(',')), "50.0333123456789,8.57061234567891");
}

// The first two turns give 120 and then 120 + 120 = 240 since the start, though the heading is
// back at 90. The orbit goes 90, 210, 330, 90; its last step passes north and has to count as 120,
// not as 240. Each turn gets 90 s to finish, and the ranges leave a few degrees for overshoot.
TEST_F(ScenarioConditionsTest, TheTurnSinceAMarkAddsUpEveryHeadingChange) {
    // The host's own heading hold: 120 degrees right, back left to the start, then round
    // once by three 120-degree turns right. Left and right both add up; an orbit adds 360.
    ASSERT_TRUE(run("place lat 50.5 lon 8.0 alt 8000 ias 250 heading 90 config 0 gear up engines running\n"
                    "set token autopilot_altitude 8000\nset token autopilot_vertical_speed 0\n"
                    "set token autopilot_heading 90\nevent 65580\nevent 66103\nevent 65807\nrun 5\n"
                    "mark start\n"
                    "expect turn:start < 0.5\n"
                    "event 66042 210\nrun 90\n"
                    "expect turn:start in 119 .. 123\n"
                    "mark back\n"
                    "event 66042 90\nrun 90\n"
                    "expect turn:back in 119 .. 123 and turn:start in 238 .. 246\n"
                    "mark orbit\n"
                    "event 66042 210\nrun 90\nevent 66042 330\nrun 90\nevent 66042 90\nrun 90\n"
                    "expect turn:orbit in 358 .. 366\n"))
        << runner.error() << out.str();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    // A mark that was never set is an error that stops the script, not a failed expectation, so
    // run returns false.
    EXPECT_FALSE(run("expect turn:nowhere > 0"));
    EXPECT_NE(runner.error().find("no mark \"nowhere\""), std::string::npos) << runner.error();
}

// One faulty script line and a part of the error it has to give; the rest of the error's wording
// is left open.
struct BadLine {
    const char* script;
    const char* message;
};

TEST_F(ScenarioConditionsTest, BadConditionsStopTheScriptWithTheirLine) {
    // Some lines are well formed and fail for lack of something: no runway chosen, no module
    // loaded, no modes published, no such mark. The limit of 100000000 s would be 1.8 billion
    // frames at 18 a second.
    const BadLine cases[] = {
        {"expect sim:warp > 1", "unknown quantity \"warp\""},
        {"expect nothing > 1", "no stored value \"nothing\""},
        {"expect 1 / 0 > 1", "division by zero"},
        {"expect (1 + 2 > 1", "without its \")\""},
        {"expect 1 + > 1", "\">\" is not a value"},
        {"expect 1 >", "a value is missing"},
        {"expect 1 1", "not a comparison"},
        {"expect 1 > 0 extra", "unexpected \"extra\""},
        {"expect 1 in 0 1", "in <low> .. <high>"},
        {"expect warp:1 > 0", "unknown kind of value \"warp\""},
        {"expect token: > 0", "needs a key"},
        {"expect rwy:along > 0", "no runway chosen"},
        {"expect text SPEED on X", "in quotes"},
        {"expect text \"SPEED\" in X", "on <gauge name>"},
        {"expect text \"SPEED on X", "closing quote"},
        {"expect text \"SPEED\" on Nowhere", "no module loaded"},
        {"expect mode pitch SRS", "mode lateral, vertical, speed or armed"},
        {"expect mode vertical SRS", "publishes no modes"},
        {"expect event x sent since a", "event id"},
        {"expect event 1 sent", "sent since <mark>"},
        {"expect event 1 2.5 sent since a", "32-bit integer"},
        {"expect event 1 sent since nowhere", "no mark \"nowhere\""},
        {"until time > 1 within", "within <seconds>"},
        {"until time > 1 for 5", "within <seconds>"},
        {"until time > 1 within -3", "bad time"},
        {"until time > 1 within 100000000", "too many frames"},
        {"hold time > 1", "for <seconds>"},
        {"store 9lives 1", "cannot be a name"},
        {"store time 1", "cannot be a name"},
        {"store x", "a value is missing"},
        {"mark", "mark <name>"},
        {"runway EDDF", "runway <icao> <ident>"},
        {"runway EDDF 99X", "no runway 99X at EDDF"},
        {"expect ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1", "nested too deeply"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.script);
        // A new runner for each case keeps stored values, marks and a chosen runway from carrying
        // over. Its binding is empty because no case loads a module.
        host::ScenarioRunner fresh(host, [] { return host::ModuleBinding{}; }, testing::TempDir(), out);
        fresh.setFlight(&flight);
        EXPECT_FALSE(fresh.run(std::string("print first\n") + c.script));
        EXPECT_NE(fresh.error().find(c.message), std::string::npos) << fresh.error();
        EXPECT_EQ(fresh.error().rfind("line 2 ", 0), 0u) << fresh.error();
    }
}

}  // namespace
