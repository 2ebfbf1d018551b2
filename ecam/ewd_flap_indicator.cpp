// The engine and warning display's flap and slat indicator, in the old style
// (triangles on two tracks, "S", "FLAP" and "F") or the new one (outlines
// below the engine gauges): each symbol placed along its track by the host's
// angle between the configured detent angles, the selected detent marked
// while the surfaces move, the detent marks and the handle text while
// anything is extended.
#include <algorithm>
#include <cmath>

#include "ecam/ewd_display.h"
#include "frame/base/sim_vars_getters.h"

namespace gfx = platform::gfx;

namespace {

constexpr double kMovingTolerance = 0.1;
constexpr int kTrackPoints = 6;
using Track = std::array<gfx::PointF, kTrackPoints>;

// Old style, design units: the wing root between the two tracks, which run
// down and outward from it.
constexpr Track kOldSlatTrack{{{735, 452}, {707, 463}, {681, 473}, {655, 483}, {640, 489}, {625, 495}}};
constexpr Track kOldFlapTrack{{{795, 452}, {827, 462}, {857, 472}, {887, 482}, {912, 490}, {935, 498}}};
constexpr std::array<gfx::PointF, 5> kOldWingRoot{{{735, 452}, {748, 440}, {785, 440}, {795, 452}, {735, 452}}};
// The old symbols, their blunt end on the track point and the tip outward:
// the slat's x toward the wing, the flap's x outward.
constexpr std::array<gfx::PointF, 3> kOldSlat{{{-35, 0}, {0, 0}, {-7, -19}}};
constexpr std::array<gfx::PointF, 3> kOldFlap{{{46, 0}, {0, 0}, {6, -19}}};
constexpr float kOldMarkSize = 10;
constexpr float kOldMarkDrop = 20;

// New style, relative to its origin.
constexpr gfx::PointF kNewOrigin{540, 595};
constexpr gfx::PointF kNewHandleText{140, 30};
constexpr Track kNewSlatTrack{{{-8, 4}, {-30, 12}, {-50, 19}, {-70, 26}, {-85, 31}, {-100, 36}}};
constexpr Track kNewFlapTrack{{{68, 4}, {92, 12}, {114, 19}, {136, 26}, {158, 33}, {176, 39}}};
constexpr std::array<gfx::PointF, 5> kNewWingRoot{{{-8, 4}, {4, -6}, {58, -6}, {68, 4}, {-8, 4}}};
constexpr std::array<gfx::PointF, 4> kNewSlat{{{-30, 2}, {-6, -7}, {0, 0}, {-22, 7}}};
constexpr std::array<gfx::PointF, 4> kNewFlap{{{40, 2}, {6, -7}, {0, 0}, {30, 7}}};
constexpr float kNewMarkSize = 5;
constexpr float kNewTargetDrop = 15;

constexpr std::array<const char16_t*, 6> kHandleTexts{u"0", u"1", u"1+F", u"2", u"3", u"FULL"};

gfx::PointF plus(gfx::PointF a, gfx::PointF b) { return {a.x + b.x, a.y + b.y}; }
gfx::PointF lerp(gfx::PointF a, gfx::PointF b, double f) {
    return {static_cast<float>(a.x + (b.x - a.x) * f), static_cast<float>(a.y + (b.y - a.y) * f)};
}

// Where each detent sits on its track: detents of one angle share a point,
// the next larger angle takes the next point.
std::array<int, kTrackPoints> detentPoints(const std::array<double, EwdDisplay::kListSize>& angles) {
    std::array<int, kTrackPoints> rank{};
    for (int k = 1; k < kTrackPoints; ++k) rank[k] = std::min(rank[k - 1] + (angles[k] > angles[k - 1] ? 1 : 0), kTrackPoints - 1);
    return rank;
}

struct Placed {
    gfx::PointF at;
    double direction;   // radians, outward along the track
};

// The symbol's place for the host angle, between the detents it lies between.
Placed place(const Track& track, const std::array<double, EwdDisplay::kListSize>& angles, double angle) {
    const auto rank = detentPoints(angles);
    const gfx::PointF first = track[rank[0]], last = track[rank[kTrackPoints - 1]];
    double direction = std::atan2(last.y - first.y, last.x - first.x);
    if (!(angle > angles[0])) return {first, direction};
    for (int k = 0; k + 1 < kTrackPoints; ++k) {
        const double a0 = angles[k], a1 = angles[k + 1];
        if (!(a1 > a0) || angle > a1) continue;
        const gfx::PointF p0 = track[rank[k]], p1 = track[rank[k + 1]];
        if (p1.x != p0.x || p1.y != p0.y) direction = std::atan2(p1.y - p0.y, p1.x - p0.x);
        return {lerp(p0, p1, (angle - a0) / (a1 - a0)), direction};
    }
    return {last, direction};
}

template <std::size_t N>
std::array<gfx::PointF, N + 1> turnedOutline(const std::array<gfx::PointF, N>& shape, gfx::PointF at, double radians) {
    std::array<gfx::PointF, N + 1> out{};
    const double c = std::cos(radians), s = std::sin(radians);
    for (std::size_t k = 0; k < N; ++k)
        out[k] = {static_cast<float>(at.x + shape[k].x * c - shape[k].y * s),
                  static_cast<float>(at.y + shape[k].x * s + shape[k].y * c)};
    out[N] = out[0];
    return out;
}

template <std::size_t N>
std::array<gfx::PointF, N> shifted(const std::array<gfx::PointF, N>& points, gfx::PointF by) {
    std::array<gfx::PointF, N> out{};
    for (std::size_t k = 0; k < N; ++k) out[k] = plus(points[k], by);
    return out;
}

Track shifted(const Track& track, gfx::PointF by) {
    Track out{};
    for (int k = 0; k < kTrackPoints; ++k) out[k] = plus(track[k], by);
    return out;
}

}  // namespace

void EwdDisplay::drawFlapIndicator() {
    if (efisStyle_ == 1) drawFlapsNewStyle();
    else drawFlapsOldStyle();
}

void EwdDisplay::drawFlapsOldStyle() { drawFlapFigure(false); }

void EwdDisplay::drawFlapsNewStyle() { drawFlapFigure(true); }

void EwdDisplay::drawFlapFigure(bool newStyle) {
    gfx::Graphics* g = graphics();
    gfx::Pen* outline = pen(kEicasPenForeground);
    gfx::Pen* position = pen(kEicasPenFlapPosition);
    gfx::Pen* handle = pen(kEicasPenFlapHandle);
    if (!g || !outline || !position || !handle) return;
    if (gfx::StringFormat* format = stringFormat()) {
        format->setAlignment(gfx::StringAlignment::center);
        format->setLineAlignment(gfx::StringAlignment::center);
    }
    const int index = std::clamp(thrust_.flapHandleIndex, 0, kTrackPoints - 1);
    const double flapAngle = SimVars::getFlapAngleDegrees(), slatAngle = SimVars::getSlatAngleDegrees();
    const bool flapsMoving = std::fabs(flapAngle - flaps_[index]) > kMovingTolerance;
    const bool slatsMoving = std::fabs(slatAngle - slats_[index]) > kMovingTolerance;
    const bool moving = flapsMoving || slatsMoving;
    const gfx::PointF origin = newStyle ? kNewOrigin : gfx::PointF{0, 0};
    const Track slatTrack = shifted(newStyle ? kNewSlatTrack : kOldSlatTrack, origin);
    const Track flapTrack = shifted(newStyle ? kNewFlapTrack : kOldFlapTrack, origin);
    const auto root = shifted(newStyle ? kNewWingRoot : kOldWingRoot, origin);
    g->drawLines(*outline, root);

    const Placed slat = place(slatTrack, slats_, slatAngle);
    const Placed flap = place(flapTrack, flaps_, flapAngle);
    // The slat's own x points back to the wing; the flap's outward.
    auto drawSymbols = [&](gfx::Pen& p, const Placed& s, const Placed& f) {
        if (newStyle) {
            g->drawLines(p, turnedOutline(kNewSlat, s.at, s.direction + M_PI));
            g->drawLines(p, turnedOutline(kNewFlap, f.at, f.direction));
        } else {
            g->drawLines(p, turnedOutline(kOldSlat, s.at, s.direction + M_PI));
            g->drawLines(p, turnedOutline(kOldFlap, f.at, f.direction));
        }
    };
    drawSymbols(*position, slat, flap);
    // Joined to the wing root.
    g->drawLine(*position, root.front(), slat.at);
    g->drawLine(*position, root[3], flap.at);

    const auto slatPoints = detentPoints(slats_), flapPoints = detentPoints(flaps_);
    auto targetMark = [&](const Track& track, const std::array<int, kTrackPoints>& points,
                          const Placed& symbol, bool slatSide) {
        const gfx::PointF at = track[points[index]];
        if (newStyle) {
            const float s = kNewMarkSize;
            g->drawRectangle(*handle, {at.x - s / 2, at.y + kNewTargetDrop - s / 2, s, s});
        } else if (slatSide) {
            g->drawLines(*handle, turnedOutline(kOldSlat, at, symbol.direction + M_PI));
        } else {
            g->drawLines(*handle, turnedOutline(kOldFlap, at, symbol.direction));
        }
    };
    if (slatsMoving) targetMark(slatTrack, slatPoints, slat, true);
    if (flapsMoving) targetMark(flapTrack, flapPoints, flap, false);

    if (!thrust_.flapsExtended) return;
    const int textBrush = moving ? kEicasPenFlapHandle : kEicasPenFlapPosition;
    auto marks = [&](const Track& track, const std::array<int, kTrackPoints>& points, gfx::Pen& p) {
        for (int k = points[0] + 1; k <= points[kTrackPoints - 1]; ++k) {
            const gfx::PointF at = track[k];
            if (newStyle) {
                const float s = kNewMarkSize;
                g->drawRectangle(p, {at.x - s / 2, at.y + kNewTargetDrop - s / 2, s, s});
            } else {
                const float s = kOldMarkSize;
                g->drawEllipse(p, {at.x - s / 2, at.y + kOldMarkDrop - s / 2, s, s});
            }
        }
    };
    marks(slatTrack, slatPoints, *position);
    marks(flapTrack, flapPoints, *position);
    if (newStyle) {
        drawCentredText(kHandleTexts[index], kEicasFontLabel, textBrush, {origin.x + kNewHandleText.x, origin.y + kNewHandleText.y});
        return;
    }
    drawCentredText(u"FLAP", kEicasFontLabel, moving ? kEicasPenFlapHandle : kEicasPenForeground, {765, 410});
    drawCentredText(u"S", kEicasFontLabel, kEicasPenForeground, {645, 410});
    drawCentredText(u"F", kEicasFontLabel, kEicasPenForeground, {935, 410});
    drawCentredText(kHandleTexts[index], kEicasFontLabel, textBrush, {766, 534});
}
