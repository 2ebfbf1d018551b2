/*
 * Keeps a list of map items around the aircraft fresh without making the panel thread wait for
 * database queries. The per-frame update fixes a box and the filter choices in a request, then
 * starts a short-lived thread that fills a private buffer. When that thread raises its done flag,
 * a later update joins it and copies the buffer into the published array. Only one load exists at
 * a time, so request and buffer need no lock: each belongs to one thread until the hand-over.
 */
#include "fm/nav_map_cache.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "fm/fmgc.h"
#include "fm/wide_field.h"
#include "frame/base/frequency_text.h"
#include "frame/base/geodesy.h"
#include "frame/base/shared_data.h"
#include "platform/crt/trace.h"

using platform::db::Recordset;

namespace {

// Strictly more than this distance triggers a load: 10.0 NM does not, 10.1 NM does.
constexpr float kReloadDistanceNm = 10.0f;
// South-west and north-east, counter-clockwise as the destination function takes them.
constexpr double kSouthWest = -3.9269908169872414;
constexpr double kNorthEast = -0.7853981633974483;
const double kSqrt2 = std::sqrt(2.0);

}  // namespace

NavMapCache::NavMapCache() : self_(this) {}

// The join must come before the members go: the loader uses this object's buffer and connection,
// and destroying a joinable std::thread ends the program.
NavMapCache::~NavMapCache() {
    stopRequested_.store(true, std::memory_order_relaxed);
    if (loader_.joinable()) loader_.join();
}

const NavItem* NavMapCache::getItem(int i) const {
    if (i < 0 || i >= publishedCount_) return nullptr;
    return &published_[i];
}

// Starting comes before publishing, so the frame that publishes a load never starts another; the
// next frame is the earliest.
int NavMapCache::update() {
    if (transponderFollowUp_) transponderFollowUp_();

    Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    if (fmgc && fmgc->isPositionValid()) {
        const GeoPoint aircraft{fmgc->getPosition()->latitude, fmgc->getPosition()->longitude};
        float moved = 0.0f;
        greatCircleDistanceBearing(aircraft, lastLoadPosition_, &moved, nullptr);
        // No load running and none waiting. The thread itself is the test: the
        // loader clears busy a moment before it sets done.
        const bool idle = !isLoadPending() && !isBusy() && !isDone();
        if (idle && (moved > kReloadDistanceNm || forcedReload_ || firstLoad_) && startLoad(aircraft)) {
            // A reload the EFIS panel asked for keeps the tuned stations.
            if (!forcedReload_) fmgc->autotuneVors();
            lastLoadPosition_ = aircraft;
            // Cleared only once a thread has started, so a reload asked for during a running load,
            // or one whose thread could not start, stays waiting.
            forcedReload_ = 0;
            firstLoad_ = 0;
        }
    }

    if (!isDone()) return 0;
    // The loader has written its last item; wait for its thread to end.
    if (loader_.joinable()) loader_.join();
    setDone(0);
    // The clamp keeps the copy below inside both arrays and getItem inside the copied part.
    publishedCount_ = std::clamp(loadedCount_, 0, kMaxMapItems);
    std::copy(loadBuffer_, loadBuffer_ + publishedCount_, published_);
    return 1;
}

void NavMapCache::computeBox(const GeoPoint& aircraft) {
    const SharedData& block = sharedData();
    const double range = block.getFloat(kSlotNdRange);
    // The corners lie on the diagonals, so the factor of root two turns a half side into a corner
    // distance. With range 40 in mode 0, r is about 56.6 and the box reaches roughly 40 each way;
    // in other modes r is about 28.3 and it reaches 20.
    const double r = block.getInt(kSlotNdMode) == 0 ? range * kSqrt2 : range * 0.5 * kSqrt2;
    const GeoPoint southWest = greatCircleDestination(aircraft, r, kSouthWest);
    const GeoPoint northEast = greatCircleDestination(aircraft, r, kNorthEast);
    corner1_ = GeoPosition{southWest.latitude, southWest.longitude, 0.0};
    corner2_ = GeoPosition{northEast.latitude, northEast.longitude, 0.0};
    request_.box = NavDatabase::Box{std::min(corner1_.latitude, corner2_.latitude),
                                    std::max(corner1_.latitude, corner2_.latitude),
                                    std::min(corner1_.longitude, corner2_.longitude),
                                    std::max(corner1_.longitude, corner2_.longitude)};
}

// Call only when no loader thread is joinable, since assigning over a joinable std::thread ends
// the program. Everything in the request must be written before the thread starts.
bool NavMapCache::startLoad(const GeoPoint& aircraft) {
    computeBox(aircraft);
    const SharedData& block = sharedData();
    request_.airports = block.getInt(kSlotEfisAirport) != 0;
    request_.vors = block.getInt(kSlotEfisVord) != 0;
    request_.ndbs = block.getInt(kSlotEfisNdb) != 0;
    request_.waypoints = block.getInt(kSlotEfisWaypoint) != 0;
    const NavDatabase* database = block.getPointer<NavDatabase>(kSlotNavDatabase);
    request_.databasePath = database && !database->isMissing() ? database->getFilePath() : std::string();

    // Raised before the thread exists; raised afterwards, it could overwrite the loader's own
    // clearing and block every later load.
    setBusy(1);
    try {
        loader_ = std::thread(loadNavMapItems, self_);
    } catch (const std::system_error&) {
        // No thread to be had: the trigger stays for the next frame.
        setBusy(0);
        platform::crt::traceMessage("[MAP] cannot start the loader thread");
        return false;
    }
    return true;
}

int loadNavMapItems(NavMapCache* cache) {
    cache->loadItems();
    cache->setBusy(0);
    // Done comes last: its release store, paired with the acquire load in isDone, makes the buffer
    // and count visible to the panel thread.
    cache->setDone(1);
    return 0;
}

void NavMapCache::loadItems() {
    // Reset before any early return, so a missing database publishes an empty list instead of the
    // previous items.
    loadedCount_ = 0;
    if (request_.databasePath.empty()) return;
    // The connection outlives the thread that opened it and is replaced only when the requested
    // path changes.
    if (!loaderDatabase_ || loaderDatabase_->getFilePath() != request_.databasePath) {
        loaderDatabase_ = std::make_unique<NavDatabase>(request_.databasePath);
    }
    NavDatabase& database = *loaderDatabase_;
    if (database.isMissing()) return;

    const NavDatabase::Box& box = request_.box;
    // Airports are shown alone.
    if (request_.airports) {
        loadRows(database.queryAirportsInBox(box), kNavItemAirport);
        return;
    }
    // The three kinds share one limit of 70 in this order: 50 VORs and 15 NDBs leave room for 5
    // waypoints.
    if (request_.vors) loadRows(database.queryVorsInBox(box), kNavItemVor);
    if (request_.ndbs) loadRows(database.queryNdbsInBox(box), kNavItemNdb);
    if (request_.waypoints) loadRows(database.queryWaypointsInBox(box), kNavItemWaypoint);
}

void NavMapCache::loadRows(Recordset rows, int kind) {
    for (; !rows.isEof() && loadedCount_ < kMaxMapItems; rows.moveNext()) {
        // Checked per row, so shutdown waits for at most the current query and one row.
        if (stopRequested_.load(std::memory_order_relaxed)) return;
        // The loader leaves the database ID and the texts it does not read empty.
        NavItem& item = loadBuffer_[loadedCount_++];
        item = NavItem{};
        item.kind = kind;
        item.latitude = rows.field("Latitude").asDouble();
        item.longitude = rows.field("Longtitude").asDouble();
        copyNarrowToWideField(item.name, rows.field("Name").asText());
        switch (kind) {
            case kNavItemAirport:
                copyNarrowToWideField(item.ident, rows.field("ICAO").asText());
                item.elevation = NavDatabase::decodeElevation(rows.field("Elevation").asInt64());
                break;
            case kNavItemVor:
                copyNarrowToWideField(item.ident, rows.field("Ident").asText());
                copyNarrowToWideField(item.frequency, NavDatabase::frequencyTextOfRow(rows));
                item.elevation = NavDatabase::decodeElevation(rows.field("Elevation").asInt64());
                break;
            case kNavItemNdb:
                copyNarrowToWideField(item.ident, rows.field("Ident").asText());
                copyWideField(item.frequency,
                              bcdFrequencyText(static_cast<std::uint32_t>(rows.field("Freq").asInt64())));
                item.elevation = NavDatabase::decodeElevation(rows.field("Elevation").asInt64());
                break;
            default:
                copyNarrowToWideField(item.ident, rows.field("Ident").asText());
                break;
        }
    }
}
