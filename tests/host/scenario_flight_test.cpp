// Scenario scripts flying the stand-in aircraft without the module, the
// scenario commands that place, set, check and log it, and bad scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/flight/flight_simulation.h"
#include "host/scenario.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"
#include "tests/platform/temp_folder.h"

namespace token = platform::gauge::token;

namespace {

// Scripts run through a ScenarioRunner drive a simulated aircraft, and the tests read the outcome
// from the host's tokens, the flight's quantities, the log file and the text collected in out. The
// empty ModuleBinding keeps the module out of it. The constructor attaches the flight to the host
// and then hands it to the runner, which refuses place, set sim and expect sim without it. A line
// that cannot be carried out stops the script and sets error(), while an unmet expectation is only
// counted.
class ScenarioFlightTest : public ::testing::Test {
protected:
    // The runner takes host and out, so both must stay declared before it: members are built in
    // declaration order, whatever order an initialiser list shows.
    ScenarioFlightTest() : runner(host, [] { return host::ModuleBinding{}; }, VELTRA_SOURCE_DIR "/scenarios", out) {
        flight.attach(host);
        runner.setFlight(&flight);
    }
    host::flight::FlightSimulation flight;
    host::SimHost host;
    std::ostringstream out;
    host::ScenarioRunner runner;
    veltra_test::TempFolder folder{"veltra-scenario-"};   // what a script writes
};

// Adds a script name as the parameter, so each scenario runs as a test of its own with a new host,
// flight and output folder.
class HostScenarioTest : public ScenarioFlightTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostScenarioTest, FliesWithEveryExpectationMet) {
    std::string path = std::string(VELTRA_SOURCE_DIR "/scenarios/") + GetParam();
    runner.setOutputFolder(folder.path().string());
    // A true result only says that the script ran to its end. Unmet expectations do not change it,
    // so the count and the printed text are checked as well.
    ASSERT_TRUE(runner.runFile(path)) << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0) << out.str();
    EXPECT_EQ(out.str().find("FAILED"), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HostScenarioTest,
                         ::testing::Values("host-takeoff.scn", "host-heading-change.scn", "host-engine-start.scn",
                                           "host-ils-approach.scn"));

TEST_F(ScenarioFlightTest, AnExpectationThatFailsIsCountedAndTheScriptGoesOn) {
    ASSERT_TRUE(runner.run("place engines running\n"
                           "expect sim on_ground 0\n"
                           "hold token n1[0] 0 10 for 1\n"
                           "until token on_ground below 0.5 within 2\n"
                           "until token n2[0] above 50 within 2\n"
                           "expect sim on_ground 1\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 3);
    // Each failure names its line and the values it read.
    EXPECT_NE(out.str().find("line 4: until token on_ground below 0.5: FAILED (after 2 s; token:on_ground = 1)"), std::string::npos)
        << out.str();
    // An until whose condition already holds ends at once, hence 0 s.
    EXPECT_NE(out.str().find("until token n2[0] above 50: ok (after 0 s)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("line 2: expect sim on_ground = 0: FAILED (1)"), std::string::npos) << out.str();
    // The text stops after "23." so that the decimals of the engine speed are left free.
    EXPECT_NE(out.str().find("line 3: hold token:n1[0] in 0 .. 10 for 1 s: FAILED (first at 0.056 s: token:n1[0] = 23."),
              std::string::npos)
        << out.str();
}

// The second script places the aircraft again without an altitude, and it ends up on the ground
// with the parking brake set. Its cold engines also switch the battery off, so the values of the
// first placement must be checked before it runs.
TEST_F(ScenarioFlightTest, PlaceSetsPositionSpeedConfigurationAndState) {
    ASSERT_TRUE(runner.run("place lat 48.35 lon 11.78 elevation 1487 alt 6000 ias 220 heading 80 config 1 gear up "
                           "engines running weight 120000 fuel 10000\n"))
        << runner.error();
    double v = 0;
    ASSERT_TRUE(flight.quantity("latitude", &v));
    EXPECT_DOUBLE_EQ(v, 48.35);
    EXPECT_NEAR(host.tokens().getDouble(token::kBaroAltitude), 6000.0, 1.0);
    EXPECT_NEAR(host.tokens().getDouble(token::kIndicatedAirspeed), 220.0, 0.5);
    EXPECT_NEAR(host.tokens().getDouble(token::kTrueHeading), 80.0, 1e-9);
    EXPECT_NEAR(host.tokens().getDouble(token::kFlapHandle), 3276.8, 1e-9);
    EXPECT_EQ(host.tokens().getDouble(token::kGearHandle), 0.0);
    EXPECT_EQ(host.tokens().getDouble(token::engine(token::kEngineCombustion, 0)), 1.0);
    // The aircraft's value is the sum of both words of the script: weight 120000 plus fuel 10000
    // gives 130000.
    EXPECT_NEAR(host.aircraft().get(175, 0), 130000.0, 1e-6);
    ASSERT_TRUE(runner.run("place elevation 1487 engines cold\n")) << runner.error();
    EXPECT_EQ(host.tokens().getDouble(token::kOnGround), 1.0);
    EXPECT_EQ(host.tokens().getDouble(token::engine(token::kEngineCombustion, 0)), 0.0);
    EXPECT_EQ(host.tokens().getDouble(token::kBatteryMaster), 0.0) << "cold and dark";
    EXPECT_EQ(host.tokens().getDouble(token::kParkingBrake), 1.0) << "parked";
}

// The log starts with a row at time 0 and adds one for each of the 5 seconds run, which with the
// header makes 7 lines. The 2 seconds after "log off" must add none.
TEST_F(ScenarioFlightTest, LogsATimeSeries) {
    runner.setOutputFolder(folder.path().string());
    std::string file = (folder / "scenario_log_test.csv").string();
    ASSERT_TRUE(runner.run("place engines running\n"
                           "log scenario_log_test.csv every 1 time token:on_ground sim:n1_1 aircraft:100:0\n"
                           "event 65596\n"
                           "run 5\n"
                           "log off\n"
                           "run 2\n"))
        << runner.error();
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Has to stop the test on a mismatch, because lines[0], lines[1] and lines[6] are read below
    // without another check.
    ASSERT_EQ(lines.size(), 7u) << "the header, the start and one row a second";
    EXPECT_EQ(lines[0], "time,token:on_ground,sim:n1_1,aircraft:100:0");
    // Skips n commas and lets stod read up to the next one: for n = 2 it starts after the second
    // comma, at sim:n1_1. n must be a column the row has, since a failed find gives npos, and npos
    // + 1 wraps round to the start of the line.
    auto field = [](const std::string& line, int n) {
        std::size_t at = 0;
        for (int i = 0; i < n; ++i) at = line.find(',', at) + 1;
        return std::stod(line.substr(at));
    };
    EXPECT_EQ(field(lines[1], 0), 0.0);
    EXPECT_NEAR(field(lines[6], 0), 5.0, 1e-9);
    double n1Start = field(lines[1], 2);
    double n1End = field(lines[6], 2);
    EXPECT_GT(n1End, n1Start + 30.0) << "full thrust spools the engines up";
}

// Wind and pressure are changed in the air, and the tokens must follow. The altitude is read
// twice, before and after event 65584 sets the altimeter to the local pressure, so the first
// reading has to come before that event.
TEST_F(ScenarioFlightTest, SetSimChangesTheAircraft) {
    ASSERT_TRUE(runner.run("place alt 5000 ias 200 engines running\n"
                           "set sim wind_speed 30\n"
                           "set sim wind_direction 90\n"
                           "set sim qnh 1023.25\n"
                           "expect sim wind_speed 30\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0);
    // 1023.25 is 10 hPa above the standard 1013.25. At about 27 feet for each hPa the altimeter
    // reads some 270 feet low, so 4730 is expected, give or take 15.
    EXPECT_NEAR(host.tokens().getDouble(token::kBaroAltitude), 5000.0 - 10.0 * 27.0, 15.0) << "higher QNH: a standard altimeter reads low";
    EXPECT_EQ(host.tokens().getDouble(token::kWindSpeed), 30.0);
    ASSERT_TRUE(runner.run("event 65584\n")) << runner.error();
    EXPECT_NEAR(host.tokens().getDouble(token::kAltimeterHpa), 1023.25, 1e-9);
    EXPECT_NEAR(host.tokens().getDouble(token::kBaroAltitude), 5000.0, 1.0) << "set to the local pressure it reads the altitude";
}

// A script that must be refused, and a part of the error text that it must give.
struct BadScript {
    const char* script;
    const char* message;
};

TEST_F(ScenarioFlightTest, BadInputStopsWithTheLineAndAReason) {
    const BadScript cases[] = {
        {"bogus 1", "line 1 (bogus 1): unknown command \"bogus\""},
        {"print fine\n\n# note\nbogus", "line 4"},
        {"place lat 95", "lat 95 out of range"},
        {"place config 2.5", "config is a detent"},
        {"place config 6", "config is a detent"},
        {"place gear sideways", "gear up or down"},
        {"place engines warm", "engines cold or running"},
        {"place heading", "\"heading\" needs a value"},
        {"place ias fast", "bad number \"fast\" for ias"},
        {"place colour 3", "unknown placement \"colour\""},
        {"set sim altitude 99999", "altitude out of range"},
        {"set sim warp 1", "unknown quantity \"warp\""},
        {"set sim ias x", "bad value"},
        {"expect sim warp 1", "unknown quantity \"warp\""},
        {"expect token on_ground 1 -1", "negative tolerance"},
        {"expect token x 1", "bad token id"},
        {"expect token on_ground 1 0.1 more", "unexpected \"more\""},
        {"expect aircraft 100 1", "bad expectation"},
        {"hold token bank 25 -25 for 10", "a minimum and a maximum"},
        {"hold token bank -25 .. 25 10", "\"..\" is not a comparison"},
        {"hold token:bank in -25 .. 25 10", "for <seconds>"},
        {"hold sim warp 0 1 for 1", "unknown quantity"},
        {"log out.csv every 1", "at least one key"},
        {"log out.csv 1 time", "log <file> every"},
        {"log out.csv every 1 sim:warp", "unknown quantity"},
        {"log /nonexistent-folder/x.csv every 1 time", "cannot write"},
        {"log ../x.csv every 1 time", "cannot write"},
        {"log a/../../x.csv every 1 time", "cannot write"},
        {"run -5", "bad count"},
        {"run 100000000", "too many frames"},
        {"event 99999999999", "bad event"},
        {"event 65580 3000000000", "bad event"},
        {"event 65580.5", "bad event"},
        {"set int nav1_active 5000000000", "not a 32-bit integer"},
        {"set token 4294967296 1", "bad token id"},
        {"expect token 1.5 0", "bad token id"},
        {"open 99999999999", "bad window id"},
        {"until token on_ground under 1 within 5", "\"below\" or \"above\""},
        {"until token on_ground below 1 for 5", "within <seconds>"},
        {"world", "world <folder"},
        {"world /nonexistent-folder", "cannot read /nonexistent-folder/nav.dat"},
        {"place airport EDDF", "airport and runway go together"},
        {"place airport EDDF runway 25C", "no runway 25C at EDDF"},
        {"place distance 200", "distance 200 out of range"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.script);
        // A new runner for each script keeps an earlier error or open log out of the next case.
        // The host and the flight are shared by all of them.
        host::ScenarioRunner fresh(host, [] { return host::ModuleBinding{}; }, folder.path().string(), out);
        fresh.setFlight(&flight);
        EXPECT_FALSE(fresh.run(c.script));
        EXPECT_NE(fresh.error().find(c.message), std::string::npos) << fresh.error();
        // rfind with position 0 matches only at the start, so each error must begin with its line
        // number.
        EXPECT_EQ(fresh.error().rfind("line ", 0), 0u) << fresh.error();
    }
}

// The fixture's flight is still attached to the host here. Only setFlight is left out, so it is
// the runner's own link to the aircraft that decides whether these commands are accepted.
TEST_F(ScenarioFlightTest, WithoutAnAircraftTheFlightCommandsRefuse) {
    host::ScenarioRunner bare(host, [] { return host::ModuleBinding{}; }, "", out);
    for (const char* script : {"place lat 1", "set sim ias 100", "expect sim ias 0"}) {
        EXPECT_FALSE(bare.run(script));
        EXPECT_NE(bare.error().find("no aircraft is attached"), std::string::npos) << bare.error();
    }
    EXPECT_FALSE(bare.runFile("/nonexistent/missing.scn"));
    EXPECT_NE(bare.error().find("cannot read /nonexistent/missing.scn"), std::string::npos);
}

}  // namespace
