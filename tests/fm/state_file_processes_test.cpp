// The FMGC files (fmgc.cfg, winds.rec, the company routes) written from more
// than one process, as two simulators on one installation do: two processes
// saving at once lose none of the saves they reported done, a writer killed
// anywhere in a save leaves a whole file, and what killed writers left goes
// with the next save or the next start of the module.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fm/state_file.h"
#include "frame/base/settings_store.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/child_process.h"
#include "tests/platform/win_host_folder.h"

namespace {

constexpr const char* kFmgcFolder = "Lumavesta/Veltra/FMGC/T610";
constexpr int kSaveKeys = 40;   // about the size of a real FMGC section

int temporariesIn(const std::string& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().filename().string()[0] == '.';
    return n;
}

// A child that saves until it is told to stop (count < 0) or count times;
// its exit status says whether every save reported done. Save i writes the
// key "<tag><i>" and, with whole, a section of kSaveKeys keys that all hold i.
pid_t startSaver(const char* tag, int count, bool whole) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    bool ok = true;
    for (int i = 0; count < 0 || i < count; ++i) {
        StateFileWriter file(SettingsStore::getFmgcConfigPath());
        if (whole) {
            for (int k = 0; k < kSaveKeys; ++k) file.putInt("Busy", ("K" + std::to_string(k)).c_str(), i);
        } else {
            file.putInt("FMGC", (tag + std::to_string(i)).c_str(), i);
        }
        ok = file.commit() && ok;
    }
    ::_exit(ok ? 0 : 1);
}

class StateFileProcesses : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(host.local(kFmgcFolder)); }
    veltra_test::TempHostFolder host;
};

TEST_F(StateFileProcesses, TwoProcessesSavingTheSameFileAtOnceKeepEverySave) {
    const pid_t a = startSaver("A", 200, false), b = startSaver("B", 200, false);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (pid_t p : {a, b}) EXPECT_EQ(veltra_test::exitStatusOf(p), 0) << "every save reported done";
    const auto file = StateFileReader::open(SettingsStore::getFmgcConfigPath());
    ASSERT_TRUE(file);
    int kept = 0;
    for (const char* tag : {"A", "B"}) {
        for (int i = 0; i < 200; ++i) kept += file->integer("FMGC", (tag + std::to_string(i)).c_str(), -1) == i;
    }
    EXPECT_EQ(kept, 400);
    EXPECT_EQ(temporariesIn(host.local(kFmgcFolder)), 0);
}

TEST_F(StateFileProcesses, KilledSaversLeaveAWholeFileAndTheNextSaveClearsTheirTemporaries) {
    {
        StateFileWriter first(SettingsStore::getFmgcConfigPath());
        first.putInt("Kept", "First", 1);
        ASSERT_TRUE(first.commit());
    }
    int tornOrLost = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t child = startSaver("", -1, true);
        ASSERT_GT(child, 0);
        veltra_test::killDuringItsWrites(child, kill);
        // Whatever the kill interrupted, the file holds one save whole.
        const auto file = StateFileReader::open(SettingsStore::getFmgcConfigPath());
        ASSERT_TRUE(file) << "after kill " << kill;
        const int saved = file->integer("Busy", "K0", -1);
        for (int k = 1; k < kSaveKeys; ++k) tornOrLost += file->integer("Busy", ("K" + std::to_string(k)).c_str(), -1) != saved;
        tornOrLost += file->integer("Kept", "First", -1) != 1;
    }
    EXPECT_EQ(tornOrLost, 0);
    StateFileWriter next(SettingsStore::getFmgcConfigPath());
    next.putInt("Kept", "After", 2);
    ASSERT_TRUE(next.commit());
    EXPECT_EQ(temporariesIn(host.local(kFmgcFolder)), 0);
}

// A start of the module clears what writers killed in an earlier run left
// beside the settings file and the FMGC files, and nothing else.
class LeftoversAtStart : public SpineTest {};

TEST_F(LeftoversAtStart, TheModuleStartRemovesTheTemporariesOfKilledWrites) {
    const std::string root = hostFolder_.path().string();
    std::filesystem::create_directories(root + "/" + kFmgcFolder);
    for (const char* name : {"Lumavesta/Veltra/.Prefs.cfg.a1B2c3", "Lumavesta/Veltra/FMGC/T610/.fmgc.cfg.Zz09Qx",
                             "Lumavesta/Veltra/FMGC/T610/.winds.rec.000aaa",
                             "Lumavesta/Veltra/FMGC/T610/.EDDFLFPG1.rte.k3J9sd",
                             "Lumavesta/Veltra/FMGC/T610/keep.txt", "Lumavesta/Veltra/.notes"}) {
        std::ofstream(root + "/" + name) << "x";
    }
    start({"System", "Flight Control Unit"});
    EXPECT_FALSE(std::filesystem::exists(root + "/Lumavesta/Veltra/.Prefs.cfg.a1B2c3"));
    EXPECT_EQ(temporariesIn(root + "/" + kFmgcFolder), 0);
    EXPECT_TRUE(std::filesystem::exists(root + "/Lumavesta/Veltra/FMGC/T610/keep.txt"));
    EXPECT_TRUE(std::filesystem::exists(root + "/Lumavesta/Veltra/.notes")) << "not a temporary's name";
}

// Another simulator suspended while it holds the settings folder's lock: the
// start waits for it only a bounded time, then goes on (what killed writers
// left there stays for a later start), and the frames that follow never wait
// for it more than a few milliseconds.
TEST_F(LeftoversAtStart, AFolderHeldByAnotherSimulatorDelaysTheStartOnlyBoundedly) {
    const std::string root = hostFolder_.path().string();
    std::filesystem::create_directories(root + "/" + kFmgcFolder);
    std::ofstream(root + "/Lumavesta/Veltra/.Prefs.cfg.a1B2c3") << "x";
    std::ofstream(root + "/Lumavesta/Veltra/FMGC/T610/.fmgc.cfg.Zz09Qx") << "x";
    veltra_test::HeldFolderLock other((root + "/Lumavesta/Veltra/Prefs.cfg").c_str());
    ASSERT_TRUE(other.held());
    start({"System", "Flight Control Unit"});
    EXPECT_TRUE(other.running()) << "the start went on while the other simulator still held the folder";
    EXPECT_TRUE(std::filesystem::exists(root + "/Lumavesta/Veltra/.Prefs.cfg.a1B2c3")) << "not touched unlocked";
    EXPECT_FALSE(std::filesystem::exists(root + "/Lumavesta/Veltra/FMGC/T610/.fmgc.cfg.Zz09Qx")) << "a free folder is cleared";
    EXPECT_EQ(platform::win::threadLockWait(), SettingsStore::kFrameLockWait) << "the frames wait briefly";
    sim->runFrame();
    EXPECT_TRUE(other.running());
    other.release();
}

}  // namespace
