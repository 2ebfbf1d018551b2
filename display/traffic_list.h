#pragma once
// The aircraft around the user's, asked of the host's traffic interface for
// the navigation display's traffic picture: position, altitude, vertical
// speed and height above ground of at most 100 objects within a range.
//
// With the host's derived-altitude flag the altitudes are the host's true
// altitudes corrected to the user's barometric reference, and the vertical
// speed is derived from two refreshes: the altitude change divided by the
// simulation time that really passed between them.
#include <array>
#include <cstdint>

namespace platform::gauge {
class TrafficInterface;
}

struct TrafficRecord {
    std::uint32_t id = 0;
    double latitude = 0.0, longitude = 0.0, altitude = 0.0;   // degrees, feet
    std::int32_t verticalSpeed = 0;                            // ft/min
    std::int32_t heightAboveGround = 0;                        // ft
};

class TrafficList {
public:
    static constexpr int kCapacity = 100;
    static constexpr double kRefreshInterval = 1.0;   // seconds of simulation time

    TrafficList();

    // Queries the host now.
    void refresh();
    // A new range (NM) refreshes at once.
    void setRange(float rangeNm);
    // Refreshes when more than a second passed since the last refresh.
    void update();

    const TrafficRecord* getItem(int index) const;
    int getCount() const { return count_; }
    int getDerivedAltitudeFlag() const { return derivedFlag_; }
    double range() const { return range_; }
    bool hasInterface() const { return traffic_ != nullptr; }

private:
    enum Variable { kLatitude, kLongitude, kAltitude, kIndicatedAltitude, kVelocityY, kAboveGround };
    enum Unit { kDegrees, kFeet, kFeetPerMinute };
    double value(std::uint32_t object, Variable variable, Unit unit) const;
    const TrafficRecord* previousOf(std::uint32_t id) const;

    double range_ = 40.0;
    platform::gauge::TrafficInterface* traffic_ = nullptr;
    std::array<std::int32_t, 6> variables_{};
    std::array<std::int32_t, 3> units_{};
    std::array<std::uint32_t, kCapacity> ids_{};
    int count_ = 0;
    int previousCount_ = 0;
    std::array<TrafficRecord, kCapacity> previous_{};
    std::array<TrafficRecord, kCapacity> current_{};
    std::int32_t derivedFlag_ = 0;
    double lastRefreshTime_ = 0.0;
    double previousRefreshTime_ = 0.0;
};
