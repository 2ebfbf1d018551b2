// The builder over source lines it cannot store as written: each is left out
// with a warning naming its file and line, the summary counts them, and the
// records around them are stored as usual.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A runway the builder accepts. It ends in a newline, so it can be joined to other records and
// counts as exactly one source line.
const char* const kRunway =
    "100   60.05   1   1 0.00 1 2 1 07C  50.03261700  008.53463099    0.00   70.10 3  2 1 1 "
    "25C  50.04512800  008.58698099    0.00  351.13 3  2 1 1\n";

// A runway whose width is pasted in as text, so that forms such as 1e12 reach the builder
// unchanged. Both ends have the same longitude; giving farLat the near end's latitude therefore
// makes the length zero. The ends are named 18 and 36, so it is not taken for a repeat of kRunway.
std::string runwayOfWidth(const char* width, const char* farLat = "50.04512800") {
    return std::string("100 ") + width + " 1 1 0.00 1 2 1 18  50.03261700  008.53463099 0.00 0 3 2 1 1 36 " + farLat +
           "  008.53463099 0.00 0 3 2 1 1\n";
}

// Runs the built program as a separate process on files in a scratch folder, then reads its log
// and opens its database. put must come before build, and build before count.
class BuildNavdbRefusalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("veltra_navdb_refusals_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "in");
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        fs::remove_all(dir_, ec);
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before build starts. Binary mode keeps the line ends as given.
    void put(const char* name, const std::string& text) { std::ofstream(dir_ / "in" / name, std::ios::binary) << text; }
    int build() {
        // The paths are in single quotes to survive spaces. 2>&1 has to follow the redirection to
        // the log, otherwise the warnings on stderr would not end up in it.
        std::string command = std::string("'") + VELTRA_BINARY_DIR + "/build_navdb' '" + (dir_ / "in").string() + "' '" +
                              (dir_ / "nd.mdb").string() + "' >'" + (dir_ / "log").string() + "' 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(dir_ / "log");
        log_.assign(std::istreambuf_iterator<char>(in), {});
        // An exit code exists only after a normal exit; a crash or a shell that could not start
        // gives -1, which the check for 0 also rejects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs a query that yields one number. -1 stands for any failure to open, prepare or step, and
    // no expected count is negative, so a failure cannot pass.
    long long count(const std::string& sql) {
        sqlite3* db = nullptr;
        long long n = -1;
        // Read-only mode does not create a missing file, so a database that was not written is
        // noticed.
        if (sqlite3_open_v2((dir_ / "nd.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        // SQLite wants the handle closed even when opening failed, and after the statement is
        // finalized; finalizing a null statement does nothing.
        sqlite3_close(db);
        return n;
    }
    fs::path dir_;
    std::string log_;
};

TEST_F(BuildNavdbRefusalsTest, RecordsTheDatabaseCannotHoldAreLeftOutWithALineNumberedWarning) {
    put("apt.dat",
        "I\n1000 Version\n"
        "1 355 1 0 EDDF Frankfurt am Main\n" + std::string(kRunway) +   // lines 3, 4
        runwayOfWidth("-30") +                                          // 5: negative width
        runwayOfWidth("1e12") +                                         // 6: huge width
        runwayOfWidth("45", "50.03261700") +                            // 7: zero length
        std::string(kRunway) +                                          // 8: the same runway again
        "1 1e20 1 0 ZZHI Too High\n" + kRunway +                        // 9: elevation beyond 16 bits
        "1 -1e20 1 0 ZZLO Too Low\n" + kRunway +                        // 11
        "99\n");
    put("nav.dat",
        "I\n810 Version - data cycle 2013.10, build 20131334\n"
        "2  50.05638900  008.65111100      0   320  50    0.0 FFM  FRANKFURT NDB\n"       // 3: kept
        "2  50.05638900  008.65111100      0   -5  50    0.0 NEG  NEGATIVE NDB\n"        // 4
        "3  50.05374200  008.63709200    491 0 130    0.0 ZRO  ZERO VOR\n"                // 5
        "3  50.05374200  008.63709200    491 2147483647 130    0.0 BIG  HUGE VOR\n"      // 6
        "3  50.25046100  008.16251700   1343 11670  40    0.0 TAU  TAUNUS VORTAC\n"       // 7: kept
        "3  50.25046100  008.16251700   1343 11670  40    0.0 TAU  TAUNUS VORTAC\n"       // 8: repeated
        "3  50.25046100  008.16251700   1e30 11670  40    0.0 TAH  HIGH VOR\n"            // 9
        "99\n");
    put("fix.dat", "I\n600 Version\n 50.10 008.60 OBOKA\n99\n");
    put("awy.dat", "I\n640 Version\nOBOKA 50.10 008.60 TAU 50.25046100 008.16251700 1 040 660 Y1\n99\n");
    // Each BAD procedure has one leg that cannot be stored. The warning names the leg's line, and
    // the whole procedure is left out, as the count of Terminals shows.
    put("terminals.txt",
        "PROC EDDF 2 25C GOOD1 RW25C GOOD1\n"
        "LEG RW25C RWY CA - 249 1500A - - -\n"
        "LEG - - TF OBOKA - FL70A - - R\n"
        "LEG - - TF OBOKA - FL70A - - R\n"                  // 4: repeated leg
        "PROC EDDF 2 25C BAD1 RW25C BAD1\nLEG - - CA - 1e300 - - - -\n"       // 6
        "PROC EDDF 2 25C BAD2 RW25C BAD2\nLEG - - CA - -720 - - - -\n"        // 8
        "PROC EDDF 2 25C BAD3 RW25C BAD3\nLEG - - CD - 069 - FFM -1e300 -\n"  // 10
        "PROC EDDF 2 25C BAD4 RW25C BAD4\nLEG - - CA - 249 garbage!! - - -\n" // 12
        "PROC EDDF 2 25C BAD5 RW25C BAD5\nLEG - - CA - 249 1500 - - Q\n"      // 14
        "PROC EDDF 2 25C GOOD1 RW25C GOOD1\n");                               // 15: repeated procedure
    // Refused records do not make the build fail; the exit code stays 0.
    ASSERT_EQ(build(), 0) << log_;

    const struct {
        const char* where;
        const char* why;
    } refusals[] = {
        {"apt.dat:5:", "runway width"},  {"apt.dat:6:", "runway width"}, {"apt.dat:7:", "runway length"},
        {"apt.dat:8:", "repeats"},       {"apt.dat:9:", "elevation"},    {"apt.dat:11:", "elevation"},
        {"nav.dat:4:", "190-1750 kHz"},  {"nav.dat:5:", "108.00-117.95"}, {"nav.dat:6:", "108.00-117.95"},
        {"nav.dat:8:", "repeats"},       {"nav.dat:9:", "elevation"},    {"terminals.txt:4:", "repeats"},
        {"terminals.txt:6:", "course"},  {"terminals.txt:8:", "course"}, {"terminals.txt:10:", "distance"},
        {"terminals.txt:12:", "altitude"}, {"terminals.txt:14:", "turn"}, {"terminals.txt:15:", "repeats"},
    };
    for (const auto& r : refusals) {
        std::size_t at = log_.find(r.where);
        ASSERT_NE(at, std::string::npos) << r.where << "\n" << log_;
        // The reason is looked for only up to the end of that warning, so another line's reason
        // cannot satisfy it.
        EXPECT_NE(log_.substr(at, log_.find('\n', at) - at).find(r.why), std::string::npos) << r.where << "\n" << log_;
    }
    // The total comes from the table, so one refusal more or less than listed fails even if each
    // listed one is found.
    EXPECT_NE(log_.find(std::to_string(std::size(refusals)) + " source records refused"), std::string::npos) << log_;

    EXPECT_EQ(count("SELECT count(*) FROM Airports"), 1);
    // A repeated runway stored after all would make this 4.
    EXPECT_EQ(count("SELECT count(*) FROM Runways"), 2) << "one runway, two ends";
    EXPECT_EQ(count("SELECT count(*) FROM Runways WHERE Width <= 0 OR Length <= 0"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Navaids"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Navaids WHERE Freq = 0 OR Freq > 4294967295"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Terminals"), 1);
    // The CA leg and the first TF leg; the repeated TF leg is dropped without losing its
    // procedure.
    EXPECT_EQ(count("SELECT count(*) FROM TerminalLegs"), 2);
}

}  // namespace
