/*
 * Gives the ground height at a position by blending the base elevation toward that of a nearby
 * runway. elevationM works from a short list of strips around the last scan point and has rescan
 * rebuild it once the position is more than 5 km away. The strips are copies, but the world itself
 * is read again at each rescan and must stay alive.
 */
#include "host/flight/terrain.h"

#include <algorithm>
#include <cmath>

#include "host/flight/airframe.h"
#include "host/flight/flight_model.h"

namespace host::flight {

namespace {
// North and east metres from a reference point; flat within the few tens of
// kilometres a runway's ground reaches.
void offsetM(double fromLat, double fromLon, double lat, double lon, double* north, double* east) {
    constexpr double r = FlightModel::kEarthRadius;
    *north = (lat - fromLat) * kDegree * r;
    // Takes the short way across the date line: from 179.9 to -179.9 is 0.2 degrees, not -359.8.
    double dLon = std::remainder(lon - fromLon, 360.0);
    *east = dLon * kDegree * r * std::cos(fromLat * kDegree);
}
}  // namespace

void Terrain::setWorld(const WorldData* world) {
    world_ = world;
    nearby_.clear();
    scanned_ = false;
}

void Terrain::rescan(double lat, double lon) {
    nearby_.clear();
    // Set even when no runway is found, so an empty list is not rebuilt on every call.
    scanned_ = true;
    scanLatitudeDeg_ = lat;
    scanLongitudeDeg_ = lon;
    if (!world_) return;
    for (const Airport& a : world_->airports()) {
        for (const Runway& r : a.runways) {
            const RunwayEnd& p = r.ends[0];
            const RunwayEnd& q = r.ends[1];
            double n = 0, e = 0;
            offsetM(lat, lon, p.latitudeDeg, p.longitudeDeg, &n, &e);
            // Only the first end is tested. After 5 km of movement 25 km of margin remain, well
            // beyond the 5 km of approach and fade plus a runway's length.
            if (std::hypot(n, e) > kSearchRadiusM) continue;
            double qn = 0, qe = 0;
            offsetM(p.latitudeDeg, p.longitudeDeg, q.latitudeDeg, q.longitudeDeg, &qn, &qe);
            double length = std::hypot(qn, qe);
            // The length is a divisor later, and coinciding ends give no direction.
            if (length < 1.0) continue;
            nearby_.push_back({p.latitudeDeg, p.longitudeDeg, std::atan2(qe, qn), length, p.elevationFt * kFoot,
                               q.elevationFt * kFoot});
        }
    }
}

double Terrain::elevationM(double lat, double lon, double baseM) {
    if (!world_) return baseM;
    double n = 0, e = 0;
    if (scanned_) offsetM(scanLatitudeDeg_, scanLongitudeDeg_, lat, lon, &n, &e);
    if (!scanned_ || std::hypot(n, e) > kRescanDistanceM) rescan(lat, lon);
    // The runway the aircraft is most inside; of parallel ones, the nearest centre line.
    double bestWeight = 0.0, bestElevation = baseM, bestAcross = 0.0;
    for (const Strip& s : nearby_) {
        offsetM(s.latitudeDeg, s.longitudeDeg, lat, lon, &n, &e);
        // Turns north and east into runway axes, with across positive to the right of the heading.
        double along = n * std::cos(s.headingRad) + e * std::sin(s.headingRad);
        double across = -n * std::sin(s.headingRad) + e * std::cos(s.headingRad);
        // At 4000 m before the first end, beyond is 1000 and the weight 0.5; base 100 and runway
        // 160 then give 130.
        double beyond = std::max({-kApproachM - along, along - s.lengthM - kApproachM, 0.0});
        double aside = std::max(std::fabs(across) - kHalfWidthM, 0.0);
        double weight = std::clamp(1.0 - beyond / kFadeM, 0.0, 1.0) * std::clamp(1.0 - aside / kFadeM, 0.0, 1.0);
        if (weight <= 0.0 || weight < bestWeight || (weight == bestWeight && std::fabs(across) >= bestAcross)) continue;
        // Clamping keeps the approaches level with the nearer end.
        double f = std::clamp(along / s.lengthM, 0.0, 1.0);
        bestWeight = weight;
        bestAcross = std::fabs(across);
        bestElevation = s.firstM + (s.secondM - s.firstM) * f;
    }
    return baseM + bestWeight * (bestElevation - baseM);
}

}  // namespace host::flight
