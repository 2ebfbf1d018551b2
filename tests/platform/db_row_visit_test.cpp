// Rows handed to a visit as they are read, without a recordset.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/crt/trace.h"
#include "platform/db/connection.h"
#include "tests/platform/temp_folder.h"

namespace {

using platform::db::Connection;
using platform::db::RowView;
using platform::db::Value;

// Gives each test an open connection to a four-row table. Rows 1 and 3 hold 'KORD' and 'kord',
// which the NOCASE column treats as equal, so one lookup can match two rows.
class DbRowVisitTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = (dir_ / "t.db").string();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const char* schema =
            "CREATE TABLE Places (ID INTEGER PRIMARY KEY, Ident TEXT COLLATE NOCASE, Freq INTEGER, Latitude REAL);"
            "INSERT INTO Places VALUES (1, 'KORD', NULL, 41.97);"
            "INSERT INTO Places VALUES (2, 'O''HARE', 17301504, 41.98);"
            "INSERT INTO Places VALUES (3, 'kord', 0, 42.0);"
            "INSERT INTO Places VALUES (4, '', 5, 43.0);";
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Opened before the sink is set, so traces_ holds only lines from the test's own queries.
        // The tests rely on this when they expect no lines, or exactly three.
        ASSERT_TRUE(db_.open(path));
        platform::crt::setTraceLevel(1);
        platform::crt::setTraceSink([this](const std::string& line) { traces_.push_back(line); });
    }
    void TearDown() override {
        platform::crt::setTraceSink(nullptr);
        platform::crt::setTraceLevel(0);
    }
    // The IDs a visit sees, stopping after `limit`.
    std::vector<std::int64_t> visitIds(const char* sql, std::initializer_list<Value> values, std::size_t limit = 99,
                                       bool* ok = nullptr) {
        std::vector<std::int64_t> ids;
        const bool result = db_.forEachRow(sql, std::span<const Value>(values.begin(), values.size()),
                                           [&](const RowView& row) {
                                               // The ID is stored before the limit is compared, so
                                               // the row that reaches the limit is included: with
                                               // limit 1 the first row is pushed, 1 < 1 is false
                                               // and the visit ends. The default of 99 is more than
                                               // the table has rows.
                                               ids.push_back(row.asInt64(0));
                                               return ids.size() < limit;
                                           });
        // Passed out separately because an empty list alone cannot tell a failed query from one
        // that matched nothing.
        if (ok) *ok = result;
        return ids;
    }

    veltra_test::TempFolder dir_{"veltra_rows_"};
    std::vector<std::string> traces_;
    Connection db_;
};

TEST_F(DbRowVisitTest, VisitsRowsInOrderAndStopsWhenAsked) {
    const char* byIdent = "SELECT ID FROM Places WHERE Ident=? ORDER BY rowid";
    EXPECT_EQ(visitIds(byIdent, {"KORD"}), (std::vector<std::int64_t>{1, 3}));
    // Row 3 matches too, but the visit returns false after row 1, which leaves the statement
    // unfinished for the next call.
    EXPECT_EQ(visitIds(byIdent, {"kord"}, 1), (std::vector<std::int64_t>{1}));
    // A statement left after an early stop starts again from its first row.
    EXPECT_EQ(visitIds(byIdent, {"KORD"}), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(visitIds(byIdent, {"O'HARE"}), (std::vector<std::int64_t>{2}));
    EXPECT_TRUE(visitIds(byIdent, {"' OR '1'='1"}).empty());
    // Neither an early stop nor a query without matches counts as an error, so nothing is traced.
    EXPECT_TRUE(traces_.empty());
}

TEST_F(DbRowVisitTest, ColumnsByPlaceAndTheirEmptyReadings) {
    struct Row {
        bool freqNull, freqEmpty, identEmpty;
        std::int64_t freq;
        std::string ident;
        double latitude;
        int columns;
    };
    std::vector<Row> rows;
    ASSERT_TRUE(db_.forEachRow("SELECT Freq, Ident, Latitude FROM Places ORDER BY rowid", {}, [&](const RowView& row) {
        // The text is copied into a std::string because the rows are checked after the visit has
        // moved on, and a view of the current row need not last that long.
        rows.push_back({row.isNull(0), row.isEmpty(0), row.isEmpty(1), row.asInt64(0), std::string(row.asText(1)),
                        row.asDouble(2), row.columnCount()});
        // Outside the SELECT list a column reads as empty.
        EXPECT_TRUE(row.isNull(3));
        // The SELECT list has columns 0 to 2, so -1, 3 and 7 all lie outside it. EXPECT is used
        // because ASSERT returns without a value and this lambda returns a bool.
        EXPECT_TRUE(row.isEmpty(-1));
        EXPECT_EQ(row.asInt64(3), 0);
        EXPECT_EQ(row.asDouble(7), 0.0);
        EXPECT_TRUE(row.asText(3).empty());
        return true;
    }));
    ASSERT_EQ(rows.size(), 4u);
    // A NULL is both null and empty; the 0 that asInt64 gives for it looks the same as a stored 0,
    // so callers need these two checks to tell them apart.
    EXPECT_TRUE(rows[0].freqNull && rows[0].freqEmpty);
    EXPECT_FALSE(rows[1].freqNull || rows[1].freqEmpty);
    EXPECT_EQ(rows[1].freq, 17301504);
    EXPECT_EQ(rows[1].ident, "O'HARE");
    EXPECT_FALSE(rows[2].freqEmpty);  // a 0 is a value
    EXPECT_TRUE(rows[3].identEmpty);
    EXPECT_DOUBLE_EQ(rows[3].latitude, 43.0);
    EXPECT_EQ(rows[0].columns, 3);
}

TEST_F(DbRowVisitTest, AFailedQueryVisitsNothingAndSaysSo) {
    // Starts as true so that the first false must come from the query; visitIds then overwrites it
    // on every call.
    bool ok = true;
    EXPECT_TRUE(visitIds("SELECT ID FROM Nowhere WHERE Ident=?", {"KORD"}, 99, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(visitIds("SELECT ID FROM Places WHERE Ident=?", {}, 99, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(visitIds("SELECT ID FROM Places; DROP TABLE Places", {}, 99, &ok).empty());
    EXPECT_FALSE(ok);
    // One line for each refusal: no such table, a missing value, and a second statement. The count
    // is taken before the close, so it says nothing about what a closed connection traces.
    EXPECT_EQ(traces_.size(), 3u);
    db_.close();
    // The same query would succeed on an open connection, so only the close can make it fail.
    EXPECT_TRUE(visitIds("SELECT ID FROM Places", {}, 99, &ok).empty());
    EXPECT_FALSE(ok);
}

}  // namespace
