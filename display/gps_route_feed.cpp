/*
 * Holds the installed feed's pointer without owning it; installing replaces it, null included.
 */
#include "display/gps_route_feed.h"

namespace {
GpsRouteFeed*& installed() {
    static GpsRouteFeed* feed = nullptr;
    return feed;
}
}  // namespace

GpsRouteFeed* gpsRouteFeed() { return installed(); }
void installGpsRouteFeed(GpsRouteFeed* feed) { installed() = feed; }
