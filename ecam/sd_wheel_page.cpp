// The WHEEL page: the three gear legs with their down-lock triangles and
// hinged doors, the nose and main wheels with tyre pressures, brake
// temperatures and release marks, the spoiler row and the autobrake level.
// Gear and brake boxes come from the configuration; everything in a box is
// drawn relative to it. Also the flight phase these pages read.
#include <algorithm>
#include <cmath>

#include "ecam/ecam_links.h"
#include "ecam/sd_display_variant.h"
#include "ecam/sd_page_text.h"
#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "platform/gfx/matrix.h"

namespace gfx = platform::gfx;
using A = gfx::StringAlignment;

namespace {

// The gear positions the host gives: 0 up and locked, 16383 down and locked.
constexpr double kGearUp = 0, kGearDown = 16383;
constexpr double kDownLockShown = 5000, kDownLocked = 12383, kDoorsOpenBelow = 4000;
constexpr double kDoorDegreesPerUnit = 0.03375, kDoorOpenDegrees = 135;
enum GearLeg : int { kNoseLeg = 0, kLeftLeg = 1, kRightLeg = 2 };

// The text spacing of the brake boxes, fixed on the first draw for the module load.
struct WheelSpacing {
    bool fixed = false;
    float r = 0, s = 0;
};
WheelSpacing spacing;
const bool registered = registerModuleLoadReset([] { spacing = WheelSpacing{}; });

double doorAngle(double g) {
    if (g < kDoorsOpenBelow) return std::min(g * kDoorDegreesPerUnit, kDoorOpenDegrees);
    if (g > kDownLocked) return std::min((kGearDown - g) * kDoorDegreesPerUnit, kDoorOpenDegrees);
    return kDoorOpenDegrees;
}

// The door line from `from` to `to`, turned about `from` (clockwise on the screen for positive degrees).
void drawDoor(gfx::Graphics& g, const gfx::Pen& p, gfx::PointF from, gfx::PointF to, double degrees) {
    gfx::PointF line[2] = {from, to};
    gfx::Matrix turn;
    turn.rotateAt(static_cast<float>(degrees), from);
    turn.transformPoints(line);
    g.drawLine(p, line[0], line[1]);
}

}  // namespace

int SdDisplay::flightPhase() const { return ecam_link::flightPhase(); }

void SdDisplayVariant::drawWheelPage() {
    drawPageTitle(u"WHEEL", 50, 0);
    drawGearBox(box(kSdBoxNoseGear), SimVars::getNoseGearPosition(), kNoseLeg);
    drawGearBox(box(kSdBoxLeftGear), SimVars::getLeftGearPosition(), kLeftLeg);
    drawGearBox(box(kSdBoxRightGear), SimVars::getRightGearPosition(), kRightLeg);
    drawBrakeBox(box(kSdBoxNoseBrake), 0);
    drawBrakeBox(box(kSdBoxLeftBrake), 1);
    drawBrakeBox(box(kSdBoxRightBrake), 3);
    drawSpoilerBases(800);
    drawSpoilerArrows(800);
    drawAutobrake(500, 600, A::center);
}

void SdDisplay::drawGearBox(const LayoutBox& b, double g, int leg) {
    gfx::Graphics* gr = graphics();
    gfx::Pen* white = pen(kSdPenForeground);
    if (!gr || !white) return;
    const float x = b.x, y = b.y, w = b.width, h = b.height;
    const float L = x + w / 6, R = x + 0.8f * w, C = x + w / 2, v = 0.05f * w;
    const bool known = std::isfinite(g);
    // The down-lock triangle and its hatched copy.
    if (known && g > kDownLockShown) {
        const bool locked = g >= kDownLocked;
        gfx::Pen* p = pen(locked ? kSdPenGreen : kSdPenRed);
        gfx::Brush* hatch = brush(locked ? kSdPenGreenHatch : kSdPenRedHatch);
        const gfx::PointF triangle[3] = {{L, y + h / 4}, {R, y + h / 4}, {C, y + h}};
        gfx::PointF copy[3];
        for (int i = 0; i < 3; ++i) copy[i] = {triangle[i].x + w / 8, triangle[i].y + h / 7};
        if (p) gr->drawPolygon(*p, triangle);
        if (hatch) gr->fillPolygon(*hatch, copy);
        if (p) gr->drawPolygon(*p, copy);
    }
    // The top edge, stopping at the outside of a hinge.
    const bool leftHinge = leg != kLeftLeg, rightHinge = leg != kRightLeg;
    gr->drawLine(*white, {x, y}, {leftHinge ? L - v : L, y});
    gr->drawLine(*white, {x + w, y}, {rightHinge ? R + v : R, y});
    const float n = leg == kNoseLeg ? C - v - L : R - v - L;
    if (leftHinge) gr->drawEllipse(*white, {L - v, y - v, 2 * v, 2 * v});
    if (rightHinge) gr->drawEllipse(*white, {R, y - v, 2 * v, 2 * v});
    if (!known) return;
    // Closed doors only when the leg is fully up or fully down.
    gfx::Pen* door = pen(g == kGearUp || g == kGearDown ? kSdPenGreen : kSdPenOrange);
    if (!door) return;
    const double angle = doorAngle(g);
    if (leftHinge) drawDoor(*gr, *door, {L + v, y}, {L + n, y}, angle);
    if (rightHinge) drawDoor(*gr, *door, {R, y}, {R + v - n, y}, -angle);
}

void SdDisplay::drawBrakeBox(const LayoutBox& b, int wheel) {
    (void)registered;
    gfx::Graphics* g = graphics();
    gfx::StringFormat* f = stringFormat();
    gfx::Pen* white = pen(kSdPenForeground);
    if (!g || !f || !white) return;
    if (!spacing.fixed) spacing = {true, 0.8f * lineHeight(), lineHeight() / 6};
    const float r = spacing.r, s = spacing.s;
    const float x = b.x, y = b.y, w = b.width, h = b.height, q = w / 4;
    const float cx = x + w / 2, cy = y + h / 2;
    const float wheels[2] = {x + q, x + 3 * q};
    f->setAlignment(A::center);
    f->setLineAlignment(A::center);
    if (wheel == 0) {
        const float fh = 0.9f * h, e = 0.75f * fh;
        for (float X : wheels) g->drawArc(*white, {X - e, y - fh, 2 * e, 2 * fh}, 65, 50);
        for (float X : wheels) drawText(u"175", kSdFontLegend, kSdPenGreen, {X, y + r}, f);
        drawText(u"PSI", kSdFontLegend, kSdPenBlue, {cx, y + r}, f);
        return;
    }
    const float fh = 0.45f * h, e = 0.75f * fh;
    for (float X : wheels) {
        g->drawArc(*white, {X - e, cy - fh, 2 * e, 2 * fh}, 65, 50);
        g->drawArc(*white, {X - e, cy - fh, 2 * e, 2 * fh}, 245, 50);
    }
    const int t = SimVars::getBrakeTemperature(wheel - 1);
    const bool hot = t > 300;
    if (t > 100)
        if (gfx::Pen* p = pen(hot ? kSdPenOrange : kSdPenGreen))
            for (float X : wheels) g->drawArc(*p, {X - e, cy - fh - fh / 6, 2 * e, 2 * fh}, 240, 60);
    const char16_t numbers[2][2] = {{char16_t(u'0' + wheel), 0}, {char16_t(u'0' + wheel + 1), 0}};
    drawText(numbers[0], kSdFontLegend, kSdPenForeground, {wheels[0], cy}, f);
    drawText(numbers[1], kSdFontLegend, kSdPenForeground, {wheels[1], cy}, f);
    const std::u16string temperature = sdWholeText(t);
    for (float X : wheels) drawText(temperature, kSdFontMain, hot ? kSdPenOrange : kSdPenGreen, {X, cy - r}, f);
    for (float X : wheels) drawText(u"205", kSdFontLegend, kSdPenGreen, {X, cy + r}, f);
    // The release marks while the gear is down in the air or in the landing roll.
    if (SimVars::isGearDown() && (SimVars::isOnGround() == 0 || flightPhase() == 8))
        if (gfx::Pen* green = pen(kSdPenGreen))
            for (float row : {-1.5f, -0.5f, 0.5f, 1.5f})
                for (auto [from, to] : {std::pair{0.57f, 0.8f}, {1.2f, 1.43f}, {2.57f, 2.8f}, {3.2f, 3.43f}})
                    g->drawLine(*green, {x + from * q, cy + row * s}, {x + to * q, cy + row * s});
    drawText(u"REL", kSdFontLegend, kSdPenBlue, {cx, cy}, f);
    g->drawLine(*white, {x + 1.45f * q, cy}, {x + 1.6f * q, cy});
    g->drawLine(*white, {x + 2.4f * q, cy}, {x + 2.55f * q, cy});
    drawText(u"\u00B0C", kSdFontLegend, kSdPenBlue, {cx, cy - r}, f);
    drawText(u"PSI", kSdFontLegend, kSdPenBlue, {cx, cy + r}, f);
}

void SdDisplay::drawAutobrake(float x, float y, gfx::StringAlignment alignment) {
    gfx::StringFormat* f = stringFormat();
    if (!f) return;
    const int setting = SimVars::getAutobrakeSetting();
    const double now = SimVars::getSimulationTime(), off = autobrakeOffTime();
    // Switched off: the title flashes for ten seconds, half a second on and half off.
    const bool visible = now < off + 10 ? now - off - std::floor(now - off) < 0.5 : setting != 1;
    f->setAlignment(alignment);
    const char16_t* level = u"MED";
    switch (setting) {
    case 0:
    case 5: level = u"MAX"; break;
    case 1: level = u""; break;
    case 2: level = u"LOW"; break;
    default: break;
    }
    if (visible) drawText(u"AUTO BRK", kSdFontLegend, kSdPenGreen, {x, y}, f);
    drawText(level, kSdFontLegend, kSdPenGreen, {x, y + lineHeight()}, f);
}
