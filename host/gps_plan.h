#pragma once
// The host's GPS: a flight plan from the scenario, published to gauges as the
// "FS2002 GPS DATA" block, and the active waypoint's distance, bearing and
// ident as tokens kGpsDistance, kGpsBearing and 839. The active waypoint advances within 1 NM.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

class SimHost;

class GpsPlan {
public:
    static constexpr const char* kBlockName = "FS2002 GPS DATA";
    static constexpr std::size_t kMaxWaypoints = 500;
    static constexpr std::size_t kWaypointSize = 64;
    static constexpr std::size_t kActiveIndexOffset = 76;
    static constexpr std::size_t kCountOffset = 168;
    static constexpr std::size_t kArrayOffset = 172;
    static constexpr std::size_t kBlockSize = kArrayOffset + sizeof(void*);   // 180 on 64-bit, 176 on 32-bit

    struct Waypoint {
        std::string ident;   // at most 7 characters are kept
        double latitudeDeg = 0.0, longitudeDeg = 0.0, altitudeM = 0.0;
    };

    GpsPlan();
    GpsPlan(const GpsPlan&) = delete;
    GpsPlan& operator=(const GpsPlan&) = delete;

    // Registers the block with the host and follows the aircraft every frame.
    void attach(SimHost& host);
    void clear();
    bool add(const Waypoint& waypoint);   // false when the plan is full
    std::size_t size() const { return waypoints_.size(); }
    std::int32_t activeIndex() const { return active_; }
    // Follows the aircraft at this position: advances the active waypoint and publishes the tokens.
    void update(SimHost& host, double latitudeDeg, double longitudeDeg);

    const std::uint8_t* block() const { return block_.data(); }

private:
    void writeBlock();
    std::vector<Waypoint> waypoints_;
    std::vector<std::uint8_t> block_;
    std::vector<std::uint8_t> records_;
    std::int32_t active_ = 0;
};

}  // namespace host
