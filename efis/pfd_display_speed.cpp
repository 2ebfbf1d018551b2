// The speed tape's additions: borders and the fixed speed reference, the
// stall and lowest selectable speeds, VMAX with the VMO mark, the speed
// target with the descent margins, the next flap limit, the speed trend
// arrow, the S, F and green-dot marks, and V1 (digits while above the tape,
// then a mark) and VR.
#include <algorithm>
#include <array>
#include <string>

#include "display/marker_shapes.h"
#include "efis/pfd_display.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/speed_conversions.h"
#include "systems/autoflight_logic.h"
#include "systems/flaps_speedbrake.h"

namespace gfx = platform::gfx;

namespace {

constexpr float kCos30 = 0.8660254f, kSin30 = 0.5f;
// These are compared as plain numbers with what the autoflight logic and the FMGC return, so they
// must follow any renumbering there.
constexpr int kVerticalDescent = 7, kVerticalSrs = 10;
constexpr int kPhaseApproach = 6;

}  // namespace

// Pixels per knot, negative because y grows downward while speed grows upward: a tape 300 high
// over 100 kt gives -3. The marks below multiply whole speeds by it, so 150 kt lands at -450 and
// the drawing origin has to stand for 0 kt. An empty range gives 0 instead of a division by zero.
float PfdDisplay::speedScale() const {
    const PfdLayout& l = layout_;
    return l.speedRange != 0 ? -l.speedTapeBox.height / static_cast<float>(l.speedRange) : 0.0f;
}

// The limit handed in is ignored; the stall speed for the present flap position and gross weight
// takes its place. A stall speed of 120 kt puts the lowest selectable speed at 132 and the top of
// the red block at 102. On the ground, or without an FMGC, only the base bar is drawn.
void PfdDisplay::drawMinSpeedBar(double displayedSpeed, double) {
    if (!sharedBlock()) return;
    const double stall = getStallSpeed(-1, -1.0);
    PfdDisplayBase::drawMinSpeedBar(displayedSpeed, stall);
    const Fmgc* f = fmgc();
    if (!f || SimVars::isOnGround()) return;
    const PfdLayout& l = layout_;
    const float s = speedScale(), mw = l.minSpeedWidth;
    // This lies a full range beneath the shown speed, half a range past the tape's lower end, so a
    // mark about to scroll in is already drawn.
    const double bottom = displayedSpeed - l.speedRange;
    const int vls = f->getLowestSelectableSpeed(-1, -1.0);
    if (vls > bottom) {
        line(kPfdPenMinSpeed, 0, vls * s, mw / 2, vls * s);
        line(kPfdPenMinSpeed, mw / 2, vls * s, mw / 2, static_cast<float>(stall) * s);
    }
    if (0.85 * stall > bottom) {
        if (gfx::Brush* red = pfdBrush(kRedBrush); red && graphics()) {
            const float top = static_cast<float>(0.85 * stall) * s;
            const float height = static_cast<float>(l.speedMin - 0.85 * stall) * s;
            graphics()->fillRectangle(*red, {0, std::min(top, top + height), 1.2f * mw, std::abs(height)});
        }
    }
}

void PfdDisplay::drawMaxSpeedBar(double displayedSpeed, double limitSpeed) {
    PfdDisplayBase::drawMaxSpeedBar(displayedSpeed, fmgc() ? getMaxSpeed() : limitSpeed);
    const float bt = layout_.speedBigTick;
    // The mark stands 6 kt above VMO, 356 for a VMO of 350, and stays there when getMaxSpeed
    // lowers the bar for flaps or gear.
    const float y = static_cast<float>(SimVars::getMaxOperatingSpeedKnots() + 6.0) * speedScale();
    line(kGreen, -bt, y - 5, -bt - 25, y - 5);
    line(kGreen, -bt, y + 5, -bt - 25, y + 5);
}

// One of two pictures comes out. In a managed descent with a lower margin, before the approach
// phase, it is a double line at the margin target with a bracket for either margin; otherwise it
// is a single triangle at the target speed.
void PfdDisplay::drawSpeedTarget() {
    const PfdLayout& l = layout_;
    const AutoflightLogic* a = autoflight();
    const Fmgc* f = fmgc();
    const SharedData* block = sharedBlock();
    const bool managed = a && a->isManagedSpeed();
    double target = SimVars::getAutopilotSpeed();
    // With the FCU in Mach the autopilot's Mach number is turned into knots at the present flight
    // condition, since the tape is scaled in knots.
    if (block && block->getInt(kSlotFcuSpeedShowsMach) == 1)
        target = machToIndicatedAirspeed(SimVars::getIndicatedAirspeedKnots(), SimVars::getMach(),
                                         SimVars::getAutopilotMach());
    const int pen = managed ? kManaged : kArmed;
    const float s = speedScale(), ai = l.apIndexSize;
    const int vertical = a ? a->getVerticalMode() : 0;
    if (f && vertical == kVerticalDescent && f->getLowerSpeedMargin() > 0 && f->getFmsFlightPhase() < kPhaseApproach &&
        managed) {
        const float y = f->getSpeedMarginTarget() * s;
        line(pen, 0, y - 5, ai, y - 5);
        line(pen, 0, y + 5, ai, y + 5);
        // Both brackets slant 30 degrees away from their margin and come straight back to its
        // level: for an index size of 20 the slanted stroke ends 17.3 across and 10 up from the
        // upper margin, or 10 down from the lower.
        const float u = f->getUpperSpeedMargin() * s, lo = f->getLowerSpeedMargin() * s;
        line(pen, 0, u, kCos30 * ai, u - kSin30 * ai);
        line(pen, kCos30 * ai, u - kSin30 * ai, kCos30 * ai, u);
        line(pen, 0, lo, kCos30 * ai, lo + kSin30 * ai);
        line(pen, kCos30 * ai, lo + kSin30 * ai, kCos30 * ai, lo);
        return;
    }
    double value = target;
    // getV2 can be negative when no speed was entered, hence the test above zero. SRS comes first,
    // so V2 wins over the approach speed.
    if (f && vertical == kVerticalSrs && f->getV2() > 0) value = f->getV2();
    else if (f && f->getFmsFlightPhase() == kPhaseApproach && managed)
        value = f->getApproachSpeed(f->getLandingFlapConfig(), -1.0);
    value = std::max(value, static_cast<double>(l.speedMin));
    // An equilateral triangle of side AI with its apex on the value, turned 90 degrees about the apex.
    if (gfx::Pen* p = pfdPen(pen)) drawApIndex(*p, kMarkTriangle, {0, static_cast<float>(value) * s}, 90);
}

void PfdDisplay::drawSpeedTape() {
    PfdDisplayBase::drawSpeedTape();
    gfx::Graphics* g = graphics();
    if (!g) return;
    const LayoutBox& b = layout_.speedTapeBox;
    line(kPfdPenSpeedTape, b.x, b.y, b.x + 1.2f * b.width, b.y);
    line(kPfdPenSpeedTape, b.x, b.y + b.height, b.x + 1.2f * b.width, b.y + b.height);
    if (gfx::Brush* index = pfdBrush(kPfdPenSpeedIndex)) {
        const float si = layout_.speedIndexSize, bt = layout_.speedBigTick, m = b.y + b.height / 2;
        g->fillRectangle(*index, {b.x - si, m - si / 8, si, si / 4});
        g->fillRectangle(*index, {b.x + b.width - 3 * bt, m - si / 8, 4 * bt, si / 4});
    }
}

void PfdDisplay::drawSpeedMarks(double displayedSpeed) {
    drawSpeedTrendArrow(displayedSpeed);
    drawNextFlapSpeedMark();
    drawFlapAndGreenDotMarks();
    drawV1AndVr(displayedSpeed);
}

void PfdDisplay::drawNextFlapSpeedMark() {
    if (!fmgc()) return;
    const double vfe = getNextConfigMaxSpeed();
    // The last configuration has no next limit and yields 0, which draws nothing.
    if (!(vfe > 0)) return;
    const float y = static_cast<float>(vfe) * speedScale();
    line(kAmber, 0, y - 5, -25, y - 5);
    line(kAmber, 0, y + 5, -25, y + 5);
}

// With the flap handle at 0 the green dot shows, otherwise S in configurations 1 and 2 and F in
// the others. Without the flaps model none can be chosen, so nothing is drawn.
void PfdDisplay::drawFlapAndGreenDotMarks() {
    const SharedData* block = sharedBlock();
    FlapsSpeedbrake* flaps = block ? block->getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake) : nullptr;
    if (!fmgc() || !flaps) return;
    const double weight = SimVars::getGrossWeightKg();
    const float s = speedScale(), bt = layout_.speedBigTick;
    gfx::Graphics* g = graphics();
    if (flaps->getFlapHandleIndex() != 0) {
        const int configuration = flaps->getFlapConfiguration();
        const bool slats = configuration == 1 || configuration == 2;
        const double speed = slats ? Fmgc::facSlatRetractionSpeed(weight) : Fmgc::facFlapRetractionSpeed(weight);
        if (!(speed > 0)) return;
        const float y = static_cast<float>(speed) * s;
        line(kGreen, 0, y, -4 * bt, y);
        gfx::Font* font = pfdFont(kPfdFontSpeedTape);
        gfx::Brush* brush = pfdBrush(kGreen);
        if (g && font && brush) {
            gfx::StringFormat format;
            format.setLineAlignment(gfx::StringAlignment::center);
            g->drawString(slats ? u"S" : u"F", 1, *font, gfx::PointF{0, y}, &format, *brush);
        }
        return;
    }
    const double greenDot = Fmgc::facGreenDotSpeed(weight);
    if (!(greenDot > 0)) return;
    if (gfx::Pen* green = pfdPen(kGreen); g && green) {
        const float y = static_cast<float>(greenDot) * s;
        g->drawEllipse(*green, {-14, y - 14, 28, 28});
    }
}

void PfdDisplay::drawSpeedTrendArrow(double d) {
    const PfdLayout& l = layout_;
    const int trend = SimVars::getSpeedTrendRounded();
    if (!pfd_rules::speedTrendShown(trend, d, l.speedMin)) return;
    const float s = speedScale();
    const int half = l.speedRange / 2;
    // The arrow is cut at half a range and at speedMin: at 150 kt with a range of 100 a trend of
    // +60 ends at 200, and at 40 kt with a minimum of 30 a trend of -30 ends at 30.
    const double tip = std::max(d + std::clamp(trend, -half, half), static_cast<double>(l.speedMin));
    // The barbs trail the tip: y grows downward, so a rising speed needs +14 and a falling one
    // -14.
    const float x0 = -l.speedIndexSize / 2, k = trend > 0 ? 14.0f : -14.0f;
    const float yd = static_cast<float>(d * s), yt = static_cast<float>(tip * s);
    line(kPfdPenSpeedIndex, x0, yd, x0, yt);
    line(kPfdPenSpeedIndex, x0, yt, x0 - 8, yt + k);
    line(kPfdPenSpeedIndex, x0, yt, x0 + 8, yt + k);
}

void PfdDisplay::drawV1AndVr(double d) {
    PfdLayout& l = layout_;
    PfdUserMessage& v1Message = messageAt(kMessageV1);
    const Fmgc* f = fmgc();
    const int v1 = f ? f->getV1() : 0;
    const int vr = f ? f->getVr() : 0;
    const bool ground = SimVars::isOnGround() != 0;
    const float s = speedScale();
    const float bt = l.speedBigTick;
    const double top = d + l.speedRange / 2.0;
    // Cleared on each pass, so the digits vanish once V1 comes onto the tape or the aircraft
    // leaves the ground.
    v1Message.enabled = 0;
    if (ground && v1 > 0) {
        // At 80 kt with a range of 100 the tape ends at 130, so a V1 of 140 shows as digits; at 90
        // kt the end reaches 140 and the mark takes over.
        if (v1 > top) {
            const std::string digits = std::to_string(v1);
            v1Message.label.assign(digits.begin(), digits.end());
            v1Message.enabled = 1;
        } else {
            const float y = static_cast<float>(v1) * s;
            line(kArmed, 0, y, -4 * bt, y);
            gfx::Graphics* g = graphics();
            gfx::Font* font = pfdFont(kPfdFontSpeedTape);
            gfx::Brush* brush = pfdBrush(kArmed);
            if (g && font && brush) {
                gfx::StringFormat format;
                format.setLineAlignment(gfx::StringAlignment::center);
                g->drawString(u" 1", 2, *font, gfx::PointF{0, y}, &format, *brush);
            }
        }
    }
    // VR has no digits to stand in for it and stays hidden until the tape reaches it.
    if (ground && vr > 0 && vr <= top) {
        if (gfx::Pen* pen = pfdPen(kArmed); pen && graphics()) {
            const float y = static_cast<float>(vr) * s;
            graphics()->drawEllipse(*pen, {-14, y - 14, 28, 28});
        }
    }
}
