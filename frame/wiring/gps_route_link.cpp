// The navigation display reads the host GPS plan from the flight management's
// one table: this feed over it is installed when the module is loaded.
#include "display/gps_route_feed.h"
#include "fm/gps_flight_plan.h"
#include "fm/wide_field.h"

namespace {

class FlightManagementGpsRoute final : public GpsRouteFeed {
public:
    void refresh() override { gpsFlightPlan().refresh(); }
    int count() const override { return static_cast<int>(gpsFlightPlan().getCount()); }
    std::int32_t activeIndex() const override { return gpsFlightPlan().getActiveIndex(); }
    GpsRouteWaypoint waypoint(int i) const override {
        const FlightPlanLeg* leg = gpsFlightPlan().getLeg(i);
        if (!leg) return {};
        return {leg->Lat, leg->Lon, wideFieldView(leg->Name)};
    }
    void setEta(int i, int seconds) override {
        if (FlightPlanLeg* leg = gpsFlightPlan().getLeg(i)) leg->Eta = seconds;
    }
};

const bool installed = [] {
    static FlightManagementGpsRoute feed;
    installGpsRouteFeed(&feed);
    return true;
}();

}  // namespace
