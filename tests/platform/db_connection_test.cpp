// Tests of the database stand-in's connection: bound parameters, recordsets and errors.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/crt/trace.h"
#include "platform/db/connection.h"
#include "tests/platform/temp_folder.h"

namespace {

using platform::db::Connection;
using platform::db::Recordset;
using platform::db::Value;

// A small database file written beside the test, and the trace lines the code under test emits.
class DbConnectionTest : public ::testing::Test {
protected:
    // The table is written through SQLite itself because the connection under test only reads. A
    // failed ASSERT here also keeps the test body from running.
    void SetUp() override {
        path_ = (dir_ / "t.db").string();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        // The rows cover the readings the tests need: a NULL Freq, a name with an apostrophe
        // (doubled in SQL, single in the data), and an empty Ident.
        const char* schema =
            "CREATE TABLE Places (ID INTEGER PRIMARY KEY, Ident TEXT COLLATE NOCASE, Elevation INTEGER,"
            " Freq INTEGER, Latitude REAL);"
            "INSERT INTO Places VALUES (1, 'KORD', 672, NULL, 41.97);"
            "INSERT INTO Places VALUES (2, 'O''HARE', 0, 17301504, 41.98);"
            "INSERT INTO Places VALUES (3, '', 65526, 0, 42.0);";
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        // The writing handle is closed before a test opens the same file through db_.
        sqlite3_close(db);
        platform::crt::setTraceLevel(1);
        platform::crt::setTraceSink([this](const std::string& line) { traces_.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it must be gone before the fixture and its traces_ are
        // destroyed.
        platform::crt::setTraceSink(nullptr);
        platform::crt::setTraceLevel(0);
    }
    // Fails the test when the query is refused but still returns a count, so a refused query shows
    // up as two failures: the EXPECT here and usually the caller's comparison.
    int countRows(const char* sql, std::initializer_list<Value> values) {
        Recordset rs;
        EXPECT_TRUE(db_.execute(sql, values, rs)) << sql;
        return static_cast<int>(rs.rowCount());
    }

    // Declared before db_ and therefore destroyed after it: the connection goes first, then the
    // folder that holds its file.
    veltra_test::TempFolder dir_{"veltra_db_"};
    std::string path_;
    std::vector<std::string> traces_;
    Connection db_;
};

TEST_F(DbConnectionTest, OpenFailsOnAbsentFileOrNonDatabaseWithATraceLine) {
    EXPECT_FALSE(db_.open((dir_ / "absent.db").string()));
    EXPECT_FALSE(db_.isOpen());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "absent.db"));  // a reader never creates the file

    std::string junk = (dir_ / "junk.db").string();
    std::ofstream(junk) << "this is not a database file at all, just some text to fill a page";
    // sqlite3_open by itself accepts such a file, since SQLite reads the header only on first use.
    // For this to fail, open must look at the content as well.
    EXPECT_FALSE(db_.open(junk));
    EXPECT_FALSE(db_.isOpen());
    std::string empty = (dir_ / "empty.db").string();
    // The braces matter: with parentheses this line would declare a stream named empty instead of
    // creating the file.
    std::ofstream{empty};
    EXPECT_FALSE(db_.open(empty));  // an empty file would read as a database without tables
    EXPECT_FALSE(db_.isOpen());
    // Three opens were refused, so at least one line each is expected; more than one per refusal
    // is allowed.
    EXPECT_GE(traces_.size(), 3u);

    // After the failed opens there is no database, so the query must fail and leave the recordset
    // at its end.
    Recordset rs;
    EXPECT_FALSE(db_.execute("SELECT * FROM Places", rs));
    EXPECT_TRUE(rs.isEof());
}

TEST_F(DbConnectionTest, BoundTextIsMatchedAsDataNeverAsQueryText) {
    ASSERT_TRUE(db_.open(path_));
    const char* byIdent = "SELECT * FROM Places WHERE Ident=? ORDER BY rowid";
    EXPECT_EQ(countRows(byIdent, {"O'HARE"}), 1);
    EXPECT_EQ(countRows(byIdent, {"kord"}), 1);  // the column compares without case
    // Pasted into the query, this text would close the quote and add a condition that is always
    // true, giving all 3 rows. Bound, it is just an Ident that no row has.
    EXPECT_EQ(countRows(byIdent, {"X' OR '1'='1"}), 0);
    EXPECT_EQ(countRows(byIdent, {"KORD'; DROP TABLE Places; --"}), 0);
    // Shows that the DROP TABLE text above was not run.
    EXPECT_EQ(countRows("SELECT * FROM Places", {}), 3);
}

TEST_F(DbConnectionTest, RejectedStatementsGiveEmptyResultsAndLeaveDataAlone) {
    ASSERT_TRUE(db_.open(path_));
    struct Case {
        const char* sql;
        std::vector<Value> values;
    };
    const std::vector<Case> cases = {
        {"SELECT * FROM Places; DELETE FROM Places", {}},      // a second statement
        {"SELECT * FROM Places WHERE ID=?", {}},               // a value missing
        {"SELECT * FROM Places WHERE ID=?", {1, 2}},           // one value too many
        {"SELECT * FROM Placez", {}},                          // no such table
        {"SELEKT * FROM Places", {}},                          // not SQL
        {"DELETE FROM Places", {}},                            // the file is only read
        {"", {}},                                              // nothing at all
    };
    for (const auto& c : cases) {
        // Cleared for each case, so every refusal has to trace a line of its own and cannot pass
        // on an earlier one.
        traces_.clear();
        Recordset rs;
        EXPECT_FALSE(db_.execute(c.sql, std::span<const Value>(c.values), rs)) << c.sql;
        EXPECT_TRUE(rs.isEof()) << c.sql;
        EXPECT_EQ(rs.rowCount(), 0u) << c.sql;
        EXPECT_FALSE(traces_.empty()) << c.sql;
    }
    // Two of the cases carry a DELETE; all three rows must still be there.
    EXPECT_EQ(countRows("SELECT * FROM Places", {}), 3);
    // A trailing semicolon is still one statement.
    EXPECT_EQ(countRows("SELECT * FROM Places WHERE ID=?;", {2}), 1);
}

TEST_F(DbConnectionTest, RecordsetWalksRowsAndReadsFieldsByNameWithoutCase) {
    ASSERT_TRUE(db_.open(path_));
    Recordset rs;
    // ID is an INTEGER PRIMARY KEY, which SQLite uses as the rowid, so the rows come in the order
    // 1, 2, 3.
    ASSERT_TRUE(db_.execute("SELECT * FROM Places ORDER BY rowid", rs));
    ASSERT_FALSE(rs.isEof());
    EXPECT_EQ(rs.field("ident").asText(), "KORD");
    EXPECT_EQ(rs.field("IDENT").asText(), "KORD");
    EXPECT_EQ(rs.field("Elevation").asInt(), 672);
    EXPECT_EQ(rs.actualSize("Freq"), 0u);  // an empty value has no size
    EXPECT_TRUE(rs.hasColumn("latitude"));

    // Cleared so that the line checked below can only come from the unknown column, which reads as
    // null and leaves the recordset usable.
    traces_.clear();
    EXPECT_TRUE(rs.field("NoSuchColumn").isNull());
    EXPECT_FALSE(traces_.empty());

    rs.moveNext();
    EXPECT_EQ(rs.field("Ident").asText(), "O'HARE");
    EXPECT_EQ(rs.actualSize("Ident"), 6u);
    // 17301504 fits in 32 bits, so its size is 4 bytes.
    EXPECT_EQ(rs.actualSize("Freq"), 4u);
    EXPECT_EQ(rs.field("Freq").asInt(), 17301504);
    rs.moveNext();
    EXPECT_EQ(rs.actualSize("Ident"), 0u);  // empty text counts as empty too
    // 65526 does not fit a signed 16-bit integer; a narrowed read would give -10.
    EXPECT_EQ(rs.field("Elevation").asInt(), 65526);
    rs.moveNext();
    EXPECT_TRUE(rs.isEof());
    rs.moveNext();  // stays at the end
    EXPECT_TRUE(rs.isEof());
    // Reading a field past the last row gives null, so a caller that misses the end gets an empty
    // value.
    EXPECT_TRUE(rs.field("Ident").isNull());
}

TEST_F(DbConnectionTest, ARepeatedQueryTakesEachCallsOwnValues) {
    ASSERT_TRUE(db_.open(path_));
    const char* byId = "SELECT Ident FROM Places WHERE ID=?";
    for (int round = 0; round < 2; ++round) {
        // 99 matches no row. That is a successful query with zero rows, unlike the refused
        // statements, and it would show a value or row left over from the call before.
        for (int id : {3, 1, 2, 99}) {
            Recordset rs;
            ASSERT_TRUE(db_.execute(byId, {id}, rs));
            EXPECT_EQ(rs.rowCount(), id == 99 ? 0u : 1u) << id;
            if (id == 1) {
                EXPECT_EQ(rs.field("Ident").asText(), "KORD");
            }
        }
        // Many other texts in between must not disturb it.
        for (int n = 0; n < 300; ++n) {
            // Each n makes a different SQL text, so if prepared statements are kept by their text,
            // 300 others come between the two rounds of byId.
            std::string sql = "SELECT " + std::to_string(n) + " AS n FROM Places WHERE ID=?";
            EXPECT_EQ(countRows(sql.c_str(), {2}), 1);
        }
    }
    Recordset rs;
    EXPECT_FALSE(db_.execute(byId, {}, rs));  // a value missing, then the same text whole again
    EXPECT_EQ(countRows(byId, {2}), 1);
}

TEST_F(DbConnectionTest, ConcurrentQueriesFromTwoThreadsAreSerialised) {
    ASSERT_TRUE(db_.open(path_));
    // Each thread has its own recordset and counter, so db_ is the only object they share. A query
    // that fails or finds nothing leaves the counter short of 200.
    auto work = [this](int id, int* found) {
        for (int i = 0; i < 200; ++i) {
            Recordset rs;
            if (db_.execute("SELECT Ident FROM Places WHERE ID=?", {id}, rs) && !rs.isEof()) ++*found;
        }
    };
    int a = 0, b = 0;
    std::thread t1(work, 1, &a), t2(work, 2, &b);
    // Both joins must come before a and b are read, as the threads write them without a lock.
    t1.join();
    t2.join();
    EXPECT_EQ(a, 200);
    EXPECT_EQ(b, 200);
}

}  // namespace
