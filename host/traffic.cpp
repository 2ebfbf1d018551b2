/*
 * Moves the scenario's tracks with the simulation and answers questions about them. attach
 * connects both sides: it registers the object under its interface name and adds step to the
 * simulation. A caller gets the TrafficInterface from interfaceByName, turns variable and unit
 * names into ids, lists the objects near the user and reads their values one at a time. The user's
 * own aircraft is answered from the host's tokens instead of tracks_, so it has values only after
 * attach.
 */
#include "host/traffic.h"

#include <cmath>
#include <cstring>

#include "host/great_circle.h"
#include "host/position_units.h"
#include "host/sim_host.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host {

namespace {
constexpr double kRad = kRadiansPerDegree;
constexpr double kMetresPerFoot = 0.3048;
// Turns the token into feet per minute: 256 stands for 1 m/s and gives about 196.85.
constexpr double kFpmPerVerticalSpeedUnit = 0.768946875;   // the host's m/s x 256

// Both lists start at 1, which leaves 0 as the answer for an unknown name.
enum Variable : std::int32_t { kLatitude = 1, kLongitude, kAltitude, kIndicatedAltitude, kVelocityY, kAboveGround };
enum Unit : std::int32_t { kDegrees = 1, kFeet, kFeetPerMinute };

bool named(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

}  // namespace

void Traffic::attach(SimHost& host) {
    host_ = &host;
    host.registerInterface(kInterfaceName, static_cast<platform::gauge::HostInterfaceObject*>(this));
    // The callback captures this, so the object must live for as long as the host can run a step.
    host.addSimulationStep([this](double dt) { step(dt); });
}

std::uint32_t Traffic::add(const Track& track) {
    if (tracks_.size() >= kMaxTracks) return 0;
    // Ids count up from 1 and clear does not reset them, so an id from before a clear does not
    // come back for a new track.
    tracks_.emplace_back(nextId_, track);
    return nextId_++;
}

void Traffic::step(double dt) {
    for (auto& [id, t] : tracks_) {
        // Metres covered in dt seconds: 360 kt for one second is 0.1 NM. Divided by the earth's
        // radius this is an angle in radians, and by kRad one in degrees.
        double d = t.groundSpeedKt * kMetresPerNm / 3600.0 * dt;
        t.latitudeDeg += d * std::cos(t.trackDeg * kRad) / kEarthRadiusM / kRad;
        double c = std::cos(t.latitudeDeg * kRad);
        // Meridians close up towards the poles, so the same distance is more longitude there.
        // Where the cosine is nearly zero the longitude stays put instead of jumping.
        if (std::fabs(c) > 1e-6) t.longitudeDeg += d * std::sin(t.trackDeg * kRad) / (kEarthRadiusM * c) / kRad;
        t.altitudeFt += t.verticalSpeedFpm / 60.0 * dt;
    }
}

void* Traffic::interfaceByName(const char* name) {
    // The void pointer loses the type, and the two base classes sit at different addresses in the
    // object, so the cast must name the interface the caller will use.
    return named(name, kInterfaceName) ? static_cast<platform::gauge::TrafficInterface*>(this) : nullptr;
}

std::int32_t Traffic::variableId(const char* name) {
    if (named(name, "PLANE LATITUDE")) return kLatitude;
    if (named(name, "PLANE LONGITUDE")) return kLongitude;
    if (named(name, "PLANE ALTITUDE")) return kAltitude;
    if (named(name, "INDICATED ALTITUDE")) return kIndicatedAltitude;
    if (named(name, "VELOCITY WORLD Y")) return kVelocityY;
    if (named(name, "PLANE ALT ABOVE GROUND")) return kAboveGround;
    return 0;
}

std::int32_t Traffic::unitId(const char* name) {
    if (named(name, "DEGREES")) return kDegrees;
    if (named(name, "FEET")) return kFeet;
    if (named(name, "FEET PER MINUTE")) return kFeetPerMinute;
    return 0;
}

std::int32_t Traffic::objectsInRadius(double metres, std::int32_t capacity, std::uint32_t* ids) {
    // Written as a negated comparison so that a NaN radius is turned away too. The capacity check
    // makes sure there is room for the user's entry below.
    if (!host_ || !ids || capacity <= 0 || !(metres >= 0.0)) return 0;
    double lat = host_->tokens().getDouble(token::kLatitude) * kLatitudeUnit;
    double lon = host_->tokens().getDouble(token::kLongitude) * kLongitudeUnit;
    std::int32_t n = 0;
    if (!derivedFlag_) ids[n++] = kUserAircraftId;
    for (const auto& [id, t] : tracks_) {
        // Tracks are taken in the order they were added, not by distance. With the user listed
        // first, a capacity of 5 leaves room for four.
        if (n >= capacity) break;
        if (distanceM(lat, lon, t.latitudeDeg, t.longitudeDeg) <= metres) ids[n++] = id;
    }
    return n;
}

std::int32_t Traffic::value(std::uint32_t object, std::int32_t variable, std::int32_t unit, double* out, std::int32_t) {
    if (!out) return 0;
    if (object == kUserAircraftId) return userValue(variable, unit, out);
    for (const auto& [id, t] : tracks_) {
        if (id != object) continue;
        switch (variable) {
            case kLatitude: if (unit != kDegrees) return 0; *out = t.latitudeDeg; return 1;
            case kLongitude: if (unit != kDegrees) return 0; *out = t.longitudeDeg; return 1;
            case kAltitude:
            // A track has a single altitude, which answers both variables.
            case kIndicatedAltitude: if (unit != kFeet) return 0; *out = t.altitudeFt; return 1;
            case kVelocityY: if (unit != kFeetPerMinute) return 0; *out = t.verticalSpeedFpm; return 1;
            case kAboveGround: if (unit != kFeet) return 0; *out = t.altitudeFt - t.groundElevationFt; return 1;
            default: return 0;
        }
    }
    return 0;
}

// The user's aircraft as the host's own tokens give it.
std::int32_t Traffic::userValue(std::int32_t variable, std::int32_t unit, double* out) const {
    if (!host_) return 0;
    const TokenTable& t = host_->tokens();
    const bool degrees = unit == kDegrees, feet = unit == kFeet;
    switch (variable) {
        case kLatitude: if (!degrees) return 0; *out = t.getDouble(token::kLatitude) * kLatitudeUnit; return 1;
        case kLongitude: if (!degrees) return 0; *out = t.getDouble(token::kLongitude) * kLongitudeUnit; return 1;
        // This token is in metres, so 3048 reads as 10000 feet; the barometric one below is passed
        // on unscaled.
        case kAltitude: if (!feet) return 0; *out = t.getDouble(token::kAltitude) / kMetresPerFoot; return 1;
        case kIndicatedAltitude: if (!feet) return 0; *out = t.getDouble(token::kBaroAltitude); return 1;
        case kVelocityY:
            if (unit != kFeetPerMinute) return 0;
            *out = t.getDouble(token::kVerticalSpeed) * kFpmPerVerticalSpeedUnit;
            return 1;
        case kAboveGround: if (!feet) return 0; *out = t.getDouble(token::kHeightAboveGround) / kMetresPerFoot; return 1;
        default: return 0;
    }
}

}  // namespace host
