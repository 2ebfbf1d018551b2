/*
 * Builds the text of the host's plan file, a "[flightplan]" section of key=value lines ending in
 * CR LF. The first and last legs serve as departure and destination and fill the header keys; then
 * come the waypoints, numbered from 0: departure, the listed legs between, destination. planName
 * and planPosition bring names and coordinates into the file's form. Saving the text is left to
 * the caller.
 */
#include "mcdu/host_plan_file.h"

#include <cmath>
#include <cstdlib>

#include "fm/flight_plan.h"
#include "fm/wide_field.h"
#include "frame/base/display_text.h"
#include "platform/crt/c_locale.h"

namespace {

constexpr int kNoCruiseAltitude = -99999;

std::string planPosition(double degrees, char positive, char negative) {
    // Rounded to hundredths of a minute before the split, so that a carry reaches the degrees:
    // 47.99999 becomes 48* 00.00' and not 47* 60.00'.
    double minutes = std::round(std::fabs(degrees) * 6000.0) / 100.0;
    const int whole = static_cast<int>(minutes / 60.0);
    minutes -= whole * 60.0;
    // The letter carries the sign, so -33.5 as a latitude gives S33* 30.00'. Exactly 0 takes the
    // negative letter.
    return platform::crt::format("%c%d* %05.2f'", degrees > 0.0 ? positive : negative, whole, std::fabs(minutes));
}

// A leg name as the file holds it: narrow, '_' shown as a blank, no control character.
std::string planName(const FlightPlanLeg& leg) {
    std::string name = toNarrowDisplayText(wideFieldView(leg.Name));
    for (char& c : name) {
        // A line break inside a name would end the key's line early. The cast keeps bytes from
        // 0x80 up from counting as negative and being blanked.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return name;
}

bool listed(const FlightPlanLeg& leg) {
    return leg.Type != kLegVirtual && leg.Type != kLegPseudo && leg.Type != kLegDiscontinuity && leg.Type != kLegEnd;
}

}  // namespace

std::string formatPlanLatitude(double degrees) { return planPosition(degrees, 'N', 'S'); }
std::string formatPlanLongitude(double degrees) { return planPosition(degrees, 'E', 'W'); }

std::string hostPlanFileText(FlightPlan& plan) {
    const FlightPlanLeg* first = plan.getLeg(0);
    const FlightPlanLeg* last = plan.getLastLeg();
    // A plan without these legs gives an empty text.
    if (!first || !last) return {};
    const std::string dep = planName(*first), dest = planName(*last);
    const std::string depLat = formatPlanLatitude(first->Lat), depLon = formatPlanLongitude(first->Lon);
    const std::string destLat = formatPlanLatitude(last->Lat), destLon = formatPlanLongitude(last->Lon);
    const int cruise = plan.getCruiseAltitude() > 0 ? plan.getCruiseAltitude() : kNoCruiseAltitude;
    using platform::crt::format;
    std::string text = "[flightplan]\r\n";
    auto put = [&text](const std::string& key, const std::string& value) { text += key + "=" + value + "\r\n"; };
    put("AppVersion", "9.1.40901");
    put("title", format("%s to %s", dep.c_str(), dest.c_str()));
    put("description", format("%s, %s", dep.c_str(), dest.c_str()));
    put("type", "IFR");
    put("routetype", "3");
    put("cruising_altitude", format("%d", cruise));
    // Altitudes have a sign and are padded with zeros to ten characters: 364 becomes +000364.00.
    put("departure_id", format("%s, %s, %s, %+010.2f", dep.c_str(), depLat.c_str(), depLon.c_str(), first->Alt));
    put("departure_position", "7");
    put("destination_id", format("%s, %s, %s, %+010.2f", dest.c_str(), destLat.c_str(), destLon.c_str(), last->Alt));
    put("departure_name", dep);
    put("destination_name", dest);
    put("waypoint.0", format(", %s, , %s, A, %s, %s, %+010.2f", dep.c_str(), dep.c_str(), depLat.c_str(),
                             depLon.c_str(), first->Alt));
    // Counted apart from the leg index, so that skipped legs leave no gap in the waypoint keys.
    int number = 1;
    // Leaves out the first leg, written above, and the last two indexes; with five legs it visits
    // 1 and 2. The destination follows after the loop.
    for (int i = 1; i <= plan.getLegCount() - 3; ++i) {
        const FlightPlanLeg& leg = *plan.getLeg(i);
        if (!listed(leg)) continue;
        put(format("waypoint.%d", number++),
            format(", , , %s, %c, %s, %s, +000000.00", planName(leg).c_str(), leg.Type == kLegVor ? 'V' : 'I',
                   formatPlanLatitude(leg.Lat).c_str(), formatPlanLongitude(leg.Lon).c_str()));
    }
    // The number is now the first free one, which is 1 when no leg between was listed.
    put(format("waypoint.%d", number), format(", %s, , %s, A, %s, %s, %+010.2f", dest.c_str(), dest.c_str(),
                                              destLat.c_str(), destLon.c_str(), last->Alt));
    return text;
}
