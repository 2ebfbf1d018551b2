/*
 * Fetches nearby aircraft from the host and keeps them as plain records. The constructor finds the
 * interface and looks up the ids that value() passes with each query; without an interface the
 * list stays empty. update() and setRange() lead to refresh(), which moves the current list to
 * previous_, asks for the objects in range and fills current_ anew. The previous list and its time
 * serve to derive climb rates when the host's flag is set.
 */
#include "display/traffic_list.h"

#include <algorithm>
#include <cmath>

#include "frame/base/sim_vars.h"
#include "platform/gauge/panel_services.h"
#include "platform/gauge/traffic_interface.h"

namespace {

constexpr const char* kInterfaceName = "ITrafficInfo";
constexpr double kMetresPerNm = 1852.0;
// Below this much simulation time between two refreshes no rate can be
// derived: the object keeps the rate of the refresh before.
constexpr double kMinRateInterval = 1.0e-3;

// A host value truncated to whole feet, bounded so that no bad value overflows.
std::int32_t wholeFeet(double value) {
    // The clamp comes before the cast because converting an out-of-range double to an integer is
    // undefined. NaN and infinities give 0.
    return std::isfinite(value) ? static_cast<std::int32_t>(std::clamp(value, -1.0e7, 1.0e7)) : 0;
}

}  // namespace

TrafficList::TrafficList() {
    auto* object = static_cast<platform::gauge::HostInterfaceObject*>(platform::gauge::queryInterface(kInterfaceName));
    if (!object) return;
    traffic_ = static_cast<platform::gauge::TrafficInterface*>(object->interfaceByName(kInterfaceName));
    if (!traffic_) return;
    static constexpr std::array<const char*, 6> kVariables{"PLANE LATITUDE",     "PLANE LONGITUDE",
                                                           "PLANE ALTITUDE",     "INDICATED ALTITUDE",
                                                           "VELOCITY WORLD Y",   "PLANE ALT ABOVE GROUND"};
    static constexpr std::array<const char*, 3> kUnits{"DEGREES", "FEET", "FEET PER MINUTE"};
    // Both lists must keep the order of the enums Variable and Unit, which index these ids in
    // value().
    for (std::size_t i = 0; i < kVariables.size(); ++i) variables_[i] = traffic_->variableId(kVariables[i]);
    for (std::size_t i = 0; i < kUnits.size(); ++i) units_[i] = traffic_->unitId(kUnits[i]);
}

double TrafficList::value(std::uint32_t object, Variable variable, Unit unit) const {
    double out = 0.0;
    if (!traffic_->value(object, variables_[variable], units_[unit], &out, 0)) return 0.0;
    return out;
}

const TrafficRecord* TrafficList::previousOf(std::uint32_t id) const {
    for (int k = 0; k < previousCount_; ++k)
        if (previous_[k].id == id) return &previous_[k];
    return nullptr;
}

void TrafficList::refresh() {
    const double now = SimVars::getSimulationTime();
    lastRefreshTime_ = now;
    if (!traffic_) return;
    derivedFlag_ = traffic_->derivedAltitudeFlag();
    const double ownAltitude = SimVars::getBaroAltitudeFeet();
    const double* own = SimVars::getAircraftPosition();
    // With the user's aircraft at 10000 ft true and its altimeter at 10200, 200 ft is added to the
    // altitude of each object.
    const double correction = ownAltitude - own[2];
    const double groundElevation = SimVars::getGroundElevationFeet();

    // The whole last list becomes the previous one, however many objects the new query finds.
    previous_ = current_;
    previousCount_ = count_;
    const double elapsed = now - previousRefreshTime_;
    previousRefreshTime_ = now;
    const std::int32_t found = traffic_->objectsInRadius(range_ * kMetresPerNm, kCapacity, ids_.data());
    // Keeps the loop inside ids_ and current_ whatever count the host reports, a negative one
    // included.
    count_ = std::clamp<std::int32_t>(found, 0, kCapacity);

    for (int k = 0; k < count_; ++k) {
        TrafficRecord& r = current_[k];
        r.id = ids_[k];
        r.latitude = value(r.id, kLatitude, kDegrees);
        r.longitude = value(r.id, kLongitude, kDegrees);
        double verticalSpeed = 0.0, aboveGround = 0.0;
        if (derivedFlag_) {
            r.altitude = value(r.id, kAltitude, kFeet) + correction;
            aboveGround = r.altitude - groundElevation;
            if (const TrafficRecord* before = previousOf(r.id)) {
                // A climb from 11000 to 11030 ft in 1.2 s gives 1500 ft/min. A range change can
                // refresh again at the same simulation time, which leaves no interval to divide
                // by. An object without an earlier record keeps the rate 0.
                verticalSpeed = elapsed >= kMinRateInterval ? (r.altitude - before->altitude) / elapsed * 60.0
                                                            : before->verticalSpeed;
            }
        } else {
            r.altitude = value(r.id, kIndicatedAltitude, kFeet);
            verticalSpeed = value(r.id, kVelocityY, kFeetPerMinute);
            aboveGround = value(r.id, kAboveGround, kFeet);
        }
        r.verticalSpeed = wholeFeet(verticalSpeed);
        r.heightAboveGround = wholeFeet(aboveGround);
    }
}

void TrafficList::setRange(float rangeNm) {
    if (rangeNm == range_) return;
    range_ = rangeNm;
    refresh();
}

void TrafficList::update() {
    if (SimVars::getSimulationTime() > lastRefreshTime_ + kRefreshInterval) refresh();
}

const TrafficRecord* TrafficList::getItem(int index) const {
    // The limit is the capacity, not count_: a slot past the count still gives a record, either
    // blank or from an earlier refresh.
    return index >= 0 && index < kCapacity ? &current_[index] : nullptr;
}
