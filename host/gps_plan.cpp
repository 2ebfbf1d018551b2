/*
 * Holds a flight plan as a list of waypoints and mirrors it into raw bytes: a header block and a
 * separate array of records that the header points to. A change to the plan rebuilds both through
 * writeBlock, while the per-step update only moves the active index and sets the distance, bearing
 * and ident tokens. Both byte vectors get their size in the constructor and are not resized
 * afterwards, so the addresses handed out stay good for the life of the object.
 */
#include "host/gps_plan.h"

#include <cmath>
#include <cstring>

#include "host/great_circle.h"
#include "host/position_units.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host {

namespace {
constexpr double kAdvanceWithinM = 1852.0;
// 2^32, the scale of a fixed-point number with 32 fraction bits.
constexpr double kTwo32 = 4294967296.0;

// Copies bytes instead of assigning through a cast pointer, because a field may be misaligned: the
// array pointer sits at 172, which is not a multiple of 8.
template <typename T>
void put(std::uint8_t* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

}  // namespace

GpsPlan::GpsPlan() : block_(kBlockSize, 0), records_(kMaxWaypoints * kWaypointSize, 0) { writeBlock(); }

// The step keeps this and the host by reference and the block is registered by address, so the
// plan must outlive the host's use of both.
void GpsPlan::attach(SimHost& host) {
    host.named().registerBlock(block_.data(), 0, kBlockName);
    host.addSimulationStep([this, &host](double) {
        update(host, host.tokens().getDouble(token::kLatitude) * kLatitudeUnit, host.tokens().getDouble(token::kLongitude) * kLongitudeUnit);
    });
}

void GpsPlan::clear() {
    waypoints_.clear();
    active_ = 0;
    writeBlock();
}

bool GpsPlan::add(const Waypoint& waypoint) {
    if (waypoints_.size() >= kMaxWaypoints) return false;
    waypoints_.push_back(waypoint);
    // Seven characters leave the last byte of the ident field zero: the field starts at 56, so
    // byte 63 of the 64-byte record stays as its terminator.
    waypoints_.back().ident.resize(std::min<std::size_t>(waypoint.ident.size(), 7));
    writeBlock();
    return true;
}

void GpsPlan::update(SimHost& host, double lat, double lon) {
    if (waypoints_.empty()) return;
    // Several close waypoints can be passed in one step. The last is never passed, so the active
    // index stays valid, and it does not step back when the aircraft turns round.
    while (static_cast<std::size_t>(active_) + 1 < waypoints_.size()) {
        const Waypoint& w = waypoints_[active_];
        if (distanceM(lat, lon, w.latitudeDeg, w.longitudeDeg) > kAdvanceWithinM) break;
        ++active_;
    }
    const Waypoint& w = waypoints_[active_];
    host.tokens().setDouble(token::kGpsDistance, distanceM(lat, lon, w.latitudeDeg, w.longitudeDeg));
    host.tokens().setDouble(token::kGpsBearing, bearingRad(lat, lon, w.latitudeDeg, w.longitudeDeg));
    host.tokens().setText(token::kGpsIdent, w.ident);
    put<std::int32_t>(block_.data() + kActiveIndexOffset, active_);   // the waypoints themselves are unchanged
}

void GpsPlan::writeBlock() {
    std::memset(block_.data(), 0, block_.size());
    put<std::uint32_t>(block_.data(), static_cast<std::uint32_t>(kBlockSize));
    put<std::int32_t>(block_.data() + kActiveIndexOffset, active_);
    put<std::uint32_t>(block_.data() + kCountOffset, static_cast<std::uint32_t>(waypoints_.size()));
    put<void*>(block_.data() + kArrayOffset, records_.data());
    std::memset(records_.data(), 0, records_.size());
    for (std::size_t i = 0; i < waypoints_.size(); ++i) {
        std::uint8_t* r = records_.data() + i * kWaypointSize;
        const Waypoint& w = waypoints_[i];
        put<std::uint32_t>(r, static_cast<std::uint32_t>(kWaypointSize));
        put<std::int64_t>(r + 8, static_cast<std::int64_t>(std::llround(w.latitudeDeg / kLatitudeUnit * kTwo32)));
        // Longitude in 2^64 parts of a turn, wrapping to negative west of 180.
        double turns = w.longitudeDeg / 360.0;
        // Brings the fraction into one positive turn: -90 degrees is -0.25, which becomes 0.75 and
        // is stored as 0xC000000000000000, negative when read as signed.
        turns -= std::floor(turns);
        // A tiny negative longitude can round up to a whole turn. That would be 2^64, which does
        // not fit the integer, so it is stored as 0, the same meridian.
        auto lon = static_cast<std::uint64_t>(std::ldexp(turns, 64) >= 18446744073709551615.0 ? 0.0 : std::ldexp(turns, 64));
        put<std::uint64_t>(r + 16, lon);
        // Metres with 32 fraction bits: 100.5 m is stored as 431644213248.
        put<std::int64_t>(r + 24, static_cast<std::int64_t>(std::llround(w.altitudeM * kTwo32)));
        std::memcpy(r + 56, w.ident.c_str(), std::min<std::size_t>(w.ident.size(), 7));
    }
}

}  // namespace host
