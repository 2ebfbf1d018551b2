// The stand-in simulator run as the README runs it, with the host folder given
// relative to the working folder and as an absolute path: in both the module
// finds its data file there, and its load line names the file it read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string runIn(const fs::path& workingFolder, const std::string& hostFolder, const fs::path& scenario) {
    const fs::path log = workingFolder / "run.log";
    std::string command = "cd '" + workingFolder.string() + "' && '" + VELTRA_BINARY_DIR + "/veltra-sim' --module '" +
                          VELTRA_MODULE_PATH + "' --host-folder '" + hostFolder + "' --scenario '" + scenario.string() +
                          "' --out out >'" + log.string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    return text;
}

TEST(HostFolderPaths, TheDataFileIsFoundWithARelativeAndAnAbsoluteHostFolder) {
    veltra_test::TempFolder work{"veltra-paths-"};
    const fs::path root = work.path();
    const fs::path data = root / "fs/Lumavesta/Veltra/Data";
    fs::create_directories(data);
    fs::copy_file(fs::path(VELTRA_BINARY_DIR) / "fs/Lumavesta/Veltra/Data/T610KTR.bin", data / "T610KTR.bin");
    const fs::path scenario = root / "load.scn";
    std::ofstream(scenario) << "panel " << VELTRA_SOURCE_DIR << "/data/panels/default.pnl\nload\nunload\n";

    const std::string expected = "[DATA] data file " + (data / "T610KTR.bin").string() + ": No Error";
    for (const std::string& hostFolder : {std::string("fs"), std::string("./fs/"), (root / "fs").string()}) {
        std::string log = runIn(root, hostFolder, scenario);
        EXPECT_NE(log.find(expected), std::string::npos) << "host folder " << hostFolder << "\n" << log;
    }
    EXPECT_FALSE(fs::exists(root / "fs/fs")) << "the host folder is never put in front twice";
}

}  // namespace
