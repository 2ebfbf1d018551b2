// Tests of the file and folder stand-ins: host paths, listing, bounded reads, atomic replace, special folders and the registry file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/win/files.h"
#include "platform/win/folders.h"
#include "platform/win/host_path.h"
#include "platform/win/registry.h"
#include "tests/platform/win_host_folder.h"

namespace {

using namespace platform::win;

// The tests call the file, folder and registry functions with the backslash paths and loose letter
// case that modules use, and compare the outcome with the real files below a temporary host
// folder. That folder is registered in the panel-service table while the fixture lives, and
// relative paths resolve against it. Wildcard matching is tested on names alone and needs no
// folder.
TEST(WinWildcard, MatchesAsTheHostFileSearchDoes) {
    // The pattern must cover the whole name without regard to case. A star may stand for nothing,
    // so ".rte" matches "*.rte", while a question mark needs one character, so "ac" fails "a?c".
    // "*.*" also takes names without a dot.
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"EDDF-EGLL.rte", "*.rte", true},  {"EDDF-EGLL.RTE", "*.rte", true},
        {"EDDF-EGLL.rte.bak", "*.rte", false}, {"rte", "*.rte", false},
        {".rte", "*.rte", true},            {"abc", "a?c", true},
        {"ac", "a?c", false},               {"noext", "*.*", true},
        {"a.b.c", "*.c", true},             {"aXbXc", "a*b*c", true},
        {"aXbX", "a*b*c", false},           {"", "*", true},
    };
    for (const auto& c : cases) EXPECT_EQ(matchesWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

class WinFiles : public ::testing::Test {
protected:
    // Its callbacks find it through one static pointer, so only one such host may be in use at a
    // time.
    veltra_test::TempHostFolder host;
};

TEST_F(WinFiles, ExistsAndSizeByModulePath) {
    host.put("Lumavesta/Veltra/Data/T610KTR.bin", std::string(1234, 'z'));
    EXPECT_TRUE(fileExists("Lumavesta\\Veltra\\Data\\T610KTR.bin"));
    // The spelling differs from the one on disk, so the lookup cannot rely on the file system to
    // ignore case.
    EXPECT_TRUE(fileExists("lumavesta\\veltra\\data\\t610ktr.BIN"));
    EXPECT_EQ(fileSize("Lumavesta\\Veltra\\Data\\T610KTR.bin"), 1234);
    EXPECT_FALSE(fileExists("Lumavesta\\Veltra\\Data"));  // a folder is no file
    // -1 is a value no real file size can take, so it marks both folders and missing files.
    EXPECT_EQ(fileSize("Lumavesta\\Veltra\\Data"), -1);
    EXPECT_FALSE(fileExists("Lumavesta\\Veltra\\missing.bin"));
    EXPECT_EQ(fileSize("Lumavesta\\Veltra\\missing.bin"), -1);
    EXPECT_FALSE(fileExists(nullptr));
}

TEST_F(WinFiles, AbsolutePathsStayAbsolute) {
    host.put("a/b.txt", "x");
    // An absolute path must not be placed below the host folder a second time.
    EXPECT_EQ(hostPath(host.local("a/b.txt")), host.local("a/b.txt"));
    // Mixes the root's own slashes with backslashes and a different letter case in the rest.
    EXPECT_TRUE(fileExists((host.root() + "\\a\\B.TXT").c_str()));
}

TEST_F(WinFiles, ListsMatchingEntriesOfAFolder) {
    for (const char* name : {"One.rte", "two.RTE", "three.txt", "four.rte.bak"}) host.put(std::string("Routes/") + name, "");
    // The folder is found without regard to case, but the names come back as spelled on disk and
    // without the folder.
    auto names = listFiles("routes", "*.rte");
    // A folder listing has no promised order, so it is sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"One.rte", "two.RTE"}));
    EXPECT_TRUE(listFiles("routes", "*.pln").empty());
    // A missing folder gives an empty list, the same as a folder with no match.
    EXPECT_TRUE(listFiles("missing", "*").empty());
}

TEST_F(WinFiles, ReadWholeFileHonoursItsLimit) {
    host.put("f.bin", std::string(100, 'a'));
    std::string out;
    // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99.
    EXPECT_EQ(readWholeFile("f.bin", out, 100), ReadResult::Ok);
    EXPECT_EQ(out.size(), 100u);
    EXPECT_EQ(readWholeFile("f.bin", out, 99), ReadResult::TooLarge);
    // The string still held 100 bytes from the call before, so this shows that a refusal clears
    // it.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(readWholeFile("g.bin", out, 99), ReadResult::Missing);
}

TEST_F(WinFiles, AtomicReplaceCreatesAndReplaces) {
    ASSERT_TRUE(replaceFileAtomically("out.txt", "first"));
    ASSERT_TRUE(replaceFileAtomically("out.txt", "second"));
    EXPECT_EQ(host.get("out.txt"), "second");
    // Replacing a file does not create the folders above it.
    EXPECT_FALSE(replaceFileAtomically("no\\such\\folder\\out.txt", "x"));
}

TEST_F(WinFiles, CreatesNestedFolders) {
    ASSERT_TRUE(createFolders("Lumavesta\\Veltra\\FMGC\\T610"));
    EXPECT_TRUE(std::filesystem::is_directory(host.local("Lumavesta/Veltra/FMGC/T610")));
    host.put("plain", "x");
    // A plain file stands where the parent folder would have to be.
    EXPECT_FALSE(createFolders("plain\\sub"));
}

TEST_F(WinFiles, SpecialFoldersLieUnderTheUserFolder) {
    const std::string docs = documentsFolder();
    const std::string appData = applicationDataFolder();
    EXPECT_EQ(docs, host.user() + "/" + kDocumentsFolderName);
    EXPECT_EQ(appData, host.user() + "/" + kApplicationDataFolderName);
    // The fixture made only the user folder, so asking for the special folders must have created
    // them.
    EXPECT_TRUE(std::filesystem::is_directory(docs));
    EXPECT_TRUE(std::filesystem::is_directory(appData));
    // A module path built on the folder with backslashes reaches it.
    ASSERT_TRUE(replaceFileAtomically((docs + "\\plan.pln").c_str(), "x"));
    EXPECT_EQ(host.get("user/My Documents/plan.pln"), "x");
}

TEST_F(WinFiles, RegistryValuesComeFromTheRegistryFile) {
    host.put(kRegistryFileName,
             "[HKEY_CURRENT_USER\\SOFTWARE\\CockpitSonic\\MCDU]\nID=MCDU0042\nPort=5000\nBad=12a\n");
    // Key path and value name are both matched without regard to case.
    EXPECT_EQ(readRegistryString(RegistryRoot::CurrentUser, "Software\\cockpitsonic\\mcdu", "id"), "MCDU0042");
    EXPECT_EQ(readRegistryInt(RegistryRoot::CurrentUser, "SOFTWARE\\CockpitSonic\\MCDU", "Port"), 5000);
    // "12a" is refused as a whole rather than read as 12.
    EXPECT_EQ(readRegistryInt(RegistryRoot::CurrentUser, "SOFTWARE\\CockpitSonic\\MCDU", "Bad"), std::nullopt);
    EXPECT_EQ(readRegistryString(RegistryRoot::CurrentUser, "SOFTWARE\\CockpitSonic\\RMP", "ID"), std::nullopt);
    // The same path under the other root is a different key.
    EXPECT_EQ(readRegistryString(RegistryRoot::LocalMachine, "SOFTWARE\\CockpitSonic\\MCDU", "ID"), std::nullopt);

    char small[5];
    // Five bytes hold four characters and the terminator, so "MCDU0042" is cut to "MCDU" and the
    // result counts 4.
    EXPECT_EQ(readRegistryString(RegistryRoot::CurrentUser, "SOFTWARE\\CockpitSonic\\MCDU", "ID", small, sizeof small), 4);
    EXPECT_STREQ(small, "MCDU");
    EXPECT_EQ(readRegistryString(RegistryRoot::CurrentUser, "SOFTWARE\\CockpitSonic\\RMP", "ID", small, sizeof small), -1);
    // The buffer held "MCDU" before, so a failed read must empty it.
    EXPECT_STREQ(small, "");
}

TEST_F(WinFiles, RegistryWithoutItsFileHasNoValues) {
    EXPECT_EQ(readRegistryString(RegistryRoot::CurrentUser, "SOFTWARE\\X", "ID"), std::nullopt);
    // The first write has to create the registry file, since none was put there.
    ASSERT_TRUE(writeRegistryString(RegistryRoot::CurrentUser, "SOFTWARE\\X", "ID", "abc"));
    EXPECT_EQ(readRegistryString(RegistryRoot::CurrentUser, "software\\x", "ID"), "abc");
}

}  // namespace
