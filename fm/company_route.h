#pragma once
// Company routes: named, stored sequences of waypoints from a departure to an
// arrival airport, kept one per file "<name>.rte" (section "ROUTE") in the
// FMGC folder, made from a flight plan and made into one. The MCDU pages own
// the route objects and choose the names.
#include <string>
#include <string_view>

#include "fm/flight_plan_leg.h"

class FlightPlan;

struct CompanyRoute {
    static constexpr int kMaxLegs = 500;

    CompanyRoute();
    // Leg i, null outside the route's 500 records.
    FlightPlanLeg* getLeg(int i);
    const FlightPlanLeg* getLeg(int i) const;
    // Leg i := a new identity and the plan leg's database ID, position, altitude, name, kind and airway.
    void setLeg(int i, const FlightPlanLeg& planLeg);
    // No legs, and every record emptied (no ID, no texts, zero position).
    void clear();

    int LegCount = 0;
    FlightPlanLeg Legs[kMaxLegs];
};

// The route file's module path, or empty when the name is not a plain file
// name (frame/base/plain_file_name.h, or a character a file name cannot hold)
// or the path would not fit.
std::string companyRoutePath(std::string_view name);

// 1 when written; 0 (nothing written) for an empty route, a refused name or a failed write.
int saveCompanyRoute(const CompanyRoute& route, std::string_view name);
// A new route's file, made only when no file holds the name, also against
// another simulator storing the same name at the same moment; it appears
// whole or not at all. Failed for an empty route, a refused name or a failed write.
enum class RouteCreation { Created, NameTaken, Failed };
RouteCreation createCompanyRoute(const CompanyRoute& route, std::string_view name);
// 1 when the route was loaded. A failed load of an existing file leaves the
// route empty; the AIRAC cycle is compared only with the check flag set.
int loadCompanyRoute(CompanyRoute* route, std::string_view name, int check);
// The airport's database ID, -1 when it is not found.
int lookupAirportId(std::string_view icao);

// The route of the plan's legs from the departure to the arrival: the
// departure, the last SID waypoint, the en-route waypoints, the first STAR
// waypoint and the arrival.
void routeFromFlightPlan(CompanyRoute* route, const FlightPlan& plan);
// The plan of the route: departure, discontinuity, the waypoints,
// discontinuity, arrival, end (a route of 2 has one discontinuity). A route
// of fewer than 2 legs leaves the plan cleared.
void buildFlightPlanFromRoute(FlightPlan* plan, const CompanyRoute& route);
