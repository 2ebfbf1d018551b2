// PROG: the flight phase and flight number, the cruise level with the optimum
// and recommended maximum levels, the vertical deviation in the descent, the
// bearing and distance to a point of the pilot's, and the direct distance to
// the destination when the aircraft is off the managed track.
#include <cmath>
#include <cstdio>
#include <string>

#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "frame/base/display_text.h"
#include "frame/base/geodesy.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "mcdu/mcdu_display.h"
#include "systems/autoflight_logic.h"

namespace {

// Takes two pilot entries, a cruise level and a reference point, and rewrites the page's fields
// from the flight management data on each draw. The draw chooses what to show by flight phase,
// lateral mode and position validity, so the entry handlers store state and leave the figures to
// the next draw. A reference point passes through parseNewWaypointEntry to setProgressReference,
// which keeps it in progressReference_ and sets the entered mark of kR4. That mark is what lets
// the draw compute bearing and distance.
constexpr int kL1 = 0, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6, kR2 = 7, kR4 = 9, kR5 = 10;
constexpr int kPhaseCruise = 4, kPhaseDescent = 5, kPhaseApproach = 6;
// The vertical deviation is shown in steps of this many feet, towards zero.
constexpr int kDeviationStep = 50;
constexpr char16_t kNoBearingDistance[] = u"---\u00B0/----";
constexpr char16_t kNoReference[] = u"TO [     ]";

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
const AutoflightLogic* autoflight() { return sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }

std::u16string printed(const char* format, auto... values) {
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return toWideDisplayText(text);
}

std::u16string flightLevelText(int level, bool shown) { return shown ? printed("FL%d", level) : u"---"; }

bool inDescentOrApproach(int phase) { return phase == kPhaseDescent || phase == kPhaseApproach; }

}  // namespace

// Without an FMGC the phase counts as 0 and the first test returns, so the later lines can use the
// pointer unchecked. The approach phase has no title of its own and falls through to the descent
// one.
std::u16string McduDisplay::progressTitleText() const {
    const Fmgc* f = fmgc();
    const int phase = f ? f->getFmsFlightPhase() : 0;
    if (phase <= 2) return u"TO";
    if (phase == 3) return f->getClimbSpeedMode() != 0 ? u"CLB" : u"ECON CLB";
    if (phase == kPhaseCruise) return f->getCruiseSpeedMode() != 0 ? u"CRZ" : u"ECON CRZ";
    return f->getDescentSpeedMode() != 0 ? u"DES" : u"ECON DES";
}

// Reads INIT A's third left field and needs both its entered mark and some text, so a prompt
// standing there is not taken for a flight number.
std::u16string McduDisplay::progressFlightNumberText() const {
    const McduPage& initA = pages_[kPageInitA];
    const std::u16string_view number = wideFieldView(initA.data[kL3]);
    return initA.entered[kL3] && !number.empty() ? std::u16string(number) : u"----";
}

void McduDisplay::drawProgressPage() {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = pages_[kPageProgress];
    const int phase = f->getFmsFlightPhase();
    const float width = sizeX();
    drawText(progressTitleText(), kMcduTitleFont, kMcduTitleFontColour, width * 0.4f, titleY_,
             platform::gfx::StringAlignment::center);
    drawText(progressFlightNumberText(), kMcduTitleFont, kMcduTitleFontColour, width * 0.75f, titleY_,
             platform::gfx::StringAlignment::center);
    drawText(u"OPT", kMcduSmallFont, kMcduSmallFontColour, width * 0.5f, labelY_[kL1],
             platform::gfx::StringAlignment::center);
    drawText(u"ACCUR", kMcduSmallFont, kMcduSmallFontColour, width * 0.5f, labelY_[kL6],
             platform::gfx::StringAlignment::center);
    drawText(u"HIGH", kMcduDataFont, kMcduGreen, width * 0.5f, dataY_[kL6], platform::gfx::StringAlignment::center);

    const int cruise = f->getCruiseAltitude();
    // The altitude is in feet and integer division drops the rest: 35000 gives FL350. From the
    // descent on, or with no cruise altitude, the field shows dashes.
    copyWideField(p.data[kL1], flightLevelText(cruise / 100, cruise > 0 && phase <= kPhaseCruise));
    // The update must come before the read, or the draw would show the value of an earlier call.
    f->updateOptimumFlightLevel();
    const int optimum = f->getOptimumFlightLevel();
    const std::u16string optimumText = flightLevelText(optimum, optimum > 0 && phase <= kPhaseCruise);
    drawText(optimumText, kMcduDataFont, kMcduGreen, width * 0.5f, dataY_[kL1], platform::gfx::StringAlignment::center);
    copyWideField(p.data[kR1], printed("%d", f->getMaxFlightLevel()));

    streamText(10, 1, u"OPT", true, kMcduSmallFontColour);
    streamText(9, 11, u"ACCUR", true, kMcduSmallFontColour);
    // Centres the text around column 11: "FL350" has five characters and starts at 9, "---" has
    // three and starts at 10.
    streamText(11 - static_cast<int>(optimumText.size()) / 2, 2, optimumText, false, kMcduGreen);
    streamText(9, 12, u"HIGH", false, kMcduGreen);

    const AutoflightLogic* af = autoflight();
    // Without the autoflight logic the mode counts as not NAV, which hides the deviation and
    // leaves the direct distance possible.
    const bool nav = af && af->getLateralMode() == AutoflightLogic::kNav;
    if (nav && inDescentOrApproach(phase)) {
        // Multiplying after the integer division gives the step: 130 becomes +100 and -130 becomes
        // -100. Anything within 49 feet of the path reads +0.
        copyWideField(p.data[kR2], printed("VDEV=%+dFT", af->getVerticalDeviation() / kDeviationStep * kDeviationStep));
    } else {
        p.data[kR2][0] = 0;
    }

    const bool positionValid = f->isPositionValid() != 0;
    if (p.entered[kR4] && positionValid) {
        const GeoPosition& at = *f->getPosition();
        float distance = 0.0f, course = 0.0f;
        greatCircleDistanceBearing({at.latitude, at.longitude}, {progressReference_.Lat, progressReference_.Lon},
                                   &distance, &course);
        // The course comes in radians and turns the opposite way to a compass: a quarter turn,
        // pi/2, gives 270 degrees. The fmod makes a course of 0 read 0 and not 360.
        const double trueDegrees = std::fmod(geodesy::kTwoPi - course, geodesy::kTwoPi) * geodesy::kRadToDeg;
        // Rounding comes before the wrap, so 359.6 becomes 360 and then 000. With a true bearing
        // of 5 and a variation of 10 the result is -5, which wraps to 355.
        int bearing = number_conversion::roundToInt(trueDegrees - SimVars::getMagneticVariationDegrees());
        bearing = ((bearing % 360) + 360) % 360;   // a variation past north still reads 000..359
        copyWideField(p.data[kL4], printed("%03d", bearing) + u"\u00B0/" + printed("%.1f", static_cast<double>(distance)));
        p.dataColour[kL4] = kMcduGreen;
    } else {
        p.dataColour[kL4] = kMcduMainFontColour;
    }

    const FlightPlan* plan = f->getActiveFlightPlan();
    // The leg count is read last, after the plan pointer is tested. Under NAV, or outside descent
    // and approach, the GPS lines take these fields instead.
    if (inDescentOrApproach(phase) && !nav && positionValid && plan && plan->getLegCount() > 2) {
        // The other branch leaves its label in this field, so it has to be emptied here.
        p.labels[kL5][0] = 0;
        copyWideField(p.data[kL5], u"DIR DIST TO DEST =");
        copyWideField(p.data[kR5], printed("%.1f", plan->getDirectDistanceToArrival()));
    } else {
        copyWideField(p.labels[kL5], u"PREDICTIVE");
        copyWideField(p.data[kL5], u"< GPS");
        copyWideField(p.data[kR5], u"GPS PRIMARY");
        p.dataColour[kR5] = kMcduGreen;
    }
}

void McduDisplay::enterProgressCruiseLevel(int) {
    if (!hasScratchpadText()) return;
    Fmgc* f = fmgc();
    if (!f) return;
    const int feet = parseFlightLevel(scratchpad());
    // The range test precedes any change, so a refused level leaves the cruise altitude, the mark
    // and the typed text as they were.
    if (!isCruiseAltitudeInRange(*f, feet)) {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    f->setCruiseAltitude(feet);
    // The mark belongs to this page's own field; INIT A's cruise level keeps its own.
    pages_[kPageProgress].entered[kL1] = 1;
    clearScratchpad();
}

void McduDisplay::enterProgressReference(int) {
    McduPage& p = pages_[kPageProgress];
    // CLR restores the empty texts and drops the mark. The stored point itself stays, but the draw
    // ignores it while the mark is 0.
    if (clrShown_) {
        copyWideField(p.data[kL4], kNoBearingDistance);
        copyWideField(p.data[kR4], kNoReference);
        p.entered[kR4] = 0;
        clrShown_ = 0;
        return;
    }
    if (hasScratchpadText()) parseNewWaypointEntry(&McduDisplay::setProgressReference);
}

void McduDisplay::setProgressReference(const WaypointCandidate& c) {
    // Works on a copy, so that a failed place/bearing/distance computation leaves the old
    // reference untouched.
    FlightPlanLeg point = progressReference_;
    copyWideField(point.Name, wideFieldView(c.ident));
    point.ID = c.ID;
    point.Type = legKindOfNavItem(c.kind);
    point.Lat = c.latitude;
    point.Lon = c.longitude;
    point.Alt = c.elevation;
    // With a bearing and distance text present, the candidate is just the place, and the point is
    // worked out from it. On failure the scratchpad and the mark also stay unchanged.
    if (bearingDistanceText_[0] && !makePlaceBearingDistanceWaypoint(wideFieldView(bearingDistanceText_), &point)) {
        return;
    }
    progressReference_ = point;
    clearScratchpad();
    // The page is set explicitly because the candidate may have been picked on another one.
    currentPage_ = kPageProgress;
    McduPage& p = pages_[kPageProgress];
    copyWideField(p.data[kR4], u"TO " + std::u16string(wideFieldView(progressReference_.Name)));
    p.entered[kR4] = 1;
}
