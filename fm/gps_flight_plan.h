#pragma once
// The flight plan the host's own GPS holds, copied from the host block
// "FS2002 GPS DATA" into plan legs: the FMGC imports it and the navigation
// display draws it. One module-wide table, read only when refreshed.
#include <cstdint>

#include "fm/flight_plan_leg.h"

class GpsFlightPlan {
public:
    static constexpr std::uint32_t kMaxWaypoints = 500;
    static constexpr std::uint32_t kMinBlockSize = 176;
    static constexpr std::uint32_t kWaypointRecordSize = 64;

    GpsFlightPlan();

    // Reloads the table from the host block (looked up until the host gives one).
    void refresh();
    // Leg i, null when i is not below the count.
    const FlightPlanLeg* getLeg(int i) const;
    // The same leg to write what a reader adds to it (the display's arrival time).
    FlightPlanLeg* getLeg(int i) { return const_cast<FlightPlanLeg*>(static_cast<const GpsFlightPlan*>(this)->getLeg(i)); }
    std::uint32_t getCount() const { return count_; }
    std::int32_t getActiveIndex() const { return activeIndex_; }

    // Forgets the host block and the waypoints (a new module load).
    void reset();

private:
    FlightPlanLeg legs_[kMaxWaypoints];
    std::uint32_t count_ = 0;
    std::int32_t activeIndex_ = 0;
    const std::uint8_t* block_ = nullptr;
};

GpsFlightPlan& gpsFlightPlan();
