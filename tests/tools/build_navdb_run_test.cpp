// The builder as the build runs it: a failed build reports failure and leaves
// the database it would have replaced as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a temporary folder with its own copies of the five source files under "in", so it
// can spoil an input without touching the project's data. The real builder then runs on that
// folder as a separate process, and its exit code and the file at out_ are what the tests judge.
class BuildNavdbRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = temp_.path();
        fs::create_directories(dir_ / "in");
        for (const char* f : {"apt.dat", "nav.dat", "fix.dat", "awy.dat", "terminals.txt"}) {
            fs::copy_file(fs::path(VELTRA_SOURCE_DIR) / "data/navdata" / f, dir_ / "in" / f);
        }
        out_ = (dir_ / "nd.mdb").string();
    }
    // The paths stand in single quotes so that spaces in them survive the shell. std::system
    // returns a wait status, not an exit code, so the code has to be unpacked; -1 means the shell
    // did not exit normally, which the failure tests also accept as non-zero.
    int build() {
        std::string command = std::string("'") + VELTRA_BINARY_DIR + "/build_navdb' '" + (dir_ / "in").string() + "' '" +
                              out_ + "' 2>/dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    veltra_test::TempFolder temp_{"veltra-build-navdb-"};
    fs::path dir_;
    std::string out_;
};

TEST_F(BuildNavdbRunTest, BuildsADatabaseTheModuleCanOpen) {
    ASSERT_EQ(build(), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(out_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT ID, ICAO, Name, Latitude, Longtitude, Elevation FROM Airports LIMIT 1", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(fs::exists(out_ + ".new"));
}

TEST_F(BuildNavdbRunTest, FailedBuildKeepsTheOldDatabase) {
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // builder starts.
    std::ofstream(out_) << "the database of an earlier build";
    struct Case {
        const char* what;
        const char* file;
        const char* content;
    };
    const Case cases[] = {
        {"unknown fix in a procedure", "terminals.txt", "PROC EDDF 2 25C X RW25C X\nLEG - - TF NOWHERE - - - - -\n"},
        {"unknown airport of a procedure", "terminals.txt", "PROC ZZZZ 2 25C X RW25C X\n"},
        {"malformed procedure line", "terminals.txt", "PROC EDDF\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the stream truncates the file, so each case replaces the whole procedure list
        // and no case inherits the error of the one before.
        std::ofstream(dir_ / "in" / c.file) << c.content;
        EXPECT_NE(build(), 0);
        EXPECT_EQ(read(out_), "the database of an earlier build");
        EXPECT_FALSE(fs::exists(out_ + ".new"));
    }
    // The good procedures come back first, so that the missing awy.dat is the only reason left for
    // the last build to fail.
    fs::copy_file(fs::path(VELTRA_SOURCE_DIR) / "data/navdata/terminals.txt", dir_ / "in" / "terminals.txt",
                  fs::copy_options::overwrite_existing);
    fs::remove(dir_ / "in" / "awy.dat");
    EXPECT_NE(build(), 0);
    EXPECT_EQ(read(out_), "the database of an earlier build");
}

}  // namespace
