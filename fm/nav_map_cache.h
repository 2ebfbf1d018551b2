#pragma once
// The map items around the aircraft for the ND: the airports, navaids and
// waypoints the EFIS filters ask for, loaded from the navigation database on a
// loader thread with a connection of its own and published on the panel
// thread. The cache also holds the results of an ident lookup.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "fm/flight_plan.h"
#include "fm/nav_database.h"
#include "fm/nav_item.h"
#include "frame/base/geodesy.h"

class NavMapCache;

// The loader thread's entry point: fills the load buffer, then busy := 0, done := 1.
int loadNavMapItems(NavMapCache* cache);

class NavMapCache {
public:
    static constexpr int kMaxMapItems = 70;
    static constexpr int kItemArraySize = 71;
    static constexpr int kMaxLookupResults = 71;

    // Lookup table flags; 0 searches all five tables.
    enum LookupFlags : int {
        kLookupVors = 1 | 2,
        kLookupNdbs = 4,
        kLookupAirports = 8,
        kLookupWaypoints = 16,
        kLookupIlses = 32,
    };

    NavMapCache();
    // Stops a running load at its next row and waits for the thread.
    ~NavMapCache();
    NavMapCache(const NavMapCache&) = delete;
    NavMapCache& operator=(const NavMapCache&) = delete;

    // Per frame on the panel thread: the transponder follow-up, a new load when
    // the aircraft has moved more than 10 NM since the last one (or a reload is
    // asked for, or none has run yet), and the publishing of a finished load.
    // Returns 1 in the frame that published a load.
    int update();
    // The EFIS range, mode and filter controls: load again at the next update.
    void requestReload() { forcedReload_ = 1; }
    bool isReloadRequested() const { return forcedReload_ != 0; }

    // The published items, read by the ND on the panel thread.
    int getItemCount() const { return publishedCount_; }
    const NavItem* getItem(int i) const;

    // The loader thread's hand-over flags.
    void setBusy(int flag) { busy_.store(flag, std::memory_order_release); }
    void setDone(int flag) { done_.store(flag, std::memory_order_release); }
    bool isBusy() const { return busy_.load(std::memory_order_acquire) != 0; }
    bool isDone() const { return done_.load(std::memory_order_acquire) != 0; }
    // On the panel thread: a load has started and is not yet published.
    bool isLoadPending() const { return loader_.joinable(); }

    // Every object that carries this ident (wide text, "_" for a blank) in the
    // tables of the flags: VOR-class navaids, NDB-class navaids, ILSes, airports
    // by ICAO, waypoints, in that order, at most 71. Returns the lookup array,
    // overwritten by each lookup, and the number of results through count. Runs
    // on the panel thread with the panel thread's connection.
    NavItem* lookupNavIdent(std::u16string_view ident, int flags, int& count);
    // The count of the last lookup.
    static int lastLookupCount();

    // What the transponder panel does every frame before the map (its standby
    // follow-up); set by whoever owns the transponder.
    void setTransponderFollowUp(std::function<void()> followUp) { transponderFollowUp_ = std::move(followUp); }

private:
    friend int loadNavMapItems(NavMapCache* cache);

    // What one load reads, fixed on the panel thread before the thread starts,
    // so the loader never reads panel state while the panel thread writes it.
    struct LoadRequest {
        NavDatabase::Box box{};
        bool airports = false;
        bool vors = false;
        bool ndbs = false;
        bool waypoints = false;
        // Empty when the panel's database is missing: the load then finds nothing.
        std::string databasePath;
    };

    bool startLoad(const GeoPoint& aircraft);
    void computeBox(const GeoPoint& aircraft);
    void loadItems();
    void loadRows(platform::db::Recordset rows, int kind);

    NavMapCache* self_;
    // Written only by the loader thread while busy, read by the panel thread after done.
    NavItem loadBuffer_[kItemArraySize];
    int loadedCount_ = 0;
    GeoPosition corner1_;
    GeoPosition corner2_;
    std::thread loader_;
    std::atomic<int> busy_{0};
    std::atomic<int> done_{0};
    int forcedReload_ = 0;
    int publishedCount_ = 0;
    NavItem published_[kItemArraySize];
    NavItem lookup_[kMaxLookupResults];

    LoadRequest request_;
    // The loader thread's own connection, opened by its first load and kept.
    std::unique_ptr<NavDatabase> loaderDatabase_;
    std::atomic<bool> stopRequested_{false};
    std::function<void()> transponderFollowUp_;
    // Where the last load started; the first load needs no movement.
    GeoPoint lastLoadPosition_;
    int firstLoad_ = 1;
};
