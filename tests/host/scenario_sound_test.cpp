// The scenario's sound commands: what the cockpit played, mixed on simulation
// time into a WAV file, the list of its sounds, and counted as an expectation.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "frame/base/module_load.h"
#include "frame/wiring/gauge_table.h"
#include "host/scenario.h"
#include "platform/gauge/panel_services.h"
#include "tests/host/database_host_folder.h"
#include "tests/systems/systems_fixture.h"

namespace {

// Scripts start the cockpit, set off a sound with an event, and have the runner record, count and
// list what was played. The tests then read the WAV and CSV files back from folder, which also
// holds the sounds written in SetUp, so those exist before a script loads the module. Recording
// follows simulation time, so its length depends on the seconds run and not on how long the test
// takes.
class ScenarioSoundTest : public ::testing::Test {
protected:
    void SetUp() override { systems_test::writeCockpitSounds(folder.path()); }
    void TearDown() override { sim.unload(); }
    bool run(const std::string& script) { return runner.run(script); }
    // A file that cannot be opened gives an empty string, so it shows up as a failed comparison in
    // the test.
    std::string text(const std::string& name) {
        std::ifstream in(folder.path() / name);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    sound_test::TempFolder folder;
    DatabaseHostFolder hostFolder;   // the module starts without its missing-database warning
    host::SimHost sim{hostFolder.options()};
    std::ostringstream log;
    host::ScenarioRunner runner{sim, [] { return host::ModuleBinding::inProcess(&Linkage, &ImportTable, resetModuleLoad); },
                                "", log};
};

// The event comes after "sound record", so that its click falls inside the recording. Expecting 0
// for switch checks that a sound which never played is counted as none.
TEST_F(ScenarioSoundTest, RecordsWhatPlayedOnSimulationTimeAndListsIt) {
    runner.setOutputFolder(folder.path().string());
    ASSERT_TRUE(run("panel " VELTRA_SOURCE_DIR "/data/panels/default.pnl\nload\ntime 5000\nrun 7\n"
                    "sound record cockpit.wav\nevent 66288\nrun 2\npause on\nframes 36\npause off\n"
                    "sound expect button 1\nsound expect switch 0\n"
                    "sound list cockpit.csv\n"))
        << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 0) << log.str();

    // Two seconds of 22050 Hz stereo, 16 bits, as fast as the frames ran; the paused frames add nothing.
    const sound_test::Bytes wav = sound_test::readFile(folder.path() / "cockpit.wav");
    // Guards the lines below: with fewer than 44 bytes, the unsigned subtraction of the header
    // would wrap to a huge number.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // A stereo frame of 16-bit samples takes 4 bytes, so 2 seconds are 2 * 22050 * 4 = 176400
    // bytes. The tolerance is 8820 bytes, a tenth of a second.
    EXPECT_NEAR(static_cast<double>(wav.size() - 44), 2.0 * 22050 * 4, 22050 * 4 * 0.1);
    bool heard = false;
    // Joins two bytes, low byte first, into one sample. One sample that is not zero is enough.
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2) heard |= (wav[i] | wav[i + 1] << 8) != 0;
    EXPECT_TRUE(heard) << "the click is in the recording";

    const std::string list = text("cockpit.csv");
    EXPECT_EQ(list.rfind("time,event,sound,attenuation\n", 0), 0u) << list;
    EXPECT_NE(list.find(",start,button,"), std::string::npos) << list;
    // The clock was set to 5000 and ran 7 seconds before the event, so the click starts at 5007
    // and a fraction.
    EXPECT_NE(list.find("5007."), std::string::npos) << "times are simulation times: " << list;
}

TEST_F(ScenarioSoundTest, ACountThatDiffersIsAFailedExpectationAndBadLinesSayWhat) {
    runner.setOutputFolder(folder.path().string());
    // The folder is not created for the script, and the line fails at once, even before a panel is
    // loaded.
    EXPECT_FALSE(run("sound record no/such/folder/cockpit.wav"));
    EXPECT_NE(runner.error().find("cannot write"), std::string::npos) << runner.error();
    ASSERT_TRUE(run("panel " VELTRA_SOURCE_DIR "/data/panels/default.pnl\nload\nsound expect apuStart 1\n")) << runner.error();
    EXPECT_EQ(runner.failedExpectations(), 1);
    for (const char* line : {"sound record cockpit.mp3", "sound expect button many", "sound expect button -1", "sound play x"}) {
        EXPECT_FALSE(run(line)) << line;
    }
}

}  // namespace
