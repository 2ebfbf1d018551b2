// The settings file written from more than one process, as the simulator and
// the configuration program do: writers killed in the middle of a write leave
// a whole file and no temporaries once the next write has run, and two
// processes writing at once lose none of the writes they reported done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/win/profile_file.h"
#include "tests/platform/child_process.h"
#include "tests/platform/win_host_folder.h"

namespace {

constexpr const char* kFile = "Prefs.cfg";

int leftoverTemporaries(const std::string& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.rfind(".Prefs.cfg.", 0) == 0) ++n;
    }
    return n;
}

std::string read(const char* section, const char* key) {
    char buffer[64];
    platform::win::getPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, kFile);
    return buffer;
}

// A child that writes keys until it is told to stop; it reports on its exit
// status whether every write said it succeeded.
pid_t startWriter(const char* section, int keys) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    bool ok = true;
    for (int i = 0; i < keys || keys < 0; ++i) {
        std::string key = "K" + std::to_string(keys < 0 ? i % 50 : i);
        ok = platform::win::writePrivateProfileString(section, key.c_str(), std::to_string(i).c_str(), kFile) && ok;
    }
    ::_exit(ok ? 0 : 1);
}

TEST(ProfileFileProcesses, KilledWritersLeaveAWholeFileAndTheNextWriteClearsTheirTemporaries) {
    veltra_test::TempHostFolder folder;
    ASSERT_TRUE(platform::win::writePrivateProfileString("Kept", "First", "1", kFile));
    ASSERT_TRUE(platform::win::writePrivateProfileString("Kept", "Last", "2", kFile));
    for (int kill = 0; kill < 200; ++kill) {
        pid_t child = startWriter("Busy", -1);
        ASSERT_GT(child, 0);
        veltra_test::killDuringItsWrites(child, kill);
        // Whatever the kill interrupted, the file reads whole.
        ASSERT_EQ(read("Kept", "First"), "1") << "after kill " << kill;
        ASSERT_EQ(read("Kept", "Last"), "2") << "after kill " << kill;
    }
    ASSERT_TRUE(platform::win::writePrivateProfileString("Kept", "After", "3", kFile));
    EXPECT_EQ(leftoverTemporaries(folder.root()), 0);
    EXPECT_EQ(read("Kept", "After"), "3");
    EXPECT_EQ(read("Kept", "First"), "1");
}

TEST(ProfileFileProcesses, TwoProcessesWritingAtOnceKeepEveryWrite) {
    veltra_test::TempHostFolder folder;
    pid_t a = startWriter("A", 200), b = startWriter("B", 200);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (pid_t p : {a, b}) EXPECT_EQ(veltra_test::exitStatusOf(p), 0) << "every write reported done";
    int kept = 0;
    for (const char* section : {"A", "B"}) {
        for (int i = 0; i < 200; ++i) kept += read(section, ("K" + std::to_string(i)).c_str()) == std::to_string(i);
    }
    EXPECT_EQ(kept, 400);
    EXPECT_EQ(leftoverTemporaries(folder.root()), 0);
}

}  // namespace
