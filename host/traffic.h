#pragma once
// Surrounding traffic from scenario tracks, served through the host's
// "ITrafficInfo" interface: positions, altitudes and vertical speeds that
// move with the simulation clock. As the host reports it, the list of objects
// around the user begins with the user's own aircraft, unless the interface's
// derived-altitude flag is set: the module then takes every entry for traffic.
#include <cstdint>
#include <vector>

#include "platform/gauge/traffic_interface.h"

namespace host {

class SimHost;

class Traffic final : public platform::gauge::HostInterfaceObject, public platform::gauge::TrafficInterface {
public:
    static constexpr const char* kInterfaceName = "ITrafficInfo";
    static constexpr std::size_t kMaxTracks = 1000;
    // The user's own aircraft among the objects; no track has this id.
    static constexpr std::uint32_t kUserAircraftId = 0xFFFFFFFFu;

    struct Track {
        double latitudeDeg = 0.0, longitudeDeg = 0.0;
        double altitudeFt = 0.0;          // above sea level
        double verticalSpeedFpm = 0.0;
        double trackDeg = 0.0, groundSpeedKt = 0.0;
        double groundElevationFt = 0.0;
    };

    Traffic() = default;
    Traffic(const Traffic&) = delete;
    Traffic& operator=(const Traffic&) = delete;

    // Registers the interface with the host and moves the tracks every frame.
    void attach(SimHost& host);
    std::uint32_t add(const Track& track);   // the new object's id; 0 when full
    void clear() { tracks_.clear(); }
    void setDerivedAltitudeFlag(bool on) { derivedFlag_ = on; }
    void step(double dt);
    const std::vector<std::pair<std::uint32_t, Track>>& tracks() const { return tracks_; }

    // The host's interfaces.
    void reserved1() override {}
    void reserved2() override {}
    void* interfaceByName(const char* name) override;
    void reserved3() override {}
    void reserved4() override {}
    void reserved5() override {}
    void reserved6() override {}
    void reserved7() override {}
    void reserved8() override {}
    std::int32_t variableId(const char* name) override;
    std::int32_t unitId(const char* name) override;
    std::int32_t objectsInRadius(double metres, std::int32_t capacity, std::uint32_t* ids) override;
    void reserved12() override {}
    std::int32_t value(std::uint32_t object, std::int32_t variable, std::int32_t unit, double* out,
                       std::int32_t index) override;
    void reserved14() override {}
    void reserved15() override {}
    std::int32_t derivedAltitudeFlag() override { return derivedFlag_ ? 1 : 0; }

private:
    std::int32_t userValue(std::int32_t variable, std::int32_t unit, double* out) const;
    SimHost* host_ = nullptr;
    std::vector<std::pair<std::uint32_t, Track>> tracks_;
    std::uint32_t nextId_ = 1;
    bool derivedFlag_ = false;
};

}  // namespace host
