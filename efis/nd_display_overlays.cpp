// The navigation display's compass overlays and texts: the rings with the
// heading flag, the aircraft symbol and cross-track error, the track diamond
// and line, the selected heading index and ILS course pointer, the wind, the
// next-waypoint texts and the display's own messages.
#include <cmath>
#include <cstdio>
#include <string>

#include "display/aligned_text.h"
#include "display/display_sim_readings.h"
#include "display/layout_keywords.h"
#include "display/marker_shapes.h"
#include "efis/nd_display.h"
#include "efis/nd_display_rules.h"
#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "frame/base/display_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/time_text.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

namespace {

constexpr int kLateralHdg = 3;
// Compared with getFmsFlightPhase; the phase range in drawCrossTrackError is tested on
// getFlightPhase, so the two numbers are not interchangeable.
constexpr int kFlightPhaseApproach = 6;
// Numbered from 1, hence the - 1 at each use. Number 10 is also the receiver block's ident, so the
// cross-track text takes the colour drawNdNavaidInfo gives that message.
constexpr int kMessageFlag = 4, kMessageChrono = 5, kMessageCrossTrack = 10;
constexpr int kShowNever = 0, kShowAlways = 2;

std::u16string wide(const std::string& text) { return toWideDisplayText(text); }

}  // namespace

// Null without a shared block or with an empty slot, so callers have to test it. The pointer is
// fetched anew at each call and not kept.
AutoflightLogic* NdDisplay::autoflight() const {
    SharedData* block = sharedBlock();
    return block ? block->getPointer<AutoflightLogic>(kSlotAutoflightLogic) : nullptr;
}

// Draws the heading flag if needed, then the range rings from the inside out with their figures.
void NdDisplay::drawHeadingFlag() {
    gfx::Graphics* g = graphics();
    if (!g || !ringsShown_) return;
    const NdModeLayout& m = modeLayout();
    const float r = m.radius;
    // A missing heading does not end the method: the rings are still drawn below, with the pen for
    // invalid rings.
    if (!headingAvailable_) {
        if (gfx::Pen* p = pen(kFlagPenSlot)) drawCircle(*g, *p, {0, 0}, r);
        drawText(u"HDG", kNdFontUserMessageFirst + kMessageFlag - 1, kFlagTextBrushSlot, {0, -0.8f * r});
        drawText(u"MAP NOT AVAIL", kNdFontUserMessageFirst + kMessageFlag - 1, kFlagTextBrushSlot, {0, -0.6f * r});
    }
    // Without a usable range there is no ring distance to draw or label.
    if (!(std::isfinite(range_) && range_ > 0)) return;
    const float rings = static_cast<float>(m.rings);
    for (int i = 1; i <= m.lastRing; ++i) {
        // The same fraction gives the ring's radius and its distance: with radius 400, range 40
        // and 4 rings, ring 1 lies at 100 and stands for 10.
        const float c = static_cast<float>(i) * r / rings;
        const double d = static_cast<double>(i) * range_ / rings;
        // The ring for 2.5 becomes twelve ticks, one every 30 degrees. The exact comparison works
        // because 2.5 has an exact binary form, for example range 10 divided by 4.
        if (d != 2.5) {
            if (gfx::Pen* p = pen(headingAvailable_ ? kNdPenRing : kNdPenRingInvalid)) drawCircle(*g, *p, {0, 0}, c);
        } else if (gfx::Pen* p = pen(kNdPenHeadingForeground)) {
            const float tick = mode_ == kNdArc ? m.smallTick / 2 : m.smallTick;
            for (int a = 30; a <= 360; a += 30) {
                const gfx::PointF inner = rotatePointAbout({0, -c}, {0, 0}, static_cast<float>(a));
                const gfx::PointF outer = rotatePointAbout({0, -c - tick}, {0, 0}, static_cast<float>(a));
                g->drawLine(*p, inner, outer);
            }
        }
        // Only the figure is skipped here; the ring or its ticks have already been drawn.
        if (!m.rangeDigits || i < m.firstLabelledRing) continue;
        const std::u16string label = wide(nd_rules::ringLabel(d));
        // A mirrored layout gets a second figure at the opposite angle.
        for (int side = 0; side < (m.rangeDigitMirrored ? 2 : 1); ++side) {
            const float angle = side == 0 ? m.rangeDigitAngle : -m.rangeDigitAngle;
            // A rotating figure is written in a turned frame and tilts with it, and offset.x moves
            // it outward. Otherwise only the position is turned and the text stays upright, with x
            // as the sideways offset and y as the outward one.
            if (m.rangeDigitRotating) {
                const gfx::GraphicsContainer saved = g->beginContainer();
                setRenderingHints(true);
                g->rotate(-angle);
                rangeFigure(label, {0, -c - m.rangeDigitOffset.x});
                g->endContainer(saved);
            } else {
                rangeFigure(label, rotatePointAbout({m.rangeDigitOffset.x, -c - m.rangeDigitOffset.y}, {0, 0}, angle));
            }
        }
    }
}

// Chooses the aircraft symbol: a circle without heading, a moving symbol in PLAN, and the base
// class's drawing elsewhere. Only this last case goes on to the cross-track error.
void NdDisplay::drawAltitudeArc(bool inPlan) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    const NdModeLayout& m = modeLayout();
    const float s = layout_.aircraftSymbolSize;
    if (!headingAvailable_) {
        if (gfx::Pen* p = pen(kFlagPenSlot)) drawCircle(*g, *p, {m.centre.x, m.centre.y}, 0.3f * s);
        return;
    }
    Fmgc* f = fmgc();
    if (mode_ == kNdPlan) {
        // The aircraft where it is from the plan's centre, north up; beyond the
        // compass it is off the map.
        if (!f || !f->isPositionValid() || !sharedBlock()) return;
        gfx::Pen* p = pen(kNdPenAircraft);
        if (!p) return;
        const GeoPosition* own = f->getPosition();
        // The result is an offset from the plan's centre, which is why the frame is moved to the
        // compass centre first and then by this amount.
        const gfx::PointF at = projectPosition(planCentre(), {own->latitude, own->longitude}, true);
        const gfx::GraphicsContainer saved = g->beginContainer();
        g->translate(m.centre.x, m.centre.y);
        // The clip is set while the origin is at the compass centre. Set after the next
        // translation, it would move along with the aircraft and no longer hide it outside the
        // compass.
        if (const gfx::Region* clip = circularClip()) g->setClip(*clip);
        g->translate(at.x, at.y);
        g->rotate(static_cast<float>(SimVars::getMagneticHeadingDegrees()));
        // With size 60 the fuselage runs from 20 ahead of the position to 40 behind it, the wings
        // reach 30 to each side and the tailplane, 30 behind, reaches 15.
        g->drawLine(*p, {0, -s / 3}, {0, 2 * s / 3});
        g->drawLine(*p, {0, 0}, {-s / 2, 0});
        g->drawLine(*p, {0, 0}, {s / 2, 0});
        g->drawLine(*p, {0, s / 2}, {-s / 4, s / 2});
        g->drawLine(*p, {0, s / 2}, {s / 4, s / 2});
        g->endContainer(saved);
        return;
    }
    NdDisplayBase::drawAltitudeArc(inPlan);
    drawCrossTrackError();
}

// A chain of conditions, each of which ends without drawing: at least three legs, an active leg
// that is not a discontinuity, phase 4 to 6, one lateral mode, and ROSE NAV or ARC.
void NdDisplay::drawCrossTrackError() {
    Fmgc* f = fmgc();
    const AutoflightLogic* af = autoflight();
    if (!f || !af) return;
    const FlightPlan* plan = f->getActiveFlightPlan();
    if (plan->getLegCount() < 3) return;
    const FlightPlanLeg* active = plan->getLeg(plan->NextWaypoint);
    if (!active || active->Type == kLegDiscontinuity) return;
    const int phase = f->getFlightPhase();
    if (phase < 4 || phase > 6 || af->getLateralMode() != kLateralHdg) return;
    const int selector = efisSelector();
    // In ROSE LS and ROSE VOR the message whose font and pen are borrowed here shows the
    // receiver's ident.
    if (selector != kEfisRoseNav && selector != kEfisArc) return;
    const std::string text = nd_rules::crossTrackText(f->getCrossTrackError());
    if (text.empty()) return;
    const float s = layout_.aircraftSymbolSize;
    const NdModeLayout& m = modeLayout();
    // The first letter of the text picks the side: "L" goes left of the symbol, anything else
    // right. With size 60 that is 78 sideways and 21 above the centre.
    const float x = text[0] == 'L' ? -1.3f * s : 1.3f * s;
    drawTextAnchored(wide(text), kNdFontUserMessageFirst + kMessageCrossTrack - 1,
                     kNdPenUserMessageFirst + kMessageCrossTrack - 1, {m.centre.x + x, m.centre.y - 0.35f * s},
                     kAnchorCenter | kAnchorMiddle);
}

// What is drawn is the track: a diamond and, in some lateral modes, a line from the centre to it.
void NdDisplay::drawSelectedHeading() {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pen(kNdPenTrackForeground);
    if (!g || !p) return;
    const float r = modeLayout().radius;
    const int t = layout_.trackIndexSize;
    const gfx::GraphicsContainer saved = g->beginContainer();
    // The frame has the aircraft's heading at the top, so turning by the drift angle alone gives
    // the direction of the track.
    g->rotate(static_cast<float>(SimVars::getDriftAngleDegrees()));
    setRenderingHints(true);
    // With index size 20 and radius 400 the diamond is placed at y -380, and the line below stops
    // at -360, short of that point. t / 2 is an integer division, so 25 gives 12.
    drawLongDiamond(*g, *p, {0, static_cast<float>(t) - r}, static_cast<float>(t / 2), 1);
    const AutoflightLogic* af = autoflight();
    // Without autoflight logic the line is left out, but the diamond stays.
    if (af && nd_rules::trackLineShown(af->getLateralMode()))
        g->drawLine(*p, {0, 0}, {0, static_cast<float>(2 * t) - r});
    g->endContainer(saved);
}

// Two independent markers. Their angles go in without the heading subtracted, unlike courseOffset
// in readNeedleData, so the method relies on a frame already turned with the compass.
void NdDisplay::drawCourseIndexes() {
    gfx::Graphics* g = graphics();
    if (!g || !headingAvailable_) return;
    const NdModeLayout& m = modeLayout();
    const float r = m.radius;
    const AutoflightLogic* af = autoflight();
    // Managed heading hides the index. Without autoflight logic the heading counts as selected,
    // and the value comes from the simulator's autopilot.
    if (!af || !af->isManagedHeading()) {
        if (gfx::Pen* p = pen(kNdPenApArm)) {
            const gfx::GraphicsContainer saved = g->beginContainer();
            if (antiAliasing()) g->setSmoothing(gfx::Smoothing::antiAlias);
            const bool track = af && af->isTrackMode();
            g->rotate(static_cast<float>(track ? af->getSelectedTrack() : SimVars::getAutopilotHeading()));
            drawTriangle(*g, *p, {0, -r}, layout_.apIndexSize, 0);
            g->endContainer(saved);
        }
    }
    const SharedData* block = sharedBlock();
    const int selector = efisSelector();
    // The ILS pointer needs the LS switch and is limited to ARC and ROSE NAV; the ROSE LS and ROSE
    // VOR selections have the full course pointer.
    if (!block || !block->getInt(kSlotLsSwitch) || (selector != kEfisArc && selector != kEfisRoseNav)) return;
    if (gfx::Pen* p = pen(kNdPenApEngage)) {
        const gfx::GraphicsContainer saved = g->beginContainer();
        g->rotate(static_cast<float>(SimVars::getVorCourse(1)));
        // The pointer stands outside the rim: with radius 400, big tick 20 and small tick 10 it
        // runs from 400 to 450, crossed at 420 by a stroke 20 wide.
        g->drawLine(*p, {0, -r}, {0, -r - 2.5f * m.bigTick});
        g->drawLine(*p, {-m.smallTick, -r - m.bigTick}, {m.smallTick, -r - m.bigTick});
        g->endContainer(saved);
    }
}

void NdDisplay::drawWind() {
    const Fmgc* f = fmgc();
    if (!f || !f->isPositionValid()) return;
    // At experience level 0 the wind appears at any speed; at other levels the ground speed must
    // exceed 80 knots, and exactly 80 is not enough.
    if (SimVars::getUserExperience() == 0 || SimVars::getGroundSpeedKnots() > 80.0) NdDisplayBase::drawWind();
}

void NdDisplay::drawWaypointData() {
    // Runs first, so that the dashes and waypoint values written below are what remains in the
    // info items.
    NdDisplayBase::drawInfoTexts();
    std::array<NdInfoItem, kNdInfoItems>& info = layout_.info;
    if (!headingAvailable_) {
        info[kNdInfoGs].value = u"---";
        info[kNdInfoTas].value = u"---";
    }
    Fmgc* f = fmgc();
    FlightPlan* plan = f ? f->getActiveFlightPlan() : nullptr;
    // Without a plan the leg is null and the count 0, which leads to the dashes below.
    const int n = plan ? plan->getDisplayNextLegIndex() : 0;
    const FlightPlanLeg* leg = plan ? plan->getLeg(n) : nullptr;
    const int count = plan ? plan->getLegCount() : 0;
    auto items = [&](const char16_t* id, const char16_t* bearing, const char16_t* distance, const char16_t* eta) {
        info[kNdInfoWaypointId].value = id;
        info[kNdInfoWaypointBearing].value = bearing;
        info[kNdInfoWaypointDistance].value = distance;
        info[kNdInfoWaypointEta].value = eta;
    };
    if (!f || !f->isPositionValid() || count == 0 || !leg || leg->Type == kLegDiscontinuity || leg->Type == kLegEnd) {
        items(u"----", u"---", u"---.-", u"--:--");
        // In ROSE LS and ROSE VOR drawNdNavaidInfo has set these items to never, so the dashes are
        // hidden there as well.
        for (int i = kNdInfoWaypointId; i <= kNdInfoWaypointEta; ++i) info[i].visible = info[i].display == kShowAlways;
        return;
    }
    // An index outside 1 to count - 1 leaves the earlier texts and visibility as they are.
    if (n <= 0 || n >= count) return;
    const double distance = f->getNextWaypointDistanceForDisplay();
    const double bearing = f->getNextWaypointBearingForDisplay();
    char text[32];
    // The length is found by searching for the terminating zero, so the leg's name must have one.
    info[kNdInfoWaypointId].value = std::u16string(leg->Name, std::char_traits<char16_t>::length(leg->Name));
    // A non-finite bearing is shown as 0, because rounding it has no defined result. There is no
    // padding: 7.4 gives "7".
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(std::isfinite(bearing) ? bearing : 0.0)));
    info[kNdInfoWaypointBearing].value = wide(text);
    std::snprintf(text, sizeof text, "%.1f", std::isfinite(distance) ? distance : 0.0);
    info[kNdInfoWaypointDistance].value = wide(text);
    const int seconds = nd_rules::legEtaSeconds(distance, SimVars::getGroundSpeedMetresPerSecond());
    // The arrival time is also stored in the flight plan's own leg, so drawing this text changes
    // data that other users of the plan can read.
    FlightPlanLeg* writable = plan->getLeg(n);
    if (seconds != 0) {
        // Zero seconds stands for no estimate. The seconds of the current minute are left out: at
        // 10:30 with 900 to go the sum is 38700, which is 10:45.
        const int eta = SimVars::getZuluHour() * 3600 + SimVars::getZuluMinute() * 60 + seconds;
        writable->Eta = eta;
        info[kNdInfoWaypointEta].value = wide(formatClockTimeText(eta));
    } else {
        writable->Eta = 0;
        info[kNdInfoWaypointEta].value = u"--:--";
    }
    for (int i = kNdInfoWaypointId; i <= kNdInfoWaypointEta; ++i) info[i].visible = info[i].display != kShowNever;
}

void NdDisplay::drawUserMessages() {
    // The chrono box has to be filled before the base class draws the messages, or it would cover
    // the time written in it.
    updateChronoBox();
    if (headingAvailable_) drawChangeMessages();
    NdDisplayBase::drawUserMessages();
    Fmgc* f = fmgc();
    if (!f || f->getFmsFlightPhase() != kFlightPhaseApproach) return;
    const RunwayRecord* arrival = f->getActiveFlightPlan()->getArrivalRunway();
    // Shown only when the arrival runway has an ILS frequency. The heading window's ARC font is
    // used in each mode.
    if (arrival && arrival->IlsFrequency > 0)
        drawTextAnchored(u"ILS APP", kNdFontHeadingWindow + kNdArc, kNdPenHeadingWindowFont, {500, 0},
                         kAnchorCenter | kAnchorTop);
}

// Without a shared block the old text is kept but hidden. With one, the text is renewed even while
// hidden, so the box is measured with a current time.
void NdDisplay::updateChronoBox() {
    NdUserMessage& chrono = layout_.messages[kMessageChrono - 1];
    const SharedData* block = sharedBlock();
    if (block) chrono.label = wide(formatElapsedTimeText(block->getInt(kSlotChronoSeconds)));
    const bool running = block && block->getInt(kSlotChronoState) != 0;
    chrono.shown = mode_ != kNdPlan && running ? 1 : 0;
    fillChronoBox(chrono);
}

// Measuring comes before the shown test, so the box can already have its size when the chronometer
// starts.
void NdDisplay::fillChronoBox(const NdUserMessage& chrono) {
    gfx::Graphics* g = graphics();
    const int slot = kMessageChrono - 1;
    gfx::Font* f = font(kNdFontUserMessageFirst + slot);
    if (!g || !f || !stringFormat()) return;
    // The box follows the layout; measured again when the layout changed.
    if (resized() || chronoBox_.width <= 0) {
        gfx::StringFormat& format = *stringFormat();
        // The anchor must be set before measuring, because the measured rectangle depends on how
        // the text is aligned about its position.
        setStringFormatAnchor(format, chrono.alignment);
        gfx::RectF box{};
        if (g->measureString(chrono.label.c_str(), static_cast<int>(chrono.label.size()), *f,
                             {chrono.position.x, chrono.position.y}, &format, box) == gfx::Status::ok)
            chronoBox_ = box;
    }
    // A failed measurement keeps the previous box, and while its width is 0 the next call tries
    // again.
    if (!chrono.shown) return;
    if (gfx::Brush* b = brush(kNdPenFromTo)) g->fillRectangle(*b, chronoBox_);
}

// Each notice lasts one second of simulation time: a change at 100.0 is announced up to and
// including 101.0. A time of 0 means there is nothing to announce.
void NdDisplay::drawChangeMessages() {
    const double now = displaySimulationTime();
    const int font = kNdFontUserMessageFirst + kMessageChrono - 1, colour = kNdPenUserMessageFirst + kMessageChrono - 1;
    if (modeChangeTime_ > 0 && now <= modeChangeTime_ + 1.0)
        drawTextAnchored(u"MODE CHANGE", font, colour, {500, 500}, kAnchorCenter | kAnchorBottom);
    if (rangeChangeTime_ > 0 && now <= rangeChangeTime_ + 1.0)
        drawTextAnchored(u"RANGE CHANGE", font, colour, {500, 500}, kAnchorCenter | kAnchorBottom);
}
