#pragma once
// The host GPS's flight plan as the navigation display reads it. The table
// itself belongs to the flight management (its host-plan import fills it);
// the module's top installs a feed over it here, so that the display base
// reads the one table without reaching above its layer.
#include <cstdint>
#include <string_view>

struct GpsRouteWaypoint {
    double latitude = 0.0, longitude = 0.0;   // degrees
    std::u16string_view name;
};

class GpsRouteFeed {
public:
    virtual ~GpsRouteFeed() = default;
    // Reads the host block again.
    virtual void refresh() = 0;
    virtual int count() const = 0;
    // The host's index of the waypoint flown to, as the host gave it.
    virtual std::int32_t activeIndex() const = 0;
    // Waypoint i; i is below count().
    virtual GpsRouteWaypoint waypoint(int i) const = 0;
    // The estimated time of arrival (seconds of the UTC day) of waypoint i; i is below count().
    virtual void setEta(int i, int seconds) = 0;
};

// The installed feed, null when none is.
GpsRouteFeed* gpsRouteFeed();
void installGpsRouteFeed(GpsRouteFeed* feed);
