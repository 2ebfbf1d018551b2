/*
 * Resolves a position into metres along and across a runway. The constructor fixes the landing
 * threshold as the origin, and both queries take distance and bearing from it and split them about
 * the runway's heading.
 */
#include "host/runway_frame.h"

#include <cmath>

#include "host/great_circle.h"
#include "host/position_units.h"

namespace host {

RunwayFrame::RunwayFrame(const std::string& airport, const std::string& runway, const flight::RunwayThreshold& t)
    : set_(true), name_(airport + " " + runway), headingDeg_(t.headingTrueDeg), elevationFt_(t.elevationFt) {
    // Landings count from the threshold in use, which a displacement moves down the runway.
    destination(t.latitudeDeg, t.longitudeDeg, t.headingTrueDeg, t.displacedM / kMetresPerNm, &latitudeDeg_, &longitudeDeg_);
}

double RunwayFrame::alongM(double lat, double lon) const {
    double d = distanceM(latitudeDeg_, longitudeDeg_, lat, lon);
    return d * std::cos((bearingDeg(latitudeDeg_, longitudeDeg_, lat, lon) - headingDeg_) * kRadiansPerDegree);
}

double RunwayFrame::crossM(double lat, double lon) const {
    double d = distanceM(latitudeDeg_, longitudeDeg_, lat, lon);
    // With heading 90, a point 100 m away on bearing 120 gives 50, and one on bearing 60 gives
    // -50.
    return d * std::sin((bearingDeg(latitudeDeg_, longitudeDeg_, lat, lon) - headingDeg_) * kRadiansPerDegree);
}

}  // namespace host
