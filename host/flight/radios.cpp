/*
 * Works out what the navigation receivers show at the aircraft's position and writes it to the
 * token table on each step. The two NAV receivers and the ADF decode their frequency, then get a
 * station through search, which keeps its result in a slot of tuned_ between steps; the markers
 * are checked afresh each time. Those slots hold pointers into the world's navaid list, so after
 * that list is reloaded setWorld must run before the next step.
 */
#include "host/flight/radios.h"

#include <algorithm>
#include <cmath>

#include "host/flight/airframe.h"
#include "host/flight/angles.h"
#include "host/flight/radio_tuning.h"
#include "host/position_units.h"
#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host::flight {

namespace {
constexpr double kLocalizerCode = 0x80;
constexpr double kFeetPerNm = 6076.12;

int digit(std::int32_t v, int nibble) { return (v >> (4 * nibble)) & 0xF; }
}  // namespace

// The receivers read the words the radio panel tunes.
int Radios::navFrequency(std::int32_t bcd) { return navTens(bcd); }

// The thousands digit sits in the third nibble of the extended word: low 0x350 with extended 0x100
// gives 1350 kHz. Digits above 9 give 0, which search treats as no station.
int Radios::adfFrequency(std::int32_t low, std::int32_t extended) {
    if (digit(low, 2) > 9 || digit(low, 1) > 9 || digit(low, 0) > 9 || digit(extended, 2) > 9) return 0;
    return 1000 * digit(extended, 2) + 100 * digit(low, 2) + 10 * digit(low, 1) + digit(low, 0);
}

void Radios::step(const FlightState& s, TokenTable& t) {
    if (!world_) return;
    // The braces hold token numbers in the order of Receiver's fields. Only the first receiver
    // drives the HSI tokens, so the course token of the second is not read.
    navReceiver(s, t, 0, 24, Receiver{49, 47, 46, 31, 550, 45}, true);
    navReceiver(s, t, 1, 27, Receiver{58, 56, 55, 35, 59, 54}, false);
    adf(s, t);
    markers(s, t);
}

Radios::Tuned& Radios::search(int slot, int frequency, const std::vector<NavaidType>& types, const FlightState& s) {
    Tuned& tuned = tuned_[slot];
    // The age advances only while the frequency is unchanged: 35 calls reuse the slot and the 36th
    // searches again. A failed search is cached the same way. The initial frequency of -1 matches
    // no decoded value, so a fresh slot searches at once.
    if (tuned.frequency == frequency && ++tuned.age < kSearchEverySteps) return tuned;
    // Must be taken before the slot is reset. On a periodic search the old station is passed on so
    // that it can be kept; after retuning there is none to favour.
    const Navaid* present = tuned.frequency == frequency ? tuned.station : nullptr;
    tuned = Tuned{};
    tuned.frequency = frequency;
    tuned.station = frequency > 0 ? world_->tuned(frequency, types, s.latitudeDeg, s.longitudeDeg, present) : nullptr;
    if (tuned.station) {
        // A stand-alone DME is its own distance source; other stations need a companion with the
        // same frequency and ident.
        tuned.dme = tuned.station->type == NavaidType::DmeAlone ? tuned.station : world_->companion(*tuned.station, {NavaidType::Dme});
        tuned.glideslope = world_->companion(*tuned.station, {NavaidType::Glideslope});
    }
    return tuned;
}

void Radios::navReceiver(const FlightState& s, TokenTable& t, int slot, int frequencyToken, const Receiver& r, bool drivesHsi) {
    int frequency = navFrequency(t.getInt32(frequencyToken));
    const Tuned& tuned =
        search(slot, frequency, {NavaidType::Vor, NavaidType::Localizer, NavaidType::LocalizerOnly, NavaidType::DmeAlone}, s);
    const Navaid* station = tuned.station;
    double altitudeFt = s.altitudeM / kFoot;
    double heading = s.headingTrue / kDegree;
    if (!station) {
        t.setDouble(r.signal, 0.0);
        t.setText(r.ident, "");
        t.setDouble(r.codes, 0.0);
        // Minus one marks no distance, since 0 would read as being at the station.
        t.setDouble(r.dme, -1.0);
        t.setDouble(r.bearing, 0.0);
        if (drivesHsi) {
            // Without this the deviations and flags of the last station would stay on the HSI.
            for (int id : {token::kCourseDeviation, token::kGlideslopeDeviation, token::kCourseValid, token::kGlideslopeValid, token::kToFromFlag}) t.setDouble(id, 0.0);
        }
        return;
    }
    bool localizer = station->type == NavaidType::Localizer || station->type == NavaidType::LocalizerOnly;
    double toStation = bearingDeg(s.latitudeDeg, s.longitudeDeg, station->latitudeDeg, station->longitudeDeg);
    double distance = distanceNm(s.latitudeDeg, s.longitudeDeg, station->latitudeDeg, station->longitudeDeg);
    t.setDouble(r.signal, 1.0);
    t.setText(r.ident, station->ident);
    t.setDouble(r.codes, localizer ? kLocalizerCode : 0.0);
    t.setDouble(r.bearing, wrap360(toStation - heading));

    const Navaid* dme = tuned.dme;
    if (dme) {
        // Slant range, not ground distance: 3 NM away and 4 NM above the DME reads 5.
        double d = distanceNm(s.latitudeDeg, s.longitudeDeg, dme->latitudeDeg, dme->longitudeDeg);
        double up = (altitudeFt - dme->elevationFt) / kFeetPerNm;
        t.setDouble(r.dme, std::sqrt(d * d + up * up));
    } else {
        t.setDouble(r.dme, -1.0);
    }
    if (!drivesHsi) return;

    if (localizer) {
        // The beam centre lies along the localizer course toward the antenna.
        double course = station->parameter;
        // Positive when the beam lies to the right. On a course of 250 with the antenna bearing
        // 251, off is 1 and the deviation 1 / 2.5 = 0.4.
        double off = wrap180(toStation - course);
        // Past the antenna the bearing turns by about 180 degrees, so the sector test also drops
        // the signal there.
        bool inSector = std::fabs(off) < kLocalizerSectorDeg && distance <= kLocalizerRangeNm;
        t.setDouble(token::kCourseValid, inSector ? 1.0 : 0.0);
        t.setDouble(token::kCourseDeviation, inSector ? std::clamp(off / kLocalizerFullScaleDeg, -1.0, 1.0) : 0.0);
        t.setDouble(token::kToFromFlag, inSector ? 1.0 : 0.0);
        const Navaid* gs = tuned.glideslope;
        bool gsValid = false;
        double gsDeviation = 0.0;
        if (gs && inSector) {
            double angle = std::floor(gs->parameter / 1000.0) / 100.0;   // 300249.568: 3.00 deg, course 249.568
            double d = distanceNm(s.latitudeDeg, s.longitudeDeg, gs->latitudeDeg, gs->longitudeDeg) * kFeetPerNm;
            // Gear height comes off the altitude, so the angle is measured from that far below the
            // aircraft.
            double above = altitudeFt - Airframe::kGearHeight / kFoot - gs->elevationFt;
            double elevation = std::atan2(above, std::max(d, 1.0)) / kDegree;
            // A record without a glide angle is treated as no glideslope. With a valid one, 3.4
            // degrees against a 3.0 degree path gives 0.4 / 0.8 = 0.5.
            gsValid = d <= kGlideslopeRangeNm * kFeetPerNm && angle > 0.0;
            // Above the path reads positive: the path is below.
            gsDeviation = gsValid ? std::clamp((elevation - angle) / kGlideslopeFullScaleDeg, -1.0, 1.0) : 0.0;
        }
        t.setDouble(token::kGlideslopeValid, gsValid ? 1.0 : 0.0);
        t.setDouble(token::kGlideslopeDeviation, gsDeviation);
        return;
    }
    if (station->type == NavaidType::DmeAlone) {
        for (int id : {token::kCourseDeviation, token::kGlideslopeDeviation, token::kCourseValid, token::kGlideslopeValid, token::kToFromFlag}) t.setDouble(id, 0.0);
        return;
    }
    // A VOR: the radial the aircraft is on against the selected course.
    double variation = station->parameter;
    double course = t.getDouble(r.course) + variation;   // magnetic course to true at the station
    double off = wrap180(toStation - course);
    bool to = std::fabs(off) <= 90.0;
    // Beyond the station the error is taken from the reciprocal and its sign turned, so the needle
    // still points to the course line. With a true course of 090 and the station bearing 275, off
    // is -175, error is 5 and the deviation -0.5: the line is to the left.
    double error = to ? off : wrap180(off - 180.0);
    t.setDouble(token::kCourseValid, 1.0);
    t.setDouble(token::kCourseDeviation, std::clamp((to ? error : -error) / kVorFullScaleDeg, -1.0, 1.0));
    t.setDouble(token::kToFromFlag, to ? 1.0 : 2.0);
    // A VOR has no glideslope, and values from a localizer tuned earlier must not linger.
    t.setDouble(token::kGlideslopeValid, 0.0);
    t.setDouble(token::kGlideslopeDeviation, 0.0);
}

void Radios::adf(const FlightState& s, TokenTable& t) {
    int khz = adfFrequency(t.getInt32(token::kAdfFrequency), t.getInt32(token::kAdfExtended));
    const Navaid* ndb = search(2, khz, {NavaidType::Ndb}, s).station;
    t.setDouble(token::kAdfSignal, ndb ? 1.0 : 0.0);
    t.setText(token::kAdfIdent, ndb ? ndb->ident : "");
    double toStation = ndb ? bearingDeg(s.latitudeDeg, s.longitudeDeg, ndb->latitudeDeg, ndb->longitudeDeg) : 0.0;
    t.setDouble(token::kAdfNeedle, ndb ? wrap360(toStation - s.headingTrue / kDegree) : 0.0);
}

void Radios::markers(const FlightState& s, TokenTable& t) {
    // A beacon is heard inside a cone above it that widens with height.
    double height = std::max(0.0, s.altitudeM - s.groundElevationM);
    // The radius is 0.7 of the height: 1000 m gives 700 m, about 0.38 NM. Below roughly 265 m the
    // floor of 0.1 NM applies.
    double radiusNm = std::max(0.1, height * 0.7 / kMetresPerNm);
    int marker = 0;
    for (std::size_t i : world_->markerIndices()) {
        const Navaid& n = world_->navaids()[i];
        int kind = n.type == NavaidType::OuterMarker ? 1 : n.type == NavaidType::MiddleMarker ? 2 : n.type == NavaidType::InnerMarker ? 3 : 0;
        // A cheap test before the distance: 0.1 degree of latitude is 6 NM, which the radius
        // reaches only near 15.9 km of height.
        if (kind == 0 || std::fabs(n.latitudeDeg - s.latitudeDeg) > 0.1) continue;
        // Where cones overlap the higher number wins, so the inner marker beats the middle and
        // outer ones.
        if (distanceNm(s.latitudeDeg, s.longitudeDeg, n.latitudeDeg, n.longitudeDeg) <= radiusNm) marker = std::max(marker, kind);
    }
    t.setDouble(token::kMarkerBeacon, marker);
}

}  // namespace host::flight
