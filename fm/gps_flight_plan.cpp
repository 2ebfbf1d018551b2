/*
 * Turns the host's raw GPS block into a fixed table of plan legs and works out the distances and
 * courses between them. A refresh finds the block, checks its size, converts the waypoint records
 * and then links each leg to the next. The block pointer is kept between refreshes, so it has to
 * be dropped at a module load, which the reset registered here does. Readers see only the legs
 * below the count, whatever older data lies behind it.
 */
#include "fm/gps_flight_plan.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "fm/wide_field.h"
#include "frame/base/display_text.h"
#include "frame/base/geodesy.h"
#include "frame/base/module_load.h"
#include "platform/crt/trace.h"
#include "platform/gauge/host_token_var.h"
#include "platform/gauge/panel_services.h"

namespace {

constexpr const char* kBlockName = "FS2002 GPS DATA";
constexpr std::size_t kSizeOffset = 0;
constexpr std::size_t kActiveOffset = 76;
constexpr std::size_t kCountOffset = 168;
constexpr std::size_t kArrayOffset = 172;
constexpr std::size_t kLatitudeOffset = 8;
constexpr std::size_t kLongitudeOffset = 16;
constexpr std::size_t kAltitudeOffset = 24;
constexpr std::size_t kIdentOffset = 56;
constexpr std::size_t kIdentBytes = 8;
constexpr std::int64_t kLowBitsCleared = ~static_cast<std::int64_t>(0xFFFF);

// Copies the bytes instead of casting the pointer, which would break the alignment and aliasing
// rules. It checks no bounds, so the caller must know that the block reaches past the offset.
template <typename T>
T readAt(const std::uint8_t* p, std::size_t offset) {
    T value;
    std::memcpy(&value, p + offset, sizeof value);
    return value;
}

// Runs during static initialisation. The order against other files does not matter, because the
// table is built on first use inside gpsFlightPlan().
const bool registered = registerModuleLoadReset([] { gpsFlightPlan().reset(); });

}  // namespace

GpsFlightPlan::GpsFlightPlan() {
    // Plain records: the feed's legs take no numbers from the plans' leg sequence.
    std::memset(static_cast<void*>(legs_), 0, sizeof legs_);
    for (FlightPlanLeg& leg : legs_) leg.ID = kNoDatabaseId;
}

void GpsFlightPlan::reset() {
    block_ = nullptr;
    count_ = 0;
    activeIndex_ = 0;
}

void GpsFlightPlan::refresh() {
    if (!block_) {
        platform::gauge::HostTokenVar record;
        platform::gauge::initModuleVariable(record, kBlockName);
        block_ = static_cast<const std::uint8_t*>(record.pointer);
    }
    const std::uint32_t size = block_ ? readAt<std::uint32_t>(block_, kSizeOffset) : 0;
    if (block_) platform::crt::traceMessage("dwSize = %d / Size of GPS_INFO = %d", static_cast<int>(size), 176);

    // Cleared before the size check, so a missing or short block gives an empty table and not the
    // previous plan.
    count_ = 0;
    if (block_ && size >= kMinBlockSize) {
        const std::uint32_t hostCount = readAt<std::uint32_t>(block_, kCountOffset);
        platform::crt::traceMessage("lWpCounts = %d", static_cast<int>(hostCount));
        const auto* records = readAt<const std::uint8_t*>(block_, kArrayOffset);
        // A null record array counts as no waypoints, and a host count of 620 is cut to 500, the
        // size of the table.
        const std::uint32_t n = !records ? 0 : hostCount < kMaxWaypoints ? hostCount : kMaxWaypoints;
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint8_t* r = records + static_cast<std::size_t>(i) * kWaypointRecordSize;
            if (readAt<std::uint32_t>(r, 0) != kWaypointRecordSize) continue;
            FlightPlanLeg& leg = legs_[i];
            const std::int64_t lat = readAt<std::int64_t>(r, kLatitudeOffset) & kLowBitsCleared;
            const std::int64_t lon = readAt<std::int64_t>(r, kLongitudeOffset) & kLowBitsCleared;
            const std::int64_t alt = readAt<std::int64_t>(r, kAltitudeOffset) & kLowBitsCleared;
            leg.Lat = static_cast<double>(lat) * 8.381903e-8 * 2.4995625765491038e-8;
            leg.Lon = static_cast<double>(lon) * 8.381903e-8 * (1.0 / 4294967296.0);
            leg.Alt = static_cast<double>(alt) * 7.638707756996155e-10;
            const char* ident = reinterpret_cast<const char*>(r + kIdentOffset);
            // An identifier of the full 8 bytes has no terminator, so the length is bounded here.
            copyWideField(leg.Name, toWideDisplayText(std::string_view(ident, strnlen(ident, kIdentBytes))));
        }
        count_ = n;
        // Stored as the host gives it, without a range check; getLeg returns null for an index
        // outside the table.
        activeIndex_ = readAt<std::int32_t>(block_, kActiveOffset);
    }
    platform::crt::traceMessage("nbWaypoints = %d", static_cast<int>(count_));
    // The count is unsigned: at 0 the last-leg index below would wrap round.
    if (count_ == 0) return;

    // Each leg carries the distance and true course to the next; the last the plan's length.
    float total = 0.0f;
    for (std::uint32_t i = 0; i + 1 < count_; ++i) {
        float distance = 0.0f, bearing = 0.0f;
        greatCircleDistanceBearing({legs_[i].Lat, legs_[i].Lon}, {legs_[i + 1].Lat, legs_[i + 1].Lon}, &distance,
                                   &bearing);
        legs_[i].DistanceToNext = distance;
        // The bearing grows anticlockwise, so it is mirrored: a quarter turn becomes 270 degrees.
        // The fmod turns a full circle into 0, so due north reads 0 and not 360.
        legs_[i].CourseToNext = std::fmod(geodesy::kTwoPi - bearing, geodesy::kTwoPi) * geodesy::kRadToDeg;
        total += distance;
    }
    // Three waypoints 40 and 60 apart leave 100 here, so a sum of the leg distances must stop
    // before the last leg.
    legs_[count_ - 1].DistanceToNext = total;
}

const FlightPlanLeg* GpsFlightPlan::getLeg(int i) const {
    return (i >= 0 && static_cast<std::uint32_t>(i) < count_) ? &legs_[i] : nullptr;
}

GpsFlightPlan& gpsFlightPlan() {
    static GpsFlightPlan table;
    return table;
}
