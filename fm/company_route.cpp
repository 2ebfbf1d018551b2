/*
 * Carries a company route between three forms: the list of legs in memory, a text file ending in
 * .rte and a flight plan. Saving and creating build the same keys through one shared writer; the
 * first writes over a route of the same name, the second refuses a name already taken. Loading
 * empties the route once the file is open, and a refusal after that leaves it empty, so callers
 * need to look at the result. Turning a plan into a route thins out its procedures; the way back
 * hands the stored waypoints to the plan builder.
 */
#include "fm/company_route.h"

#include <cstring>
#include <limits>

#include "fm/flight_plan.h"
#include "fm/nav_database.h"
#include "fm/plan_from_waypoints.h"
#include "fm/state_file.h"
#include "fm/stored_waypoint_limits.h"
#include "fm/wide_field.h"
#include "frame/base/message_window.h"
#include "frame/base/plain_file_name.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/undefined_key.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"
#include "platform/win/files.h"
#include "platform/win/profile_text.h"

namespace {

constexpr const char* kSection = "ROUTE";

// The number is zero-based, so index 3 gives Waypoint003-Latitude for the fourth leg. Saving and
// loading both build their waypoint keys here; another format would leave stored routes
// unreadable.
std::string legKey(int i, const char* field) { return platform::crt::format("Waypoint%03d-%s", i, field); }

NavDatabase* database() { return sharedData().getPointer<NavDatabase>(kSlotNavDatabase); }

std::string databaseCycleText() {
    const NavDatabase* db = database();
    return db ? narrowStateText(db->getCycleName()) : std::string("NONE");
}

// Zeroes the whole leg but keeps its Uid, and marks the ID as absent. The raw fill holds as long
// as the leg stays a plain structure.
void emptyLeg(FlightPlanLeg* leg) {
    const int uid = leg->Uid;
    std::memset(static_cast<void*>(leg), 0, sizeof *leg);
    leg->Uid = uid;
    leg->ID = kNoDatabaseId;
}

// A null first line refuses without a message. The route is cleared so that a half-read one does
// not stay, and the 0 lets the load return this result directly.
int failLoad(CompanyRoute* route, const char* line1, const char* line2) {
    if (line1) showMessageWindow(line1, line2);
    route->clear();
    return 0;
}

}  // namespace

CompanyRoute::CompanyRoute() {
    for (FlightPlanLeg& leg : Legs) initFlightPlanLeg(&leg);
}

FlightPlanLeg* CompanyRoute::getLeg(int i) { return i >= 0 && i < kMaxLegs ? &Legs[i] : nullptr; }
const FlightPlanLeg* CompanyRoute::getLeg(int i) const { return i >= 0 && i < kMaxLegs ? &Legs[i] : nullptr; }

// Copies the fields a route keeps and leaves the others, such as Usage, as they were. The Uid is
// drawn afresh and wraps at 500, so sequence 503 gives 3. An index outside the array is ignored.
void CompanyRoute::setLeg(int i, const FlightPlanLeg& planLeg) {
    FlightPlanLeg* leg = getLeg(i);
    if (!leg) return;
    leg->Uid = nextLegSequence() % 500;
    leg->ID = planLeg.ID;
    leg->Lat = planLeg.Lat;
    leg->Lon = planLeg.Lon;
    leg->Alt = planLeg.Alt;
    std::memcpy(leg->Name, planLeg.Name, sizeof leg->Name);
    leg->Name[std::size(leg->Name) - 1] = 0;
    leg->Type = planLeg.Type;
    std::memcpy(leg->Airway, planLeg.Airway, sizeof leg->Airway);
    leg->Airway[std::size(leg->Airway) - 1] = 0;
}

void CompanyRoute::clear() {
    LegCount = 0;
    for (FlightPlanLeg& leg : Legs) emptyLeg(&leg);
}

// An empty result means the name was refused; saving, creating and loading test for it before they
// touch a file.
std::string companyRoutePath(std::string_view name) {
    if (!isPlainFileName(name)) return {};
    return stateFilePathInFolder(SettingsStore::getFmgcFolder(), name, ".rte");
}

namespace {

// The route's keys in their file order, to whatever takes them: put(key, text)
// and drop(key) for a key an earlier route of the name may hold.
template <typename Put, typename Drop>
void writeRouteKeys(const CompanyRoute& route, int count, Put put, Drop drop) {
    // The last leg is read at count - 1, so count must be at least 1; both callers return before
    // this when it is not.
    put("DepAirport", narrowStateText(wideFieldView(route.Legs[0].Name)));
    put("ArrAirport", narrowStateText(wideFieldView(route.Legs[count - 1].Name)));
    put("AIRAC-Cycle", databaseCycleText());
    for (int i = 0; i < count; ++i) {
        const FlightPlanLeg& leg = route.Legs[i];
        put(legKey(i, "Name").c_str(), narrowStateText(wideFieldView(leg.Name)));
        // An empty airway drops the key, so the airway of an earlier route of this name does not come back.
        if (leg.Airway[0] != 0) {
            put(legKey(i, "Airway").c_str(), narrowStateText(wideFieldView(leg.Airway)));
        } else {
            drop(legKey(i, "Airway").c_str());
        }
        put(legKey(i, "Latitude").c_str(), platform::crt::format("%f", leg.Lat));
        put(legKey(i, "Longitude").c_str(), platform::crt::format("%f", leg.Lon));
        put(legKey(i, "Altitude").c_str(), platform::crt::format("%f", leg.Alt));
    }
    put("NumberOfWaypoints", platform::crt::format("%d", count));
}

int storedLegCount(const CompanyRoute& route) {
    return route.LegCount < CompanyRoute::kMaxLegs ? route.LegCount : CompanyRoute::kMaxLegs;
}

}  // namespace

// If a route of 12 waypoints is saved again with 8, the keys of waypoints 8 to 11 are not dropped;
// the new count of 8 keeps the load from reading them.
int saveCompanyRoute(const CompanyRoute& route, std::string_view name) {
    const int count = storedLegCount(route);
    if (count <= 0) return 0;
    const std::string path = companyRoutePath(name);
    if (path.empty()) return 0;
    StateFileWriter file(path.c_str());
    writeRouteKeys(
        route, count, [&](const char* key, std::string_view text) { file.putText(kSection, key, text); },
        [&](const char* key) { file.erase(kSection, key); });
    return file.commit() ? 1 : 0;
}

// The whole text is built in memory before the file is created, so a failed key leaves no file
// behind. Creation is exclusive: an existing route is reported as NameTaken and not overwritten.
RouteCreation createCompanyRoute(const CompanyRoute& route, std::string_view name) {
    const int count = storedLegCount(route);
    if (count <= 0) return RouteCreation::Failed;
    const std::string path = companyRoutePath(name);
    if (path.empty()) return RouteCreation::Failed;
    platform::win::ProfileText text;
    bool written = true;
    writeRouteKeys(
        route, count,
        [&](const char* key, std::string_view value) {
            std::string line(value);
            for (char& c : line) {
                // A line break inside a value would begin a new line of the file and could pass
                // for another key.
                if (c == '\r' || c == '\n') c = ' ';
            }
            // write stands first so that it still runs after an earlier failure, and one failure
            // stays recorded.
            written = text.write(kSection, key, line.c_str()) && written;
        },
        [](const char*) {});
    if (!written) return RouteCreation::Failed;
    platform::win::createFolders(SettingsStore::getFmgcFolder());
    switch (platform::win::createFileExclusively(path.c_str(), text.text())) {
    case platform::win::CreateResult::Created: return RouteCreation::Created;
    case platform::win::CreateResult::Taken: return RouteCreation::NameTaken;
    case platform::win::CreateResult::Failed: break;
    }
    return RouteCreation::Failed;
}

int loadCompanyRoute(CompanyRoute* route, std::string_view name, int check) {
    if (!route) return 0;
    const std::string path = companyRoutePath(name);
    if (path.empty()) return 0;
    const std::optional<StateFileReader> file = StateFileReader::open(path.c_str());
    if (!file) return 0;
    // Clearing waits until the file is open, so a bad name or a missing file leaves the previous
    // route in place.
    route->clear();

    const std::string cycle = file->text(kSection, "AIRAC-Cycle", kUndefinedKeyText);
    platform::crt::traceMessage("[RESTORE] Route AIRAC cycle: %s", cycle.c_str());
    const std::string current = databaseCycleText();
    if (check && cycle != current) {
        const std::string line1 = platform::crt::format("This route can not be loaded because it was created with AIRAC %s",
                                                        cycle.c_str());
        const std::string line2 = platform::crt::format("(the FMGC is currently loaded with AIRAC %s)", current.c_str());
        return failLoad(route, line1.c_str(), line2.c_str());
    }

    const int count = file->integer(kSection, "NumberOfWaypoints", 0);
    if (count == 0) return failLoad(route, nullptr, nullptr);
    // The count comes from the file and indexes Legs, so it is bounded before the loop.
    if (count < 0 || count > CompanyRoute::kMaxLegs) {
        platform::crt::traceMessage("[RESTORE] Route of %d waypoints refused", count);
        return failLoad(route, nullptr, nullptr);
    }
    route->LegCount = count;
    for (int i = 0; i < count; ++i) {
        FlightPlanLeg& leg = route->Legs[i];
        copyNarrowToWideField(leg.Name, file->text(kSection, legKey(i, "Name").c_str(), ""));
        copyNarrowToWideField(leg.Airway, file->text(kSection, legKey(i, "Airway").c_str(), ""));
        // A key that is there but holds no number ("nan", "12abc") is no
        // place: it refuses the route below instead of leaving the point at 0°.
        const auto coordinate = [&](const char* field, double absent) {
            const std::string key = legKey(i, field);
            if (!file->has(kSection, key.c_str())) return absent;
            return file->real(kSection, key.c_str(), std::numeric_limits<double>::quiet_NaN());
        };
        leg.Lat = coordinate("Latitude", leg.Lat);
        leg.Lon = coordinate("Longitude", leg.Lon);
        leg.Alt = coordinate("Altitude", 0.0);
        // A route file can be exchanged or edited: a point without a name or
        // off the globe refuses the route rather than entering the plan.
        if (leg.Name[0] == 0 || !isWaypointPosition(leg.Lat, leg.Lon) || !isWaypointAltitude(leg.Alt)) {
            platform::crt::traceMessage("[RESTORE] Route waypoint %d refused (lat %g, lon %g, alt %g)", i, leg.Lat,
                                        leg.Lon, leg.Alt);
            return failLoad(route, nullptr, nullptr);
        }
    }

    // The two ends get a database ID by their ident; the legs between keep kNoDatabaseId. With one
    // waypoint both lookups write the same leg and the arrival's stands.
    route->Legs[0].ID = lookupAirportId(file->text(kSection, "DepAirport", ""));
    if (route->Legs[0].ID == kNoDatabaseId) {
        return failLoad(route, "The departure index could not be found", "Route not loaded.");
    }
    route->Legs[count - 1].ID = lookupAirportId(file->text(kSection, "ArrAirport", ""));
    if (route->Legs[count - 1].ID == kNoDatabaseId) {
        return failLoad(route, "The arrival index could not be found", "Route not loaded.");
    }
    return 1;
}

// An empty ident, a missing database and an unknown airport all give kNoDatabaseId, so a route
// cannot be loaded without a database.
int lookupAirportId(std::string_view icao) {
    NavDatabase* db = database();
    if (icao.empty() || !db || db->isMissing()) return kNoDatabaseId;
    const std::string text(icao);
    platform::crt::traceMessage("SELECT * FROM Airports WHERE ICAO='%s'", text.c_str());
    const platform::db::Recordset airport = db->queryAirportsByIcao(text);
    platform::crt::traceMessage("Done");
    return airport.isEof() ? kNoDatabaseId : airport.field("ID").asInt();
}

// The state runs from waiting for the departure (0) through the SID (1) and the route up to a STAR
// waypoint (2) to the arrival (3). A plan of DEP, SID1, SID2, WPT, STAR1, STAR2, ARR becomes DEP,
// SID2, WPT, STAR1, ARR. A negative DepartureIndex matches no leg and gives an empty route.
void routeFromFlightPlan(CompanyRoute* route, const FlightPlan& plan) {
    if (!route) return;
    route->clear();
    const int last = plan.ArrivalIndex < plan.LegCount ? plan.ArrivalIndex : plan.LegCount - 1;
    int state = 0;
    bool sidSeen = false;
    auto append = [route](const FlightPlanLeg& leg) {
        // Legs past kMaxLegs are dropped without notice.
        if (route->LegCount < CompanyRoute::kMaxLegs) route->setLeg(route->LegCount++, leg);
    };
    for (int i = plan.DepartureIndex < 0 ? 0 : plan.DepartureIndex; i <= last; ++i) {
        const FlightPlanLeg& leg = plan.Legs[i];
        if (FlightPlan::isComputedLeg(&leg) || leg.Type == kLegPseudo || leg.Type == kLegDiscontinuity) continue;
        switch (state) {
            case 0:
                if (i == plan.DepartureIndex) {
                    append(leg);
                    state = 1;
                }
                break;
            case 1:
                if (leg.Usage == kUsageSid) {
                    // Only the last SID waypoint stays: each one takes the slot after the departure.
                    route->setLeg(route->LegCount, leg);
                    sidSeen = true;
                } else {
                    // The SID waypoint was written without being counted; counting it now keeps
                    // the next leg from overwriting it.
                    if (sidSeen && route->LegCount < CompanyRoute::kMaxLegs) ++route->LegCount;
                    append(leg);
                    state = 2;
                }
                break;
            case 2:
                append(leg);
                if (leg.Usage == kUsageStar) state = 3;
                break;
            default:
                if (i == plan.ArrivalIndex) append(leg);
                break;
        }
    }
}

void buildFlightPlanFromRoute(FlightPlan* plan, const CompanyRoute& route) {
    const int count = route.LegCount < CompanyRoute::kMaxLegs ? route.LegCount : CompanyRoute::kMaxLegs;
    buildPlanFromWaypoints(
        plan, count,
        [&route](int i) {
            // Between the two airports a loaded leg has no ID, so the builder receives
            // kNoDatabaseId with the name and position.
            const FlightPlanLeg& leg = route.Legs[i];
            return PlanWaypoint{wideFieldView(leg.Name), leg.ID, leg.Lat, leg.Lon, leg.Alt, wideFieldView(leg.Airway)};
        },
        true);
}
