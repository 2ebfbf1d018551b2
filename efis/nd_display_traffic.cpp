// The traffic around the aircraft on the navigation display: danger, near and
// other traffic by distance, each with its relative altitude in hundreds of
// feet and a climb or descent arrow; danger traffic above 900 ft radio height
// asks the warning engine for the traffic call. The TCAS panel's standby,
// threats-only and altitude window filter what shows.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/marker_shapes.h"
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
        int slot = kNdPenTcasNormal;
        if (d < l.tcasDangerDistance) {
            slot = kNdPenTcasDanger;
            if (gfx::Brush* brushed = brush(slot)) g->fillRectangle(*brushed, {at.x - s, at.y - s, 2 * s, 2 * s});
            if (SimVars::getRadioAltitudeFeetRounded() > kAlertRadioHeight && trafficAlert) trafficAlert();
        } else if (d < l.tcasNearDistance) {
            slot = kNdPenTcasNear;
            if (gfx::Brush* brushed = brush(slot)) g->fillEllipse(*brushed, {at.x - s, at.y - s, 2 * s, 2 * s});
        } else if (tcasThreatsOnly_) {
            continue;
        } else if (gfx::Pen* p = pen(slot)) {
            drawDiamond(*g, *p, at, s);
        }
        setRenderingHints(true);
        if (format) format->setAlignment(gfx::StringAlignment::center);
        const int relativeFeet = static_cast<int>(std::trunc(t->altitude)) - own;
        char text[16];
        std::snprintf(text, sizeof text, "%+02d", relativeFeet / 100);
        drawText(toWideDisplayText(text), kNdFontTcas, slot, {at.x, relativeFeet <= 0 ? at.y + 2 * s : at.y - 2 * s});
        const long long climb = t->verticalSpeed;
        if (climb > kArrowVerticalSpeed || climb < -kArrowVerticalSpeed) {
            if (format) format->setAlignment(gfx::StringAlignment::near);
            const std::u16string arrow(1, climb < 0 ? l.tcasDownArrow : l.tcasUpArrow);
            drawText(arrow, kNdFontTcasSymbol, slot, {at.x + s, at.y});
        }
    }
    if (format) format->setAlignment(gfx::StringAlignment::center);
}
