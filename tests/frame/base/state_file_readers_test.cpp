// Tests of the state files' readers: numbers and texts with their defaults, bounded texts and the route-file list.
#include <gtest/gtest.h>

#include <string>

#include "frame/base/file_list.h"
#include "frame/base/sequence_number.h"
#include "frame/base/state_file_readers.h"
#include "tests/platform/win_host_folder.h"

namespace {

// Writes one state file per test, with a key for each kind of value the readers must accept or
// refuse.
class StateFile : public ::testing::Test {
protected:
    veltra_test::TempHostFolder host;
    // The readers get the path with backslashes, while the fixture creates the same file with
    // forward slashes.
    const char* file = "Lumavesta\\Veltra\\FMGC\\T610\\fmgc.cfg";
    void SetUp() override {
        host.put("Lumavesta/Veltra/FMGC/T610/fmgc.cfg",
                 "[FMGC]\n"
                 "CostIndex = 35\n"
                 "ZFW=61.5\n"
                 "Trailing=12abc\n"
                 "Word=abc\n"
                 "Nan=nan\n"
                 "Inf=-inf\n"
                 "Point=.5\n"
                 "Missing=<UNDEFINDED>\n"
                 "NotMissing=<UNDEFINDED>x\n"
                 "Long=" + std::string(150, 'L') + "\n");
    }
};

// Section and key match in any letter case, and the spaces around the equals sign in the file
// don't count. The default of -1 appears nowhere in the file as a value, so getting it back proves
// that nothing was read.
TEST_F(StateFile, IntegersReadOrKeepTheDefault) {
    EXPECT_EQ(readStateFileInt(file, "fmgc", "costindex", -1), 35);
    EXPECT_EQ(readStateFileInt(file, "FMGC", "Trailing", -1), -1) << "a number with junk after it is no value";
    EXPECT_EQ(readStateFileInt(file, "FMGC", "Word", -1), -1);
    EXPECT_EQ(readStateFileInt(file, "FMGC", "Missing", -1), -1);
    EXPECT_EQ(readStateFileInt(file, "FMGC", "Absent", -1), -1);
    EXPECT_EQ(readStateFileInt("Lumavesta\\none.cfg", "FMGC", "CostIndex", -1), -1);
}

TEST_F(StateFile, RealsReadOrKeepTheDefault) {
    EXPECT_DOUBLE_EQ(readStateFileDouble(file, "FMGC", "ZFW", -1), 61.5);
    EXPECT_DOUBLE_EQ(readStateFileDouble(file, "FMGC", "Point", -1), 0.5);
    EXPECT_DOUBLE_EQ(readStateFileDouble(file, "FMGC", "Word", -1), -1);
    // Standard number parsing accepts nan and inf, so the reader has to refuse them itself;
    // otherwise they would spread through later arithmetic.
    EXPECT_DOUBLE_EQ(readStateFileDouble(file, "FMGC", "Nan", -1), -1);
    EXPECT_DOUBLE_EQ(readStateFileDouble(file, "FMGC", "Inf", -1), -1);
    EXPECT_DOUBLE_EQ(readStateFileDouble(file, "FMGC", "Missing", -1), -1);
}

TEST_F(StateFile, TextsAreBoundedAndTheMarkerMeansMissing) {
    EXPECT_EQ(readStateFileText(file, "FMGC", "Word", "d"), "abc");
    EXPECT_EQ(readStateFileText(file, "FMGC", "Missing", "d"), "d");
    // Only a value that is the marker and nothing more counts as missing; one extra character
    // makes it ordinary text.
    EXPECT_EQ(readStateFileText(file, "FMGC", "NotMissing", "d"), "<UNDEFINDED>x");
    EXPECT_EQ(readStateFileText(file, "FMGC", "Long", "d"), std::string(kStateTextMax, 'L'));
    // A null default is allowed and yields an empty text.
    EXPECT_EQ(readStateFileText(file, "FMGC", "Absent", nullptr), "");
}

// The 120 routes overfill the table, so the list stops at kMaxListedFiles. The upper-case pattern
// still finds the lower-case endings.
TEST(FileListing, ListsRouteFilesWithinTheTableLimits) {
    veltra_test::TempHostFolder host;
    for (int i = 0; i < 120; ++i) host.put("Routes/R" + std::to_string(i) + ".rte", "");
    host.put("Routes/" + std::string(100, 'x') + ".rte", "");  // longer than a table name
    host.put("Routes/notes.txt", "");
    auto names = listFiles("Routes", "*.RTE");
    EXPECT_EQ(names.size(), kMaxListedFiles);
    for (const auto& n : names) {
        EXPECT_LE(n.size(), kMaxListedNameLength);
        // A long name cut to fit would lose its ending and fail here, so such a file may only be
        // left out whole.
        EXPECT_EQ(n.substr(n.size() - 4), ".rte");
    }
    EXPECT_TRUE(listFiles("NoFolder", "*.rte").empty());
    EXPECT_EQ(fileExists("Routes\\R1.rte"), 1);
    // An existing folder doesn't count as a file.
    EXPECT_EQ(fileExists("Routes"), 0);
}

TEST(SequenceNumber, CountsFromOneAfterAReset) {
    // The counter outlives each call, so the test resets it first rather than rely on its starting
    // value.
    resetSequenceNumber();
    EXPECT_EQ(nextSequenceNumber(), 1);
    EXPECT_EQ(nextSequenceNumber(), 2);
    EXPECT_EQ(nextSequenceNumber(), 3);
    resetSequenceNumber();
    EXPECT_EQ(nextSequenceNumber(), 1);
}

}  // namespace
