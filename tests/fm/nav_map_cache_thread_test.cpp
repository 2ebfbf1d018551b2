// The map-item cache: when it loads, what its loader thread reads by the
// EFIS filters, and the hand-over of a load to the panel thread.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/nav_map_cache.h"
#include "fm/wide_field.h"
#include "frame/base/geodesy.h"
#include "frame/base/shared_data.h"
#include "platform/crt/trace.h"
#include "test_nav_database_folder.h"

namespace {

constexpr GeoPoint kFrankfurt{50.0, 8.5};
constexpr double kNorth = 0.0;  // course, counter-clockwise radians

std::string ident(const NavItem* item) {
    const std::u16string_view text = wideFieldView(item->ident);
    return std::string(text.begin(), text.end());
}

// A station row at a distance north of the aircraft.
std::string navaidNorth(int id, int type, const std::string& ident, double nm, const char* freq = "17301504") {
    const GeoPoint p = greatCircleDestination(kFrankfurt, nm, kNorth);
    return "INSERT INTO Navaids VALUES (" + std::to_string(id) + ", " + std::to_string(type) + ", '" + ident + "', '" +
           ident + " STATION', " + freq + ", NULL, " + std::to_string(p.latitude) + ", " + std::to_string(p.longitude) +
           ", 65436);\n";
}

// The module's objects the cache works with: the FMGC's position in its slot,
// the database, the ND range, mode and filters.
class NavMapCacheThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        fmgcInputs() = FmgcInputs{};
        fmgcInputs().userExperience = [] { return 1; };
        fmgc_ = std::make_unique<Fmgc>();
        fmgc_->positionValid = 1;
        moveTo(kFrankfurt);
        fmgc_->setVorAutotuneHandler([this](int receiver, const NavItem&, int) { autotunes_ += receiver == 1; });
        SharedData& block = sharedData();
        block.setPointer(kSlotFmgc, fmgc_.get());
        block.setInt(kSlotNdMode, 0);
        block.setFloat(kSlotNdRange, 40.0f);
        setFilters(0, 1, 1, 1);
    }
    void TearDown() override {
        cache_.reset();
        SharedData& block = sharedData();
        block.setPointer<Fmgc>(kSlotFmgc, nullptr);
        for (int slot : {kSlotNdMode, kSlotNdRange, kSlotEfisAirport, kSlotEfisVord, kSlotEfisNdb, kSlotEfisWaypoint}) {
            block.setInt(slot, 0);
        }
        fmgcInputs() = FmgcInputs{};
    }

    void open(const std::string& rows) {
        folder_.open(rows);
        cache_ = std::make_unique<NavMapCache>();
    }
    void setFilters(int airports, int vors, int ndbs, int waypoints) {
        SharedData& block = sharedData();
        block.setInt(kSlotEfisAirport, airports);
        block.setInt(kSlotEfisVord, vors);
        block.setInt(kSlotEfisNdb, ndbs);
        block.setInt(kSlotEfisWaypoint, waypoints);
    }
    void moveTo(const GeoPoint& p) {
        fmgc_->getPosition()->latitude = p.latitude;
        fmgc_->getPosition()->longitude = p.longitude;
    }
    static bool waitForLoader(const NavMapCache& cache) {
        for (int i = 0; i < 10000 && !cache.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return cache.isDone();
    }
    // One frame from idle that may start a load; true when it did. A load it
    // starts is then published (in that frame already when the loader was that
    // quick), so the next frame starts from idle again.
    bool frameStartsLoad() {
        if (cache_->update() == 1) return true;
        const bool started = cache_->isLoadPending();
        if (started) {
            EXPECT_TRUE(waitForLoader(*cache_));
            EXPECT_EQ(cache_->update(), 1);
        }
        return started;
    }
    std::vector<std::string> publishedIdents() const {
        std::vector<std::string> idents;
        for (int i = 0; i < cache_->getItemCount(); ++i) idents.push_back(ident(cache_->getItem(i)));
        return idents;
    }

    TestNavDatabaseFolder folder_;
    std::unique_ptr<Fmgc> fmgc_;
    std::unique_ptr<NavMapCache> cache_;
    int autotunes_ = 0;
};

TEST_F(NavMapCacheThreadTest, ItemsArePublishedOnlyByThePanelThreadsUpdate) {
    open(navaidNorth(1, 1, "ONE", 5) + navaidNorth(2, 5, "TWO", 6, "52690944") +
         "INSERT INTO Waypoints VALUES (3, 'THREE', 'THREE', 50.1, 8.6);\n");
    EXPECT_EQ(cache_->getItemCount(), 0);
    EXPECT_EQ(cache_->getItem(0), nullptr);
    // The first frame with a position starts the first load (and publishes it
    // only if the loader was done before the frame ended).
    if (cache_->update() == 0) {
        // While the loader runs and after it is done, the ND sees the old list.
        for (int i = 0; !cache_->isDone(); ++i) {
            ASSERT_LT(i, 10000000) << "the loader never finished";
            ASSERT_EQ(cache_->getItemCount(), 0);
            ASSERT_EQ(cache_->getItem(0), nullptr);
            std::this_thread::yield();
        }
        EXPECT_EQ(cache_->getItemCount(), 0);
        EXPECT_EQ(cache_->update(), 1);
    }
    ASSERT_EQ(cache_->getItemCount(), 3);
    EXPECT_EQ(cache_->update(), 0);

    const NavItem* vor = cache_->getItem(0);
    EXPECT_EQ(ident(vor), "ONE");
    EXPECT_EQ(vor->kind, 1);
    EXPECT_EQ(std::u16string(vor->frequency), u"108.000");
    EXPECT_EQ(vor->elevation, -100.0);
    EXPECT_EQ(std::u16string(vor->name), u"ONE STATION");
    EXPECT_EQ(vor->ID, -1);
    const NavItem* ndb = cache_->getItem(1);
    EXPECT_EQ(ndb->kind, 4);
    EXPECT_EQ(std::u16string(ndb->frequency), u"324.000");
    const NavItem* waypoint = cache_->getItem(2);
    EXPECT_EQ(waypoint->kind, 16);
    EXPECT_EQ(waypoint->elevation, 0.0);
    EXPECT_EQ(waypoint->frequency[0], u'\0');
    EXPECT_EQ(cache_->getItem(3), nullptr);
}

TEST_F(NavMapCacheThreadTest, ReloadsAfterMoreThan10NmAndWhenAskedWithoutRetuning) {
    open(navaidNorth(1, 1, "ONE", 5));
    ASSERT_TRUE(frameStartsLoad());
    EXPECT_EQ(autotunes_, 1);
    EXPECT_FALSE(frameStartsLoad());

    // Distances from where the last load started.
    moveTo(greatCircleDestination(kFrankfurt, 10.0, kNorth));
    EXPECT_FALSE(frameStartsLoad());
    moveTo(greatCircleDestination(kFrankfurt, 10.1, kNorth));
    EXPECT_TRUE(frameStartsLoad());
    EXPECT_EQ(autotunes_, 2);
    EXPECT_FALSE(frameStartsLoad());

    // The EFIS panel's reload: at once, and the tuned stations stay.
    cache_->requestReload();
    EXPECT_TRUE(frameStartsLoad());
    EXPECT_EQ(autotunes_, 2);
    EXPECT_FALSE(frameStartsLoad());

    // Without a valid position nothing loads, even when asked.
    fmgc_->positionValid = 0;
    cache_->requestReload();
    EXPECT_FALSE(frameStartsLoad());
    fmgc_->positionValid = 1;
    EXPECT_TRUE(frameStartsLoad());
}

TEST_F(NavMapCacheThreadTest, NoLoadStartsWhileOneRunsOrWaits) {
    open(navaidNorth(1, 1, "ONE", 5));
    ASSERT_TRUE(frameStartsLoad());
    cache_->requestReload();
    // The frame that starts the load rarely sees it done already.
    if (cache_->update() == 1) cache_->requestReload(), cache_->update();
    ASSERT_TRUE(waitForLoader(*cache_));
    // A finished load waits for its publishing; the next request waits with it.
    cache_->requestReload();
    EXPECT_EQ(cache_->update(), 1);
    EXPECT_FALSE(cache_->isLoadPending());
    EXPECT_TRUE(frameStartsLoad());
    EXPECT_FALSE(frameStartsLoad());
}

TEST_F(NavMapCacheThreadTest, TheBoxFollowsTheRangeAndTheMode) {
    // A half side of r / sqrt 2: 40 NM in ARC at 40 NM range, 20 NM in ROSE and PLAN.
    open(navaidNorth(1, 1, "N19", 19) + navaidNorth(2, 1, "N21", 21) + navaidNorth(3, 1, "N39", 39) +
         navaidNorth(4, 1, "N41", 41));
    struct Case {
        int mode;
        float range;
        std::vector<std::string> idents;
    };
    for (const Case& c : {Case{0, 40.0f, {"N19", "N21", "N39"}}, Case{1, 40.0f, {"N19"}}, Case{2, 40.0f, {"N19"}},
                          Case{0, 20.0f, {"N19"}}, Case{1, 80.0f, {"N19", "N21", "N39"}}, Case{0, 10.0f, {}}}) {
        sharedData().setInt(kSlotNdMode, c.mode);
        sharedData().setFloat(kSlotNdRange, c.range);
        cache_->requestReload();
        ASSERT_TRUE(frameStartsLoad());
        EXPECT_EQ(publishedIdents(), c.idents) << "mode " << c.mode << " range " << c.range;
    }
}

TEST_F(NavMapCacheThreadTest, FiltersChooseTheTablesInTheirOrderUpTo70Items) {
    std::string rows;
    for (int i = 0; i < 72; ++i) rows += navaidNorth(100 + i, 1 + i % 4, "V" + std::to_string(i), 1 + i * 0.1);
    rows += navaidNorth(200, 5, "NDB", 2, "52690944") + navaidNorth(201, 7, "NDM", 3, "52690944") +
            navaidNorth(202, 9, "DME", 4) +
            "INSERT INTO Airports VALUES (300, 'EDDF', 'FRANKFURT', 50.03, 8.57, 364);\n" +
            "INSERT INTO Waypoints VALUES (400, 'ALPHA', 'A', 50.1, 8.6), (401, 'ZULU', 'Z', 50.2, 8.6), "
            "(402, 'KILO', 'K', 50.3, 8.6), (403, 'FAR', 'F', 55.0, 8.6);\n";
    open(rows);
    struct Case {
        int airports, vors, ndbs, waypoints;
        std::vector<std::string> firstIdents;
        int count;
    };
    const Case cases[] = {
        // Airports are shown alone.
        {1, 1, 1, 1, {"EDDF"}, 1},
        // 72 VOR-class stations fill the list; no NDB or waypoint follows.
        {0, 1, 1, 1, {"V0", "V1"}, 70},
        {0, 0, 1, 1, {"NDB", "NDM", "ZULU", "KILO", "ALPHA"}, 5},
        {0, 0, 0, 1, {"ZULU", "KILO", "ALPHA"}, 3},
        {0, 0, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        setFilters(c.airports, c.vors, c.ndbs, c.waypoints);
        cache_->requestReload();
        ASSERT_TRUE(frameStartsLoad());
        std::vector<std::string> idents = publishedIdents();
        EXPECT_EQ(static_cast<int>(idents.size()), c.count);
        idents.resize(std::min(idents.size(), c.firstIdents.size()));
        EXPECT_EQ(idents, c.firstIdents);
    }
}

TEST_F(NavMapCacheThreadTest, AMissingDatabasePublishesAnEmptyList) {
    open(navaidNorth(1, 1, "ONE", 5));
    ASSERT_TRUE(frameStartsLoad());
    EXPECT_EQ(cache_->getItemCount(), 1);
    NavDatabase missing(folder_.database()->getFilePath() + ".absent");
    ASSERT_TRUE(missing.isMissing());
    sharedData().setPointer(kSlotNavDatabase, &missing);
    cache_->requestReload();
    ASSERT_TRUE(frameStartsLoad());
    EXPECT_EQ(cache_->getItemCount(), 0);
    // No database object at all reads the same.
    sharedData().setPointer<NavDatabase>(kSlotNavDatabase, nullptr);
    cache_->requestReload();
    ASSERT_TRUE(frameStartsLoad());
    EXPECT_EQ(cache_->getItemCount(), 0);
}

// The connection each query names in its trace line ("... (Connexion = %X)").
std::string connectionOf(const std::string& line) { return line.substr(line.rfind("(Connexion")); }

TEST_F(NavMapCacheThreadTest, TheLoaderQueriesOnAConnectionOfItsOwn) {
    open(navaidNorth(1, 1, "ONE", 5));
    std::mutex mutex;
    std::vector<std::string> lines;
    platform::crt::setTraceLevel(1);
    platform::crt::setTraceSink([&](const std::string& line) {
        std::lock_guard lock(mutex);
        if (line.rfind("EXEC:", 0) == 0) lines.push_back(line);
    });
    folder_.database()->queryConfig("CycleName");
    ASSERT_TRUE(frameStartsLoad());
    platform::crt::setTraceSink(nullptr);
    platform::crt::setTraceLevel(0);

    ASSERT_FALSE(lines.empty());
    const std::string panel = connectionOf(lines.front());
    int loaderQueries = 0;
    for (const std::string& line : lines) {
        if (line.find("Latitude > ?") == std::string::npos || line.find("Freq >= ") != std::string::npos) continue;
        ++loaderQueries;
        EXPECT_NE(connectionOf(line), panel) << line;
    }
    EXPECT_EQ(loaderQueries, 3);  // VOR.D, NDB and WPT
    EXPECT_EQ(cache_->getItemCount(), 1);
}

TEST_F(NavMapCacheThreadTest, TheTransponderFollowUpRunsEveryFrame) {
    open("");
    int followUps = 0;
    cache_->setTransponderFollowUp([&] { ++followUps; });
    fmgc_->positionValid = 0;
    for (int i = 0; i < 3; ++i) cache_->update();
    EXPECT_EQ(followUps, 3);
}

TEST_F(NavMapCacheThreadTest, DestroyedWhileLoadingStopsAndJoinsTheLoader) {
    std::string rows;
    for (int i = 0; i < 70; ++i) rows += navaidNorth(100 + i, 1, "V" + std::to_string(i), 1 + i * 0.1);
    open(rows);
    for (int i = 0; i < 20; ++i) {
        cache_ = std::make_unique<NavMapCache>();
        cache_->update();
        cache_.reset();
    }
}

}  // namespace
