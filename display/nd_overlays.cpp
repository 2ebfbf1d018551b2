// The navigation display's overlays: traffic with its altitude band, colours,
// altitude texts and arrows; the host GPS route and waypoints; the level-off
// altitude arc; the wind; the information values and the user messages.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "display/aligned_text.h"
#include "display/display_sim_readings.h"
#include "display/gps_route_feed.h"
#include "display/marker_shapes.h"
#include "display/nd_display_base.h"
#include "frame/base/display_text.h"
#include "frame/base/geodesy.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/time_text.h"

namespace gfx = platform::gfx;

namespace {

constexpr double kGpsRefreshInterval = 1.0;   // seconds of simulation time
constexpr double kMetresPerNmEta = 1852.0233354940274;
// How far a waypoint label reaches from its anchor at most (layout units).
constexpr float kLabelReach = 200.0f;

using number_conversion::truncToInt;

// A null text becomes an empty one, so readings can be passed on unchecked.
std::u16string wide(const char* text) { return toWideDisplayText(text ? text : ""); }

std::u16string number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return wide(text);
}

std::u16string integer(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return wide(text);
}

// Degrees clockwise from north of the direction a counter-clockwise bearing gives.
double clockwiseDegrees(float bearing) {
    // A counter-clockwise quarter turn gives 270. The fmod brings a bearing of 0, which would give
    // a full turn, back to 0.
    return std::fmod(geodesy::kTwoPi - bearing, geodesy::kTwoPi) * geodesy::kRadToDeg;
}

}  // namespace

// Places traffic about the compass centre, heading up, with the own aircraft at the origin.
// Filters by height and altitude band come before the distance work, and the distance then picks
// the one slot that colours marker, altitude text and arrow.
void NdDisplayBase::drawTcasTraffic() {
    gfx::Graphics* g = graphics();
    const NdLayout& l = layout_;
    if (!g || !l.tcasDisplay) return;
    // Two zero limits mean no band at all, not a band of no height.
    const bool band = l.tcasLowerLimit != 0 || l.tcasUpperLimit != 0;
    // Updated before the mode and range are checked, so the traffic list stays current while the
    // plan mode shows none of it.
    traffic_->update();
    if (mode_ == kNdPlan || range_ <= 0) return;
    const int own = SimVars::getBaroAltitudeFeetTruncated();
    // The limits are relative to the own altitude: at 10000 with -2700 and 2700, traffic strictly
    // between 7300 and 12700 passes.
    const double lower = own + l.tcasLowerLimit, upper = own + l.tcasUpperLimit;
    const double* position = SimVars::getAircraftPosition();
    const GeoPoint ownPoint{position[0], position[1]};
    const double trueHeading = SimVars::getTrueHeadingDegrees();
    const float s = l.tcasSymbolSize;
    gfx::StringFormat* format = stringFormat();
    // The first object of the list is not drawn.
    for (int k = 1; k < traffic_->getCount(); ++k) {
        const TrafficRecord* t = traffic_->getItem(k);
        if (t->heightAboveGround <= l.tcasMinimumHeight) continue;
        if (band && !(lower < t->altitude && t->altitude < upper)) continue;
        float d = 0, b = 0;
        greatCircleDistanceBearing(ownPoint, {t->latitude, t->longitude}, &d, &b);
        // The result may be negative, which turns to the same place: 10 - 350 = -340 is a rotation
        // by 20.
        const float angle = static_cast<float>(std::fmod(clockwiseDegrees(b) - trueHeading, 360.0));
        // The danger distance is tested first because it lies within the near one. With the
        // defaults 4 and 9, a distance of 3 is danger, 6 is near and 9 is already normal.
        const int slot = d < l.tcasDangerDistance ? kNdPenTcasDanger
                         : d < l.tcasNearDistance ? kNdPenTcasNear
                                                  : kNdPenTcasNormal;
        // The point starts straight above the centre, as y grows downwards, and is then turned to
        // the relative bearing.
        const gfx::PointF at = rotatePointAbout({0, -d * pixelsPerNm_}, {0, 0}, angle);
        drawMarker(l.tcasShape, pen(slot), at, s);
        setRenderingHints(true);
        bool withText = false;
        if (l.tcasAltitudeDifference && format) {
            format->setAlignment(gfx::StringAlignment::near);
            // Integer division drops the remainder towards zero: 950 above shows 9, and 50 below
            // shows 0.
            const int hundreds = (static_cast<int>(t->altitude) - own) / 100;
            drawText(integer("%d", hundreds), kNdFontTcas, slot, {at.x + s, at.y});
            withText = true;
        }
        // A vertical speed of 100 or less either way counts as level and gets no arrow.
        if (l.tcasArrow && std::abs(t->verticalSpeed) > 100 && format) {
            format->setAlignment(gfx::StringAlignment::far);
            const std::u16string arrow(1, t->verticalSpeed > 0 ? l.tcasUpArrow : l.tcasDownArrow);
            drawText(arrow, kNdFontTcasSymbol, slot, {at.x - (withText ? s : 2 * s), at.y});
        }
    }
    // The loop leaves the format aligned near or far, so it is set back to centred for the text
    // drawn after it.
    if (format) format->setAlignment(gfx::StringAlignment::center);
}

// Stores one waypoint's place about the compass centre in legPositions_, where drawGpsRoute and
// drawGpsWaypoints read it. The origin is the point shown at the centre. When a guard returns
// early, the entry keeps its earlier value.
void NdDisplayBase::projectLeg(double originLat, double originLon, int leg, bool northUp) {
    GpsRouteFeed* feed = gpsRouteFeed();
    // The leg is checked against the capped count, not just the feed's, because legPositions_ is
    // filled up to kMaxGpsWaypoints.
    if (!feed || range_ <= 0 || leg < 0 || leg >= std::min(feed->count(), kMaxGpsWaypoints)) return;
    const GpsRouteWaypoint w = feed->waypoint(leg);
    float d = 0, b = 0;
    greatCircleDistanceBearing({originLat, originLon}, {w.latitude, w.longitude}, &d, &b);
    // The bearing is counter-clockwise in radians; this makes it clockwise from north, as the
    // rotation needs.
    double a = std::fmod(geodesy::kTwoPi - b, geodesy::kTwoPi);
    if (!northUp) {
        // Heading up: a waypoint due east, at 90 degrees, seen on a heading of 60 lies 30 degrees
        // right of the top.
        a = std::fmod(a - SimVars::getTrueHeadingRadians(), geodesy::kTwoPi);
    }
    (*legPositions_)[leg] =
        rotatePointAbout({0, -d * pixelsPerNm_}, {0, 0}, static_cast<float>(a * geodesy::kRadToDeg));
}

// Runs in a fixed order: refresh the feed, bring the centre leg into range, project the legs, then
// draw. The drawing methods use the stored positions, so projecting has to come first.
void NdDisplayBase::drawFlightPlan(bool planMode) {
    GpsRouteFeed* feed = gpsRouteFeed();
    if (!feed) return;
    // The host plan is read again at most once a second; its waypoints move only when the host sequences.
    const double now = displaySimulationTime();
    // A clock that has gone back, as after a reset of the simulation time, also forces a refresh;
    // otherwise the plan would stay stale until the old time was reached again.
    if (now < lastGpsRefresh_ || now - lastGpsRefresh_ >= kGpsRefreshInterval) {
        feed->refresh();
        lastGpsRefresh_ = now;
    }
    const int count = std::min(feed->count(), kMaxGpsWaypoints);
    int centre = 0;
    if (SharedData* block = sharedBlock()) {
        // With 5 waypoints a stored 7 becomes 4. The inner max keeps the upper bound at 0 for an
        // empty plan, since clamp needs bounds in order. The result is written back so that the
        // shared slot holds the leg in use.
        centre = std::clamp(block->getInt(kSlotPlanCentreLeg), 0, std::max(count - 1, 0));
        block->setInt(kSlotPlanCentreLeg, centre);
    }
    // Checked after the slot is updated, so the centre leg stays in range even while the plan is
    // hidden.
    if (!layout_.flightPlanVisible) return;
    if (count == 0) {
        if (gfx::StringFormat* f = stringFormat()) f->setAlignment(gfx::StringAlignment::center);
        // For example, a message at (500,700) with the mode's centre at (500,1000) is drawn at
        // (0,-300).
        const NdModeLayout& m = modeLayout();
        // The position is a layout point; the compass draws about its centre.
        drawText(layout_.noPlanMessage, kNdFontPlan, kNdPenNoPlanMessage,
                 {layout_.noPlanPosition.x - m.centre.x, layout_.noPlanPosition.y - m.centre.y});
        drawGpsWaypoints();
        return;
    }
    // The plan mode is north up about the chosen leg, which itself lands on the origin; the other
    // modes are heading up about the aircraft.
    if (planMode) {
        const GpsRouteWaypoint c = feed->waypoint(centre);
        for (int i = 0; i < count; ++i) projectLeg(c.latitude, c.longitude, i, true);
    } else {
        const double* own = SimVars::getAircraftPosition();
        for (int i = 0; i < count; ++i) projectLeg(own[0], own[1], i, false);
    }
    drawGpsRoute();
    drawGpsWaypoints();
}

void NdDisplayBase::drawGpsRoute() {
    gfx::Graphics* g = graphics();
    GpsRouteFeed* feed = gpsRouteFeed();
    gfx::Pen* p = pen(SimVars::isGpsDrivingNav1() ? kNdPenActiveRoute : kNdPenInactiveRoute);
    if (!g || !feed || !p) return;
    const int count = std::min(feed->count(), kMaxGpsWaypoints);
    // A line needs two points. The capped count also keeps the span within the stored positions.
    if (count > 1) g->drawLines(*p, std::span<const gfx::PointF>(legPositions_->data(), count));
}

void NdDisplayBase::drawGpsWaypoints() {
    gfx::StringFormat* format = stringFormat();
    const LayoutPoint offset = layout_.waypointLabelOffset;
    // The label grows away from its marker: an offset to the right starts the text at the anchor,
    // and one to the left ends it there.
    if (format)
        format->setAlignment(offset.x > 0   ? gfx::StringAlignment::near
                             : offset.x == 0 ? gfx::StringAlignment::center
                                             : gfx::StringAlignment::far);
    GpsRouteFeed* feed = gpsRouteFeed();
    if (!feed) return;
    const int count = std::min(feed->count(), kMaxGpsWaypoints);
    const int active = feed->activeIndex();
    // A waypoint whose marker and label cannot reach into the compass circle, or onto
    // the screen, is left out: both clip it whole.
    const NdModeLayout& m = modeLayout();
    // Adding both offsets instead of taking their diagonal overestimates the reach, so nothing
    // visible is dropped. Size 30 and offsets 20 and 10 give 260, and a radius of 300 then keeps
    // waypoints up to 560 from the centre.
    const float reach = layout_.waypointSize + std::fabs(offset.x) + std::fabs(offset.y) + kLabelReach;
    const float circle = m.radius + reach;
    for (int i = 0; i < count; ++i) {
        const int slot = i == active ? kNdPenNextWaypoint : kNdPenWaypoint;
        const gfx::PointF at = (*legPositions_)[i];
        // Positions are relative to the compass centre, so the mode's centre is added before
        // comparing with the screen.
        const float x = at.x + m.centre.x, y = at.y + m.centre.y;
        if (at.x * at.x + at.y * at.y > circle * circle || x < -reach || y < -reach || x > sizeX() + reach ||
            y > sizeY() + reach)
            continue;
        drawMarker(layout_.waypointShape, pen(slot), at, layout_.waypointSize);
        drawText(std::u16string(feed->waypoint(i).name), kNdFontPlan, slot, {at.x + offset.x, at.y + offset.y});
    }
    if (format) format->setAlignment(gfx::StringAlignment::center);
}

// Draws an arc where the present flight path reaches the autopilot altitude. It belongs to the ARC
// mode alone.
void NdDisplayBase::computeAltitudeArc() {
    gfx::Graphics* g = graphics();
    if (!g || mode_ != kNdArc) return;
    // An arc angle of 60 gives 90 - 30 = 60; starting at -60 and sweeping -60 centres the arc on
    // -90.
    if (resized()) altitudeArcHalf_ = 90.0f - layout_.altitudeArcAngle * 0.5f;
    const double c = std::cos(SimVars::getFlightPathAngleRadians());
    const double delta = SimVars::getAutopilotAltitude() - SimVars::getBaroAltitudeFeetTruncated();
    // A level path has cosine 1 and would divide by zero below; the negated test also turns away a
    // NaN. Within 100 feet of the target no arc is drawn.
    if (!(c < 1.0) || std::fabs(delta) <= 100) return;
    // Feet become metres, the cosine over the sine turns height into ground distance, and metres
    // become nautical miles, then pixels. For 1000 feet at 3 degrees: 304.8 m times 19.08 is about
    // 5816 m, or 3.14 NM.
    const double r = std::fabs(delta) * 0.30480370641307 * c / std::sqrt(1.0 - c * c) * 0.00053995 * pixelsPerNm_;
    // A nearly level path gives a huge radius, which is left out before it is narrowed to float.
    if (!std::isfinite(r) || r > 1.0e6) return;
    const float rf = static_cast<float>(r);
    if (gfx::Pen* p = pen(kNdPenAltitudeArc))
        g->drawArc(*p, {-rf, -rf, 2 * rf, 2 * rf}, -altitudeArcHalf_, -layout_.altitudeArcAngle);
}

void NdDisplayBase::drawWind() {
    gfx::Graphics* g = graphics();
    const NdLayout& l = layout_;
    const int speed = SimVars::getWindSpeedKnots();
    // Calm wind hides both the arrow and the text.
    if (!g || speed <= 0) return;
    const double direction = SimVars::getWindDirectionMagnetic();
    const float r = l.windRadius;
    if (r > 0)
        if (gfx::Pen* p = pen(kNdPenWind)) {
            // The container confines the translation, rotation and smoothing to the arrow; it must
            // be ended before the text is drawn.
            const gfx::GraphicsContainer c = g->beginContainer();
            g->translate(l.windCentre.x, l.windCentre.y);
            // The tip is at (0, r), the lower end, so the arrow shows where the wind blows to.
            // Wind from 270 on a heading of 270 turns by 0 and points down: a headwind.
            g->rotate(static_cast<float>(direction - SimVars::getMagneticHeadingDegrees()));
            if (antiAliasing()) g->setSmoothing(gfx::Smoothing::antiAlias);
            g->drawLine(*p, {0, -r}, {0, r});
            g->drawLine(*p, {0, r}, {0.25f * r, 0.3f * r});
            g->drawLine(*p, {0, r}, {-0.25f * r, 0.3f * r});
            g->endContainer(c);
        }
    char text[64];
    // The suffixes are narrowed because the line is formatted as char text and widened again when
    // drawn.
    const std::string dir(l.windDirSuffix.begin(), l.windDirSuffix.end());
    const std::string spd(l.windSpeedSuffix.begin(), l.windSpeedSuffix.end());
    // With empty suffixes, 7.6 degrees at 12 knots reads 008/12.
    std::snprintf(text, sizeof text, "%03d%s/%d%s", static_cast<int>(std::lround(direction)) % 1000, dir.c_str(),
                  speed, spd.c_str());
    if (gfx::StringFormat* f = stringFormat()) f->setAlignment(gfx::StringAlignment::center);
    drawText(wide(text), kNdFontWind, kNdPenWindFont, {l.windPosition.x, l.windPosition.y});
}

// Fills in values and visibility but paints nothing; renderInfoTexts paints what is stored here,
// so this has to run first for current readings.
void NdDisplayBase::drawInfoTexts() {
    NdLayout& l = layout_;
    if (resized())
        for (NdInfoItem& item : l.info) item.framed = 1;
    auto set = [&l](int item, std::u16string value) { l.info[item].value = std::move(value); };
    auto radio = [&l](int item, bool data) {
        NdInfoItem& i = l.info[item];
        // With data, an item shows unless it is set to NEVER; without data, only ALWAYS (2) keeps
        // it, showing dashes or a frequency.
        i.visible = data ? i.display != 0 : i.display == 2;
    };
    set(kNdInfoGs, integer("%d", truncToInt(SimVars::getGroundSpeedKnots())));
    set(kNdInfoTas, integer("%d", truncToInt(SimVars::getTrueAirspeedKnots())));
    set(kNdInfoTat, integer("%d", SimVars::getTotalAirTemperatureRounded()));
    set(kNdInfoSat, integer("%d", SimVars::getStaticAirTemperatureRounded()));
    set(kNdInfoClock, wide(SimVars::getZuluTimeText()));

    for (int receiver = 1; receiver <= 2; ++receiver) {
        // The identifier, bearing and distance items follow one another, so base + 1 and base + 2
        // reach the other two.
        const int base = receiver == 1 ? kNdInfoVor1Id : kNdInfoVor2Id;
        const char* ident = SimVars::getNavIdent(receiver);
        // A station without an identifier shows its active frequency instead.
        const bool named = ident && ident[0];
        set(base, named ? wide(ident)
                        : wide(receiver == 1 ? SimVars::getNav1ActiveFrequencyText()
                                             : SimVars::getNav2ActiveFrequencyText()));
        radio(base, named);
        const bool signal = SimVars::getNavSignal(receiver) != 0;
        const double bearing = receiver == 1 ? SimVars::getVor1BearingDegrees() : SimVars::getVor2BearingDegrees();
        set(base + 1, signal ? integer("%d", truncToInt(bearing)) : u"---");
        radio(base + 1, signal);
        // A negative distance stands for no DME reading; 0 is a valid one.
        const double dme = SimVars::getDmeDistance(receiver);
        set(base + 2, dme >= 0 ? number("%.1f", dme) : u"---.-");
        radio(base + 2, dme >= 0);
    }
    for (int adf = 1; adf <= 2; ++adf) {
        const int base = adf == 1 ? kNdInfoAdfId : kNdInfoAdf2Id;
        const bool signal = (adf == 1 ? SimVars::getAdf1SignalStrength() : SimVars::getAdf2SignalStrength()) > 0;
        std::string frequency = adf == 1 ? SimVars::getAdf1FrequencyText() : SimVars::getAdf2FrequencyText();
        // One leading zero is dropped, so 0350.0 reads 350.0.
        if (!frequency.empty() && frequency[0] == '0') frequency.erase(0, 1);
        set(base, signal ? wide(adf == 1 ? SimVars::getAdf1Ident() : SimVars::getAdf2Ident()) : wide(frequency.c_str()));
        radio(base, signal);
        const double bearing = adf == 1 ? SimVars::getAdf1BearingDegrees() : SimVars::getAdf2BearingDegrees();
        set(base + 1, signal ? integer("%d", truncToInt(bearing)) : u"---");
        radio(base + 1, signal);
    }

    GpsRouteFeed* feed = gpsRouteFeed();
    const char* next = SimVars::getGpsNextWaypointIdent();
    // Both a loaded plan and a named next waypoint are needed; otherwise the four waypoint items
    // fall back to dashes.
    const bool waypoint = feed && feed->count() > 0 && next && next[0];
    if (waypoint) {
        const double distance = SimVars::getGpsNextWaypointDistanceNm();
        set(kNdInfoWaypointId, wide(next));
        set(kNdInfoWaypointBearing, integer("%d", SimVars::getGpsNextWaypointBearing()));
        set(kNdInfoWaypointDistance, number("%.1f", distance));
        const double groundSpeed = SimVars::getGroundSpeedMetresPerSecond();
        int t = 0;
        // At 1 m/s or slower the time would be meaningless or infinite, so t stays 0, which marks
        // no estimate.
        if (groundSpeed > 1.0) {
            const double seconds = distance * kMetresPerNmEta / groundSpeed;
            // The cap keeps the cast within int and leaves room to add the time of day. For 10 NM
            // at 100 m/s, 18520 / 100 gives 185 seconds.
            t = std::isfinite(seconds) ? static_cast<int>(std::min(seconds, 1.0e8)) : 0;
        }
        // Seconds since midnight Zulu: at 12:30, 45000 + 185 = 45185.
        const int eta = t == 0 ? 0 : (SimVars::getZuluHour() * 60 + SimVars::getZuluMinute()) * 60 + t;
        // The host's active index is written to only when it names a waypoint of the table.
        const int active = feed->activeIndex();
        if (active >= 0 && active < feed->count()) feed->setEta(active, eta);
        set(kNdInfoWaypointEta, t == 0 ? std::u16string(u"--:--") : wide(formatElapsedTimeText(eta).c_str()));
    } else {
        set(kNdInfoWaypointId, u"----");
        set(kNdInfoWaypointBearing, u"---");
        set(kNdInfoWaypointDistance, u"---.-");
        set(kNdInfoWaypointEta, u"--:--");
    }
    for (int i = kNdInfoWaypointId; i <= kNdInfoWaypointEta; ++i) radio(i, waypoint);
    set(kNdInfoCourse, integer("%03d", SimVars::getVorCourse(1)));
    set(kNdInfoApHeading, integer("%03d", truncToInt(SimVars::getAutopilotHeading())));
}

// An unframed item shows its bare value, without prefix and suffix. Its index also picks the font
// and pen, so the last item, 20, uses font 34 and pen 67.
void NdDisplayBase::renderInfoTexts() {
    for (int i = 0; i < kNdInfoItems; ++i) {
        const NdInfoItem& item = layout_.info[i];
        if (!item.visible) continue;
        const std::u16string text = item.framed ? item.prefix + item.value + item.suffix : item.value;
        drawTextAnchored(text, kNdFontInfoFirst + i, kNdPenInfoFirst + i, item.position, item.alignment);
    }
}

// Message n has its own font and pen, counted from the first message slot, so messages can differ
// in style.
void NdDisplayBase::drawUserMessages() {
    for (int n = 0; n < kNdUserMessages; ++n) {
        const NdUserMessage& m = layout_.messages[n];
        if (!m.shown) continue;
        drawTextAnchored(m.label, kNdFontUserMessageFirst + n, kNdPenUserMessageFirst + n, m.position, m.alignment);
    }
}
