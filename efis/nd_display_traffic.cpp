// The traffic around the aircraft on the navigation display: danger, near and
// other traffic by distance, each with its relative altitude in hundreds of
// feet and a climb or descent arrow; danger traffic above 900 ft radio height
// asks the warning engine for the traffic call. The TCAS panel's standby,
// threats-only and altitude window filter what shows.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/marker_shapes.h"
#include "display/nd_map_area.h"
#include "efis/nd_display.h"
#include "frame/base/display_text.h"
#include "frame/base/geodesy.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

namespace {

constexpr int kAlertRadioHeight = 900;   // ft
constexpr int kArrowVerticalSpeed = 100;   // ft/min
// Altitudes beyond this are no aircraft's; they only keep the arithmetic in range.
constexpr double kAltitudeLimit = 1.0e6;

NdDisplay::TrafficAlert trafficAlert = nullptr;
NdDisplay::TcasSettingsReader tcasSettingsReader = nullptr;

}  // namespace

NdDisplay::TrafficAlert NdDisplay::setTrafficAlert(TrafficAlert alert) {
    const TrafficAlert previous = trafficAlert;
    trafficAlert = alert;
    return previous;
}

NdDisplay::TcasSettingsReader NdDisplay::setTcasSettingsReader(TcasSettingsReader reader) {
    const TcasSettingsReader previous = tcasSettingsReader;
    tcasSettingsReader = reader;
    return previous;
}

void NdDisplay::followTcasPanel() {
    if (!tcasSettingsReader) return;
    const TcasSettings t = tcasSettingsReader();
    setTcasLowerLimit(t.lowerLimit);
    setTcasUpperLimit(t.upperLimit);
    setTcasMode(t.standby, t.threatsOnly);
}

void NdDisplay::drawTcasTraffic() {
    gfx::Graphics* g = graphics();
    if (!g || tcasStandby_) return;
    const NdLayout& l = layout_;
    const bool window = l.tcasLowerLimit != 0 || l.tcasUpperLimit != 0;
    TrafficList& list = traffic();
    list.update();
    if (mode_ == kNdPlan || !(range_ > 0)) return;
    const int own = SimVars::getBaroAltitudeFeetTruncated();
    const double lower = static_cast<double>(own) + l.tcasLowerLimit;
    const double upper = static_cast<double>(own) + l.tcasUpperLimit;
    const double* position = SimVars::getAircraftPosition();
    const GeoPoint ownPoint{position[0], position[1]};
    const double heading = SimVars::getTrueHeadingDegrees();
    const float s = l.tcasSymbolSize;
    const float pixelsPerNm = modeLayout().radius / range_;
    gfx::StringFormat* format = stringFormat();
    // In ARC the traffic is clipped to the compass above the aircraft: what lies
    // wholly inside that is drawn without the clip, what lies wholly outside not
    // at all, in the list's order all the same.
    // Without the drawing caches all of it goes through the clip.
    const gfx::Region* clip = mode_ == kNdArc && drawingCaches() ? arcClip() : nullptr;
    bool clipped = clip != nullptr;
    for (int i = list.getDerivedAltitudeFlag() ? 0 : 1; i < list.getCount(); ++i) {
        const TrafficRecord* t = list.getItem(i);
        if (!t || !std::isfinite(t->latitude) || !std::isfinite(t->longitude) || !std::isfinite(t->altitude) ||
            std::fabs(t->altitude) > kAltitudeLimit)
            continue;
        if (!(t->heightAboveGround > l.tcasMinimumHeight)) continue;
        if (window && !(lower < t->altitude && t->altitude < upper)) continue;
        float d = 0, b = 0;
        greatCircleDistanceBearing(ownPoint, {t->latitude, t->longitude}, &d, &b);
        const double bearing = std::fmod(geodesy::kTwoPi - b, geodesy::kTwoPi) * geodesy::kRadToDeg;
        const float relative = static_cast<float>(std::fmod(bearing - heading, 360.0));
        const gfx::PointF at = rotatePointAbout({0, -d * pixelsPerNm}, {0, 0}, relative);
        const bool danger = d < l.tcasDangerDistance, near = !danger && d < l.tcasNearDistance;
        if (danger && SimVars::getRadioAltitudeFeetRounded() > kAlertRadioHeight && trafficAlert) trafficAlert();
        if (!danger && !near && tcasThreatsOnly_) continue;
        const int slot = danger ? kNdPenTcasDanger : near ? kNdPenTcasNear : kNdPenTcasNormal;
        const int relativeFeet = static_cast<int>(std::trunc(t->altitude)) - own;
        char text[16];
        std::snprintf(text, sizeof text, "%+02d", relativeFeet / 100);
        const std::u16string altitude = toWideDisplayText(text);
        const gfx::PointF altitudeAt{at.x, relativeFeet <= 0 ? at.y + 2 * s : at.y - 2 * s};
        const long long climb = t->verticalSpeed;
        const bool arrowShown = climb > kArrowVerticalSpeed || climb < -kArrowVerticalSpeed;
        const std::u16string arrow(arrowShown ? 1 : 0, climb < 0 ? l.tcasDownArrow : l.tcasUpArrow);
        const gfx::PointF arrowAt{at.x + s, at.y};
        if (clip) {
            NdInkBox ink;
            const gfx::Pen* outline = danger || near ? nullptr : pen(slot);
            ink.add(at, s + (outline ? 1.5f * std::max(outline->width(), 1.0f) : 0.0f));
            ink.add(textBox(altitude, kNdFontTcas, altitudeAt, gfx::StringAlignment::center));
            if (arrowShown) ink.add(textBox(arrow, kNdFontTcasSymbol, arrowAt, gfx::StringAlignment::near));
            const NdMapArea::Place place = trafficArea_.placeOf(ink.box);
            if (place == NdMapArea::Place::outside) continue;
            const bool needsClip = place == NdMapArea::Place::edge;
            if (needsClip != clipped) {
                if (needsClip) g->setClip(*clip);
                else g->resetClip();
                clipped = needsClip;
            }
        }
        if (danger) {
            if (gfx::Brush* brushed = brush(slot)) g->fillRectangle(*brushed, {at.x - s, at.y - s, 2 * s, 2 * s});
        } else if (near) {
            if (gfx::Brush* brushed = brush(slot)) g->fillEllipse(*brushed, {at.x - s, at.y - s, 2 * s, 2 * s});
        } else if (gfx::Pen* p = pen(slot)) {
            drawDiamond(*g, *p, at, s);
        }
        setRenderingHints(true);
        if (format) format->setAlignment(gfx::StringAlignment::center);
        drawText(altitude, kNdFontTcas, slot, altitudeAt);
        if (arrowShown) {
            if (format) format->setAlignment(gfx::StringAlignment::near);
            drawText(arrow, kNdFontTcasSymbol, slot, arrowAt);
        }
    }
    if (clip && !clipped) g->setClip(*clip);
    if (format) format->setAlignment(gfx::StringAlignment::center);
}
