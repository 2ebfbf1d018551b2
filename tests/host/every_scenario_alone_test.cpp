// Every scenario in scenarios/ run alone, as a user runs it: the host's own program with the
// built module, from a host folder as the build installs it (no saved cockpit, settings or FMGC
// state), to its end with every expectation met.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/database_host_folder.h"
#include "tests/platform/temp_folder.h"

namespace {

std::vector<std::string> scenarioFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(VELTRA_SOURCE_DIR "/scenarios")) {
        if (entry.path().extension() == ".scn") files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Runs scenarios/<file> with the host's command in the host folder; the exit status and what it printed.
struct HostRun {
    int status;
    std::string text;
};
HostRun runWithTheHostsCommand(const std::string& file, const std::string& hostFolder,
                           const std::filesystem::path& output, const std::string& logName) {
    const std::filesystem::path log = output / logName;
    const std::string command = std::string("cd '" VELTRA_SOURCE_DIR "' && '" VELTRA_SIM_PATH "' --module '") +
                                VELTRA_MODULE_PATH + "' --host-folder '" + hostFolder + "' --out '" +
                                output.string() + "' --scenario 'scenarios/" + file + "' > '" + log.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return {status, text.str()};
}

class EveryScenarioAloneTest : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScenarioAloneTest, RunsToItsEndWithTheHostsCommand) {
    DatabaseHostFolder hostFolder;
    veltra_test::TempFolder output{"veltra-alone-"};
    const HostRun run = runWithTheHostsCommand(GetParam(), hostFolder.path(), output.path(), "run.log");
    EXPECT_EQ(run.status, 0) << run.text;
    EXPECT_NE(run.text.find("veltra-sim: scenario done"), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find("FAILED"), std::string::npos) << run.text;
}

std::string nameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.size() - 4);
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EveryScenarioAloneTest, ::testing::ValuesIn(scenarioFiles()), nameOf);


// Run again in the same host folder, a scenario starts from the cockpit as installed as the first
// run did, and the settings the user had saved there are as they were after both.
TEST(ScenarioRunAgainTest, ASecondRunInTheSameHostFolderStartsAsInstalledAndLeavesTheSavedStateAlone) {
    DatabaseHostFolder hostFolder;
    veltra_test::TempFolder output{"veltra-again-"};
    const std::filesystem::path prefs = std::filesystem::path(hostFolder.path()) / "Lumavesta/Veltra/Prefs.cfg";
    const std::string saved = "[Common]\nDebugLevel=0\n[T610_DATA]\nBAT1=0\n";
    std::ofstream(prefs, std::ios::binary) << saved;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const HostRun done = runWithTheHostsCommand("ecam-status.scn", hostFolder.path(), output.path(),
                                                "run" + std::to_string(run) + ".log");
        EXPECT_EQ(done.status, 0) << done.text;
        EXPECT_EQ(done.text.find("FAILED"), std::string::npos) << done.text;
        std::ifstream after(prefs, std::ios::binary);
        std::stringstream afterText;
        afterText << after.rdbuf();
        EXPECT_EQ(afterText.str(), saved);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(hostFolder.path()) / "Lumavesta/Veltra/FMGC"));
    }
}

}  // namespace
