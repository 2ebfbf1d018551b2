// The saved settings and FMGC state set aside for a scenario's run and put
// back after it, also after a run that was cut off before it could.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/common_setting.h"
#include "host/fresh_cockpit.h"
#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A FreshCockpit moves the saved settings file and FMGC folder aside when it is built; when it is
// destroyed it removes what the run wrote and moves the saved ones back. The inner blocks in the
// tests therefore stand for runs, and the checks after a closing brace see the restored state.
// Everything happens in a temporary host folder. A file that cannot be opened reads as empty text,
// so a lost file shows up as a failed comparison.
std::string textOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& path, const std::string& text) {
    // Opening a stream does not create folders, so the parents come first.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class FreshCockpitTest : public ::testing::Test {
protected:
    // Each path below is built from the one before it, so the order of these members matters.
    veltra_test::TempFolder folder{"veltra-fresh-"};
    const std::string host = folder.path().string();
    const fs::path prefs = host::settingsFileOf(host);
    const fs::path fmgc = prefs.parent_path() / "FMGC";
    const fs::path route = fmgc / "T610" / "EDDFEDDM1.rte";

    // What a run of the module leaves: its own settings and FMGC files.
    void runWrites() {
        write(prefs, "[Common]\nDebugLevel=0\n");
        write(fmgc / "T610" / "fmgc.cfg", "the run's state");
    }
};

TEST_F(FreshCockpitTest, TheSavedStateIsAbsentDuringTheRunAndBackWholeAfterIt) {
    write(prefs, "[Common]\nDebugLevel=2\n");
    write(route, "the pilot's route");
    {
        host::FreshCockpit fresh(host);
        EXPECT_TRUE(fresh.problem().empty()) << fresh.problem();
        EXPECT_FALSE(fs::exists(prefs));
        EXPECT_FALSE(fs::exists(fmgc));
        runWrites();
    }
    EXPECT_EQ(textOf(prefs), "[Common]\nDebugLevel=2\n");
    EXPECT_EQ(textOf(route), "the pilot's route");
    // The FMGC folder comes back as a whole and is not merged with the run's files.
    EXPECT_FALSE(fs::exists(fmgc / "T610" / "fmgc.cfg")) << "the run's own state is gone";
    EXPECT_FALSE(fs::exists(host::FreshCockpit::asideOf(prefs)));
    EXPECT_FALSE(fs::exists(host::FreshCockpit::asideOf(fmgc)));
}

TEST_F(FreshCockpitTest, WithNothingSavedTheRunLeavesNothingBehind) {
    {
        host::FreshCockpit fresh(host);
        runWrites();
    }
    EXPECT_FALSE(fs::exists(prefs));
    EXPECT_FALSE(fs::exists(fmgc));
}

TEST_F(FreshCockpitTest, ARunCutOffBeforePuttingBackLosesNothing) {
    write(prefs, "saved settings");
    write(route, "the pilot's route");
    {
        host::FreshCockpit cutOff(host);
        runWrites();
        // The process is killed here: what it set aside stays set aside, its own files stay.
        std::error_code ec;
        // The destructor cannot be skipped, so the saved copies are hidden from it under other
        // names. Afterwards they return to their aside names and the run's files are written
        // again, which is what a killed process leaves on disk.
        fs::rename(host::FreshCockpit::asideOf(prefs), folder.path() / "p", ec);
        fs::rename(host::FreshCockpit::asideOf(fmgc), folder.path() / "f", ec);
    }
    fs::rename(folder.path() / "p", host::FreshCockpit::asideOf(prefs));
    fs::rename(folder.path() / "f", host::FreshCockpit::asideOf(fmgc));
    runWrites();
    {
        host::FreshCockpit next(host);
        // Both the aside copies and the dead run's files exist now. The aside copies must win:
        // setting the leftovers aside over them would lose the pilot's data.
        EXPECT_TRUE(next.problem().empty()) << next.problem();
        EXPECT_FALSE(fs::exists(prefs)) << "the next run also starts as installed";
        EXPECT_FALSE(fs::exists(route));
        runWrites();
    }
    EXPECT_EQ(textOf(prefs), "saved settings");
    EXPECT_EQ(textOf(route), "the pilot's route");
    EXPECT_FALSE(fs::exists(fmgc / "T610" / "fmgc.cfg"));
}

}  // namespace
