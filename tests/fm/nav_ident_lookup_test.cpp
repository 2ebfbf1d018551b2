// The ident lookup on the database the build lays into the host folder (the
// regional extract), and on small databases for what the real data lacks.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "fm/nav_database.h"
#include "fm/nav_item.h"
#include "fm/nav_map_cache.h"
#include "frame/base/shared_data.h"
#include "platform/crt/trace.h"
#include "platform/gauge/panel_services.h"
#include "test_nav_database_folder.h"

namespace {

// Checks the ident lookup of NavMapCache, which takes the NavDatabase from a slot of the shared
// data and searches its tables as the flags select. One fixture opens the built host folder's
// database once for all its tests, the other lets each test set up a small one. A lookup fills an
// array that the cache keeps and reuses, and returns it with a count, so results have to be
// compared before the next call. The last test covers copying a single NavItem without a database.
const std::string kBuiltHostFolder = std::string(VELTRA_BINARY_DIR) + "/fs";
const char* builtHostFolderService() { return kBuiltHostFolder.c_str(); }

// The frequency points into the cache's array rather than holding a copy, so a Result taken from a
// lookup is good until the next lookup overwrites that array.
struct Result {
    int kind;
    int id;
    const char16_t* frequency;
};

std::vector<Result> resultsOf(const NavItem* items, int count) {
    std::vector<Result> out;
    for (int i = 0; i < count; ++i) out.push_back({items[i].kind, items[i].ID, items[i].frequency});
    return out;
}

// Turns a result list into one string, such as "(1 812 114.200)(16 -1 )", so that a failed
// comparison prints both lists. The cast to char suffices because the frequency texts are digits,
// dots and dashes.
std::string describe(const std::vector<Result>& results) {
    std::string text;
    for (const Result& r : results) {
        text += "(" + std::to_string(r.kind) + " " + std::to_string(r.id) + " ";
        for (const char16_t* p = r.frequency; *p; ++p) text += static_cast<char>(*p);
        text += ")";
    }
    return text;
}

class NavIdentLookupBuiltTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        services_.hostFolder = &builtHostFolderService;
        // The host folder service is needed only while the constructor locates and opens its file,
        // so the pointer is withdrawn again straight after.
        ImportTable.panels.pointer = &services_;
        database_ = new NavDatabase();
        ImportTable.panels.pointer = nullptr;
    }
    static void TearDownTestSuite() {
        delete database_;
        database_ = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(database_->isMissing()) << "build the whole project first";
        sharedData().setPointer(kSlotNavDatabase, database_);
        cache_ = std::make_unique<NavMapCache>();
        platform::crt::setTraceLevel(1);
        platform::crt::setTraceSink([this](const std::string& line) {
            if (line.rfind("[DB]", 0) == 0) errors_.push_back(line);
        });
    }
    void TearDown() override {
        platform::crt::setTraceSink(nullptr);
        platform::crt::setTraceLevel(0);
        // The database outlives the single test, but the slot must not pass it on to tests of
        // other fixtures.
        sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
    }

    static platform::gauge::PanelServices services_;
    static NavDatabase* database_;
    std::unique_ptr<NavMapCache> cache_;
    std::vector<std::string> errors_;
};
platform::gauge::PanelServices NavIdentLookupBuiltTest::services_;
NavDatabase* NavIdentLookupBuiltTest::database_ = nullptr;

// Flags 1 and 2 both select the VOR-class stations and give kind 1; 4 selects NDBs, 8 airports, 16
// waypoints and 32 ILSes, each returned with its flag as kind. Flags 0 searches all of them.
// Waypoints carry ID -1 and no frequency, which is why FFM ends in two equal entries.
TEST_F(NavIdentLookupBuiltTest, TablesByFlagsInTheirOrder) {
    struct Case {
        const char16_t* ident;
        int flags;
        std::vector<Result> expected;
    };
    const Case cases[] = {
        // Frankfurt's VORTAC, its NDB, and the two waypoints that repeat them.
        {u"FFM", 0, {{1, 812, u"114.200"}, {4, 232, u"320.000"}, {16, -1, u""}, {16, -1, u""}}},
        {u"FFM", 1, {{1, 812, u"114.200"}}},
        {u"FFM", 2, {{1, 812, u"114.200"}}},
        {u"FFM", 4 | 16, {{4, 232, u"320.000"}, {16, -1, u""}, {16, -1, u""}}},
        {u"FFM", 8 | 32, {}},
        // Texts compare without case, as the database's always have.
        {u"ffm", 1, {{1, 812, u"114.200"}}},
        {u"TAU", 0, {{1, 1015, u"116.700"}, {16, -1, u""}}},
        // A TACAN has no frequency of its own: the one paired with its channel 110X.
        {u"AMU", 1, {{1, 1067, u"116.300"}}},
        {u"IFCE", 32, {{32, 24, u"110.550"}}},
        {u"EDDF", 0, {{8, 527, u""}}},
        {u"EDDF", 1 | 4 | 16 | 32, {}},
        {u"NOSUCH", 0, {}},
        {u"", 0, {}},
        // Bound as a value, an apostrophe is only a character that no ident has.
        {u"FF'M", 0, {}},
        {u"' OR '1'='1", 0, {}},
    };
    for (const Case& c : cases) {
        // Starts at a value no lookup gives, so a count left unset would show.
        int count = -1;
        NavItem* items = cache_->lookupNavIdent(c.ident, c.flags, count);
        const std::vector<Result> got = resultsOf(items, count);
        std::u16string ident(c.ident);
        EXPECT_EQ(describe(got), describe(c.expected))
            << std::string(ident.begin(), ident.end()) << " flags " << c.flags;
        EXPECT_EQ(NavMapCache::lastLookupCount(), count);
        for (int i = 0; i < count; ++i) {
            // The ident as typed, never a name.
            EXPECT_EQ(std::u16string(items[i].ident), ident);
            EXPECT_EQ(items[i].name[0], u'\0');
        }
    }
    // The streamed part is evaluated only when the check fails, so front() is not reached on an
    // empty vector.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(NavIdentLookupBuiltTest, ResultsCarryPositionAndElevationAndWaypointsAreCleared) {
    int count = 0;
    NavItem* items = cache_->lookupNavIdent(u"EHAM", 8, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(items[0].ID, 1394);
    // 65525 lies above the signed 16-bit range, so 65536 is subtracted.
    EXPECT_EQ(items[0].elevation, -11.0);  // stored as 65525
    EXPECT_NEAR(items[0].latitude, 52.31, 0.01);
    EXPECT_NEAR(items[0].longitude, 4.76, 0.01);

    // The first slot held a VOR; as a waypoint it keeps nothing of it.
    cache_->lookupNavIdent(u"FFM", 1, count);
    ASSERT_EQ(count, 1);
    // The return value of the last lookup was not taken: items still points to the same array, now
    // refilled. The non-zero elevation makes sure there is something to clear.
    ASSERT_EQ(items[0].elevation, 491.0);
    items = cache_->lookupNavIdent(u"FFM", 16, count);
    ASSERT_EQ(count, 2);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(items[i].kind, 16);
        EXPECT_EQ(items[i].ID, -1);
        EXPECT_EQ(items[i].elevation, 0.0);
        EXPECT_EQ(items[i].frequency[0], u'\0');
        EXPECT_NEAR(items[i].latitude, 50.05, 0.01);
    }
}

// What keeps a lookup fast on a world-sized database: every query it sends is
// answered from one index holding all it reads, with no sort for the order.
TEST_F(NavIdentLookupBuiltTest, EachQueryIsAnsweredFromACoveringIndexWithoutASort) {
    std::vector<std::string> queries;
    // Replaces the sink from SetUp for this test. The SQL is what lies between "EXEC: ", six
    // characters long, and the last " (Connexion", where the connection is named.
    platform::crt::setTraceSink([&](const std::string& line) {
        if (line.rfind("EXEC: ", 0) == 0) queries.push_back(line.substr(6, line.rfind(" (Connexion") - 6));
    });
    int count = 0;
    cache_->lookupNavIdent(u"FFM", 0, count);
    // One query each for VORs, NDBs, airports, waypoints and ILSes.
    ASSERT_EQ(queries.size(), 5u);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database_->getFilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (const std::string& query : queries) {
        sqlite3_stmt* plan = nullptr;
        const std::string explain = "EXPLAIN QUERY PLAN " + query;
        ASSERT_EQ(sqlite3_prepare_v2(db, explain.c_str(), -1, &plan, nullptr), SQLITE_OK) << query;
        sqlite3_bind_text(plan, 1, "FFM", -1, SQLITE_STATIC);
        std::string steps;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            // Column 3 of the plan holds the readable detail of a step.
            steps += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
            steps += ";";
        }
        sqlite3_finalize(plan);
        EXPECT_NE(steps.find("USING COVERING INDEX"), std::string::npos) << query << ": " << steps;
        // SQLite reports a sort as a temporary B-tree, so the index must already deliver the rows
        // in the wanted order.
        EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << query << ": " << steps;
    }
    sqlite3_close(db);
}

class NavIdentLookupTest : public ::testing::Test {
protected:
    // The cache exists before any database is opened, so it has to read the slot at lookup time.
    void SetUp() override { cache_ = std::make_unique<NavMapCache>(); }
    TestNavDatabaseFolder folder_;
    std::unique_ptr<NavMapCache> cache_;
};

TEST_F(NavIdentLookupTest, UnderscoreIsSearchedAsABlankAndTheIdentKeepsItAsTyped) {
    folder_.open(R"sql(
INSERT INTO Waypoints VALUES (1, 'AB C', 'AB C', 50.0, 8.0);
INSERT INTO Waypoints VALUES (2, 'AB_C', 'AB_C', 51.0, 9.0);
INSERT INTO Navaids VALUES (3, 1, 'NOF', 'NO FREQ', NULL, NULL, 50.0, 8.0, 100);
INSERT INTO Navaids VALUES (4, 1, 'NOF', 'EMPTY CHANNEL', NULL, '', 50.0, 8.0, 100);
)sql");
    int count = 0;
    // Of the two rows, the one stored with a blank at 50.0 is found; the one stored with the
    // underscore at 51.0 is not.
    NavItem* items = cache_->lookupNavIdent(u"AB_C", 0, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(items[0].latitude, 50.0);
    EXPECT_EQ(std::u16string(items[0].ident), u"AB_C");
    cache_->lookupNavIdent(u"AB C", 0, count);
    EXPECT_EQ(count, 1);

    // A VOR-class station without frequency or channel.
    items = cache_->lookupNavIdent(u"NOF", 1, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::u16string(items[0].frequency), u"---.---");
    EXPECT_EQ(std::u16string(items[1].frequency), u"---.---");
}

// 82 rows match: one VOR-DME, one NDB and 80 waypoints. The two navaids take the first slots, so
// items[70] is the waypoint with i = 68, at 40.0 + 6.8 degrees.
TEST_F(NavIdentLookupTest, MoreThan71MatchesKeepTheFirst71InTableOrder) {
    std::string rows = "INSERT INTO Navaids VALUES (1, 4, 'MANY', 'MANY VOR-DME', 17301504, NULL, 50.0, 8.0, 100);\n"
                       "INSERT INTO Navaids VALUES (2, 5, 'MANY', 'MANY NDB', 52690944, NULL, 50.0, 8.0, 100);\n";
    for (int i = 0; i < 80; ++i) {
        rows += "INSERT INTO Waypoints VALUES (" + std::to_string(100 + i) + ", 'MANY', 'MANY', " +
                std::to_string(40.0 + i * 0.1) + ", 8.0);\n";
    }
    folder_.open(rows);
    int count = 0;
    NavItem* items = cache_->lookupNavIdent(u"MANY", 0, count);
    ASSERT_EQ(count, 71);
    EXPECT_EQ(items[0].kind, 1);
    EXPECT_EQ(items[1].kind, 4);
    EXPECT_EQ(items[2].kind, 16);
    EXPECT_DOUBLE_EQ(items[2].latitude, 40.0);
    EXPECT_DOUBLE_EQ(items[70].latitude, 40.0 + 68 * 0.1);
    // The limit holds for a single table as well.
    cache_->lookupNavIdent(u"MANY", 16, count);
    EXPECT_EQ(count, 71);
}

TEST_F(NavIdentLookupTest, MissingDatabaseFindsNothing) {
    folder_.openExisting();
    ASSERT_TRUE(folder_.database()->isMissing());
    int count = -1;
    cache_->lookupNavIdent(u"FFM", 0, count);
    EXPECT_EQ(count, 0);
}

TEST(CopyNavItem, CopiesWhatATunedStationNeedsAndKeepsIdAndName) {
    NavItem source;
    source.ID = 812;
    source.latitude = 50.05;
    source.longitude = 8.64;
    source.elevation = 491.0;
    source.kind = 1;
    // copy() writes no terminator, so the texts end at the zeros a new NavItem holds.
    std::u16string(u"FFM").copy(source.ident, 3);
    std::u16string(u"FRANKFURT").copy(source.name, 9);
    std::u16string(u"114.200").copy(source.frequency, 7);

    NavItem destination;
    // ID and name start with values that differ from the source, so overwriting either would show.
    destination.ID = 7;
    std::u16string(u"KEPT").copy(destination.name, 4);
    copyNavItem(destination, source);
    EXPECT_EQ(destination.ID, 7);
    EXPECT_EQ(std::u16string(destination.name), u"KEPT");
    EXPECT_EQ(std::u16string(destination.ident), u"FFM");
    EXPECT_EQ(std::u16string(destination.frequency), u"114.200");
    EXPECT_EQ(destination.kind, 1);
    EXPECT_EQ(destination.latitude, 50.05);
    EXPECT_EQ(destination.longitude, 8.64);
    EXPECT_EQ(destination.elevation, 491.0);
}

}  // namespace
