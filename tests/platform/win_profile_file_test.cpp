// Tests of profile files: reads with defaults, in-place writes that keep other lines, and atomic replace.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/profile_file.h"
#include "platform/win/profile_source.h"
#include "tests/platform/win_host_folder.h"

namespace {

using namespace platform::win;

// The tests write and read single keys through the profile functions, then look at the raw bytes
// of the file to see what else changed. A write reads the whole file, edits one line and replaces
// the file, so the checks cover untouched lines, line endings, permissions, leftover temporary
// files and writers on several threads. Failed writes must leave the old content as it was.
class ProfileFile : public ::testing::Test {
protected:
    veltra_test::TempHostFolder host;

    // Counts folders as well as files, but does not descend into them. A temporary file left
    // behind or a second file in another spelling shows up as a higher count.
    int filesIn(const std::string& relativeFolder) const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(host.local(relativeFolder))) {
            (void)e;
            ++n;
        }
        return n;
    }
};

TEST_F(ProfileFile, RoundTripThroughABackslashPathInTheHostFolder) {
    // The folders must exist first, because a profile write does not create them.
    std::filesystem::create_directories(host.local("Lumavesta/Veltra"));
    ASSERT_TRUE(writePrivateProfileString("Common", "UnitSystem", "1", "Lumavesta\\Veltra\\Prefs.cfg"));
    ASSERT_TRUE(writePrivateProfileString("Common", "PanelVolume", "80", "Lumavesta\\Veltra\\Prefs.cfg"));
    // A new file gets carriage return and line feed pairs, and the second key joins the section
    // already there.
    EXPECT_EQ(host.get("Lumavesta/Veltra/Prefs.cfg"), "[Common]\r\nUnitSystem=1\r\nPanelVolume=80\r\n");
    EXPECT_EQ(getPrivateProfileInt("common", "panelvolume", 0, "Lumavesta\\Veltra\\Prefs.cfg"), 80);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(filesIn("Lumavesta/Veltra"), 1);
}

TEST_F(ProfileFile, PathsMatchFilesWithoutRegardToCase) {
    host.put("Lumavesta/Veltra/Prefs.cfg", "[Common]\nUnitSystem=1\n");
    char buffer[8];
    getPrivateProfileString("Common", "UnitSystem", "?", buffer, sizeof buffer, "LUMAVESTA\\veltra\\prefs.CFG");
    EXPECT_STREQ(buffer, "1");
    ASSERT_TRUE(writePrivateProfileString("Common", "UnitSystem", "0", "lumavesta\\VELTRA\\PREFS.cfg"));
    // The file's plain line feeds are kept, and the write lands in the existing file despite the
    // different spelling of its path.
    EXPECT_EQ(host.get("Lumavesta/Veltra/Prefs.cfg"), "[Common]\nUnitSystem=0\n");
    EXPECT_EQ(filesIn("Lumavesta/Veltra"), 1);
}

TEST_F(ProfileFile, HandEditedFileKeepsEveryOtherLine) {
    const std::string edited = "; my notes\n[common]\n  unitsystem = 1 ; metric\n\n[Keys]\nA=1\n";
    host.put("Prefs.cfg", edited);
    ASSERT_TRUE(writePrivateProfileString("Common", "UnitSystem", "0", "Prefs.cfg"));
    // Only the changed line is rewritten: it keeps the file's spelling of the key but loses its
    // indent, the blanks around the equals sign and the trailing comment.
    EXPECT_EQ(host.get("Prefs.cfg"), "; my notes\n[common]\nunitsystem=0\n\n[Keys]\nA=1\n");
}

TEST_F(ProfileFile, MissingFileReadsDefaults) {
    char buffer[16];
    // The result counts the four copied characters without the terminator. The missing folder is
    // treated like a missing file.
    EXPECT_EQ(getPrivateProfileString("S", "K", "dflt", buffer, sizeof buffer, "Nowhere\\x.cfg"), 4u);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(getPrivateProfileInt("S", "K", 7, "Nowhere\\x.cfg"), 7);
}

TEST_F(ProfileFile, WriteIntoAMissingFolderFailsAsOnTheHost) {
    EXPECT_FALSE(writePrivateProfileString("S", "K", "v", "Nowhere\\x.cfg"));
    // The failed write must not leave a new folder behind either.
    EXPECT_FALSE(std::filesystem::exists(host.local("Nowhere")));
}

TEST_F(ProfileFile, RefusedWriteLeavesTheFileAlone) {
    host.put("Prefs.cfg", "[S]\nK=v\n");
    // If this value were written as it stands, it would add a second key B to the file.
    EXPECT_FALSE(writePrivateProfileString("S", "K", "a\nB=injected", "Prefs.cfg"));
    EXPECT_EQ(host.get("Prefs.cfg"), "[S]\nK=v\n");
}

TEST_F(ProfileFile, FullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
    const std::string original = "[Common]\nUnitSystem=1\nPanelVolume=80\n";
    host.put("Prefs.cfg", original);
    // A file-size limit makes every write beyond it fail, as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    // The old text has 37 bytes and fits, while the new one with its 200-character value cannot.
    // Only the soft limit is lowered, so it can be raised again afterwards.
    tight.rlim_cur = 48;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool written = writePrivateProfileString("Common", "Long", std::string(200, 'x').c_str(), "Prefs.cfg");
    // The limit applies to the whole process, so it is lifted before any check can end the test or
    // write output.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(host.get("Prefs.cfg"), original);
    EXPECT_EQ(filesIn("."), 2);  // the file and the user folder
}

TEST_F(ProfileFile, ReplacingKeepsThePermissionsOfTheFile) {
    host.put("Prefs.cfg", "[S]\nK=v\n");
    // The replacement is a new file that would otherwise get default permissions, so the old ones
    // have to be carried over.
    std::filesystem::permissions(host.local("Prefs.cfg"), std::filesystem::perms(0640));
    ASSERT_TRUE(writePrivateProfileString("S", "K", "w", "Prefs.cfg"));
    EXPECT_EQ(std::filesystem::status(host.local("Prefs.cfg")).permissions(), std::filesystem::perms(0640));
}

TEST_F(ProfileFile, WritersOnSeveralThreadsLoseNoKey) {
    // Each write reads, changes and replaces the whole file; two at once
    // must not drop the other's key.
    std::vector<std::thread> writers;
    // Four threads write 20 keys each, with the thread number in the name, so the file must end up
    // with 80 different keys.
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            // The results of the writes are not checked here; a lost key shows up in the reads
            // after the join.
            for (int k = 0; k < 20; ++k)
                writePrivateProfileString("T610_DATA", ("K" + std::to_string(t) + "_" + std::to_string(k)).c_str(),
                                          std::to_string(k).c_str(), "Prefs.cfg");
        });
    // All writers must finish before the reading starts and before the fixture removes the folder.
    for (auto& w : writers) w.join();
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(getPrivateProfileInt("T610_DATA", ("K" + std::to_string(t) + "_" + std::to_string(k)).c_str(), -1,
                                           "Prefs.cfg"),
                      k);
}

TEST_F(ProfileFile, FileSourceSeesChangesMadeSince) {
    host.put("Data.cfg", "[S]\nK=1\n");
    // The source is built before the change and kept, so the second read must go back to the file
    // rather than use what it saw first.
    ProfileFileSource source("Data.cfg");
    EXPECT_EQ(source.getInt("S", "K", 0), 1);
    ASSERT_TRUE(writePrivateProfileString("S", "K", "2", "Data.cfg"));
    EXPECT_EQ(source.getInt("S", "K", 0), 2);
}

}  // namespace
