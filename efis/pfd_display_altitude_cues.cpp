// The altitude cues of this aircraft's PFD: the tape's chevrons at the
// labelled altitudes, its borders reaching past the box, the descent path's
// deviation circle; the altitude window with its outline flashing while the
// selected altitude nears, amber on a deviation from it, and amber digits at
// or below the MDA; the vertical speed needle in the caution colour where
// its digits are.
#include <algorithm>
#include <cmath>

#include "display/marker_shapes.h"
#include "efis/pfd_display.h"
#include "fm/fmgc.h"
#include "frame/base/power_of_ten.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

namespace {

// Compared with getFmsFlightPhase(). The 5 of kAirborneFlightPhase below is compared with
// getFlightPhase(), another count, so the two equal numbers cannot stand in for each other.
constexpr int kDescentPhase = 5, kApproachPhase = 6;
constexpr int kAirborneFlightPhase = 5;
// Distances from the tape's left edge: each chevron runs from 18 units out to a tip 8 units out,
// pointing at the tape.
constexpr float kChevronOffset = 18, kChevronTip = 8, kChevronHalfHeight = 10;
constexpr float kDeviationRadius = 14;
constexpr float kReferenceLineLength = 60;

}  // namespace

// Display units per foot. The sign is negative because y grows downwards: a tape 400 high over a
// range of 1000 ft gives -0.4, so 100 ft higher lies 40 units up. A range of 0 yields 0, which
// puts every cue at the centre instead of dividing by zero.
float PfdDisplay::altitudeTapeScale() const {
    const PfdLayout& l = layout_;
    return l.altitudeRange != 0 ? -l.altitudeTapeBox.height / static_cast<float>(l.altitudeRange) : 0.0f;
}

// The base draws first, so the cues lie over its tape.
void PfdDisplay::drawAltitudeTape() {
    PfdDisplayBase::drawAltitudeTape();
    drawAltitudeChevrons();
    drawAltitudeBorders();
    drawVerticalDeviation();
}

void PfdDisplay::drawAltitudeChevrons() {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pfdPen(kPfdPenAltitudeTape);
    const PfdLayout& l = layout_;
    // A label step below 1 also has to stop here because the loop takes a remainder by it.
    if (!g || !p || l.altitudeLabelStep < 1) return;
    const float a = altitudeTapeScale();
    const double altitude = SimVars::getBaroAltitudeFeet();
    const int step = std::max(l.altitudeStep, 1);
    // Half the range in whole steps, plus one step to make up for the truncated base. With step
    // 100, range 1000 and altitude 12345 the reach is 600 and the base 12300, so the loop runs
    // from 11700 to 12900 and covers the visible 11845 to 12845.
    const int reach = step * (l.altitudeRange / 2 / step + 1);
    const int base = step * static_cast<int>(altitude / step);
    const float centre = l.altitudeTapeBox.y + l.altitudeTapeBox.height / 2;
    const float x = l.altitudeTapeBox.x;
    if (const gfx::Region* clip = clipRegion(kPfdClipAltitudeTape)) g->setClip(*clip);
    for (int b = base - reach; b <= base + reach; b += step) {
        if (b < 0 || b % l.altitudeLabelStep != 0) continue;
        // The altitude keeps its fraction here, so the chevrons slide with the tape instead of
        // jumping a step at a time. At 12345 ft and -0.4 units a foot, the 12400 chevron is 22
        // units above the centre.
        const float y = centre + static_cast<float>((b - altitude) * a);
        g->drawLine(*p, {x - kChevronOffset, y - kChevronHalfHeight}, {x - kChevronTip, y});
        g->drawLine(*p, {x - kChevronOffset, y + kChevronHalfHeight}, {x - kChevronTip, y});
    }
    // The borders drawn next reach past the tape box and must not be cut by the tape's clip.
    g->resetClip();
}

void PfdDisplay::drawAltitudeBorders() {
    const LayoutBox& b = layout_.altitudeTapeBox;
    // For a tape 100 wide the line starts 10 units left of the box and ends 20 units right of it.
    line(kPfdPenAltitudeTape, b.x - 0.1f * b.width, b.y, b.x + 1.2f * b.width, b.y);
    line(kPfdPenAltitudeTape, b.x - 0.1f * b.width, b.y + b.height, b.x + 1.2f * b.width, b.y + b.height);
}

void PfdDisplay::drawVerticalDeviation() {
    const Fmgc* f = fmgc();
    const AutoflightLogic* af = autoflight();
    const SharedData* block = sharedBlock();
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pfdPen(kManaged);
    if (!f || !af || !block || !g || !p) return;
    const int phase = f->getFmsFlightPhase();
    if ((phase != kDescentPhase && phase != kApproachPhase) || block->getInt(kSlotLsSwitch) != 0) return;
    const PfdLayout& l = layout_;
    const double half = l.altitudeRange / 2.0;
    // Holds the circle at the end of the tape when the path is out of range: with a range of 1000,
    // a deviation of 800 becomes 500, which at -0.4 units a foot is 200 units below the centre.
    const double deviation = std::clamp(static_cast<double>(af->getVerticalDeviation()), -half, half);
    const float centre = l.altitudeTapeBox.y + l.altitudeTapeBox.height / 2;
    // Above the path the circle stands below the altitude: it marks where the path is.
    drawCircle(*g, *p, {l.altitudeTapeBox.x - kDeviationRadius, centre - static_cast<float>(deviation * altitudeTapeScale())},
               kDeviationRadius);
}

// Prepares the geometry drawAltitudeWindow() reuses from frame to frame. It depends on the layout
// and the drum font, so it has to run again after a resize.
void PfdDisplay::buildAltitudeWindowShape() {
    const PfdLayout& l = layout_;
    AltitudeWindowShape& w = altitudeWindowShape_;
    gfx::Graphics* g = graphics();
    gfx::Font* drum = pfdFont(kPfdFontAltitudeWindowRolling);
    gfx::RectF cell{};
    // Without graphics or the drum font the cell stays empty, and the rolling box below gets no
    // size.
    if (g && drum) g->measureString(u"0", 1, *drum, {0, 0}, nullptr, cell);
    const LayoutBox& b = l.altitudeWindowBox;
    const float c = b.y + b.height / 2, r = l.altitudeRollingHeight / 2;
    const float t = l.altitudeTapeBox.x + l.altitudeTapeBox.width;
    // Eight corners: a full-height part as far as the tape's right edge, then a lower part around
    // the centre line, as high as the rolling digits, out to the window's own right edge.
    w.polygon = {gfx::PointF{b.x, b.y},         gfx::PointF{t, b.y},          gfx::PointF{t, c - r},
                 gfx::PointF{b.x + b.width, c - r}, gfx::PointF{b.x + b.width, c + r}, gfx::PointF{t, c + r},
                 gfx::PointF{t, b.y + b.height}, gfx::PointF{b.x, b.y + b.height}};
    gfx::Path outline;
    outline.addPolygon(w.polygon);
    // Made from the same polygon as the outline, so the digits are cut exactly where the window
    // ends.
    w.clip = std::make_unique<gfx::Region>(outline);
    w.format.setAlignment(gfx::StringAlignment::far);
    w.format.setLineAlignment(gfx::StringAlignment::center);
    w.digits.divisor = powerOfTen(l.altitudeRollingDigits);
    w.digits.step = std::max(l.altitudeRollingStep, 1);
    w.digits.rollingDigits = l.altitudeRollingDigits;
    w.digits.anchor = {b.x + b.width, c};
    w.digits.rollingBox = {0, 0, static_cast<float>(l.altitudeRollingDigits) * 0.8f * cell.width, cell.height};
    w.digits.alignment = l.altitudeWindowAlignment;
    w.digits.threshold = 0.9;
}

// Picks the outline's pen and keeps the flash timer, where a start of 0 means no flash is running.
// Nearing the selected altitude is tested first and so takes precedence over a deviation.
int PfdDisplay::altitudeWindowOutlineSlot() {
    const AutoflightLogic* af = autoflight();
    const double now = SimVars::getSimulationTime();
    if (af && af->isApproachingSelectedAltitude()) {
        if (altitudeFlashStart_ == 0.0) altitudeFlashStart_ = now;
        // Before the clock runs the timer cannot start: the window colour.
        if (altitudeFlashStart_ == 0.0) return kPfdPenAltitudeWindow;
        // The first half of each period hides the outline in the background colour. Started at
        // 100.0, it is hidden at 102.2 and shown at 102.7.
        return std::fmod(now - altitudeFlashStart_, 1.0) < 0.5 ? kPfdPenBackground : kPfdPenAltitudeWindow;
    }
    // Clearing the start makes the next approach begin a new flash with its hidden half.
    altitudeFlashStart_ = 0.0;
    return af && af->isDeviatingFromSelectedAltitude() ? kAmber : kPfdPenAltitudeWindow;
}

// Reaching the minimum counts: with an MDA of 500, 500 ft is already amber and 501 is not.
bool PfdDisplay::altitudeAtOrBelowMinimum(int feet) const {
    const Fmgc* f = fmgc();
    // An MDA of 0 or less is none entered.
    return f && f->getFlightPhase() >= kAirborneFlightPhase && f->getMda() > 0 && feet <= f->getMda();
}

void PfdDisplay::drawAltitudeWindow() {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const PfdLayout& l = layout_;
    // This must come before the digits are drawn, since they dereference the clip region.
    if (resized() || !altitudeWindowShape_.clip) buildAltitudeWindowShape();
    const AltitudeWindowShape& w = altitudeWindowShape_;
    if (gfx::Brush* back = pfdBrush(kPfdPenAltitudeWindowBackground)) g->fillPolygon(*back, w.polygon);
    if (gfx::Pen* outline = pfdPen(altitudeWindowOutlineSlot())) g->drawPolygon(*outline, w.polygon);
    const LayoutBox& b = l.altitudeWindowBox;
    const float c = b.y + b.height / 2;
    line(kPfdPenAltitudeWindow, b.x, c, b.x - kReferenceLineLength, c);
    const int feet = SimVars::getBaroAltitudeFeetTruncated();
    const int v = pfd_rules::altitudeWindowValue(feet, l.altitudeRollingStep);
    gfx::Font* main = pfdFont(kPfdFontAltitudeWindow);
    gfx::Font* drum = pfdFont(kPfdFontAltitudeWindowRolling);
    // A negative value stands for no readable altitude: dashes fill the window, and the return
    // comes before any clip is set.
    if (v < 0) {
        gfx::Brush* text = pfdBrush(kPfdPenAltitudeWindowText);
        if (main && text) g->drawString(u"---", 3, *main, gfx::RectF{b.x, b.y, b.width, b.height}, &w.format, *text);
        return;
    }
    // The minimum is compared with the truncated feet, not with v, the value derived from them for
    // the window.
    gfx::Brush* digits = pfdBrush(altitudeAtOrBelowMinimum(feet) ? kAmber : kPfdPenAltitudeWindowText);
    if (!digits || !main || !drum) return;
    g->setClip(*w.clip);
    setRenderingHints(true);
    // Takes both the altitude with its fraction and the whole value v. The clip and the rendering
    // hints set for it are undone straight afterwards.
    drawRollingDigits(*g, *digits, *main, *drum, SimVars::getBaroAltitudeFeet(), v, w.digits);
    setRenderingHints(false);
    g->resetClip();
}

// The argument is ignored on purpose, so that the needle and the digits from drawVerticalSpeed()
// change colour on the same value.
bool PfdDisplay::vsNeedleInHighColour(double) const {
    // The whole feet a minute its digits show, against the same thresholds.
    return !pfd_rules::vsNormalRange(SimVars::getVerticalSpeedFpmTruncated(), SimVars::getRadioAltitudeFeet(),
                                     layout_.vsHighThreshold);
}
