#pragma once
// The ground under the stand-in aircraft. Near a runway it lies at the
// elevation of the runway's ends (sloping between them along the runway and
// level over its approaches), so an aircraft on the glide slope meets it in
// the touchdown zone; elsewhere it is the base elevation the scenario placed.
#include <cstddef>
#include <vector>

#include "host/flight/world_data.h"

namespace host::flight {

class Terrain {
public:
    // Along the runway and its approaches the ground is the runway's; it
    // blends into the base elevation over the fade beyond.
    static constexpr double kApproachM = 3000.0;     // before each end
    static constexpr double kHalfWidthM = 600.0;     // either side of the centre line
    static constexpr double kFadeM = 2000.0;
    static constexpr double kSearchRadiusM = 30000.0;
    static constexpr double kRescanDistanceM = 5000.0;

    // The world whose runways shape the ground; null for flat ground everywhere.
    void setWorld(const WorldData* world);
    // Ground elevation in metres at a place, given the base elevation there.
    double elevationM(double latitudeDeg, double longitudeDeg, double baseM);

private:
    struct Strip {
        double latitudeDeg, longitudeDeg;   // first end
        double headingRad, lengthM;         // toward the other end
        double firstM, secondM;             // elevations of the ends
    };
    void rescan(double latitudeDeg, double longitudeDeg);

    const WorldData* world_ = nullptr;
    std::vector<Strip> nearby_;
    bool scanned_ = false;
    double scanLatitudeDeg_ = 0.0, scanLongitudeDeg_ = 0.0;
};

}  // namespace host::flight
