#pragma once
// Positions against a runway, as a touchdown or a centre-line check reads
// them: metres past the landing threshold (a displaced threshold counted),
// metres right of the centre line, and feet above the threshold.
#include <string>

#include "host/flight/world_data.h"

namespace host {

class RunwayFrame {
public:
    RunwayFrame() = default;
    RunwayFrame(const std::string& airport, const std::string& runway, const flight::RunwayThreshold& threshold);

    bool set() const { return set_; }
    const std::string& name() const { return name_; }
    double thresholdLatitudeDeg() const { return latitudeDeg_; }
    double thresholdLongitudeDeg() const { return longitudeDeg_; }
    double headingDeg() const { return headingDeg_; }
    double elevationFt() const { return elevationFt_; }

    double alongM(double latitudeDeg, double longitudeDeg) const;
    double crossM(double latitudeDeg, double longitudeDeg) const;
    double heightFt(double altitudeFt) const { return altitudeFt - elevationFt_; }

private:
    bool set_ = false;
    std::string name_;
    double latitudeDeg_ = 0.0, longitudeDeg_ = 0.0;
    double headingDeg_ = 0.0;
    double elevationFt_ = 0.0;
};

}  // namespace host
