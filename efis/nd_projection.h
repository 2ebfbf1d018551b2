#pragma once
// Where positions fall on the navigation display in one frame: the great-circle
// distance and bearing from the centre, turned by the heading (north up in
// PLAN) and scaled to layout units. The centre's and the turn's trigonometry
// is done once when it is set; each position then costs its own.
#include "frame/base/geodesy.h"
#include "platform/gfx/geometry.h"

class NdProjection {
public:
    // turnRadians: the angle the picture is turned by, clockwise (the true
    // heading; the magnetic variation in PLAN). A scale that is not above 0
    // puts every position at the centre.
    void set(const GeoPoint& centre, double turnRadians, float pixelsPerNm);
    platform::gfx::PointF at(const GeoPoint& position) const;
    const GeoPoint& centre() const { return centre_; }

private:
    GeoPoint centre_{};
    double latRad_ = 0, lonRad_ = 0, sinLat_ = 0, cosLat_ = 1;
    double sinTurn_ = 0, cosTurn_ = 1;
    float pixelsPerNm_ = 0;
};
