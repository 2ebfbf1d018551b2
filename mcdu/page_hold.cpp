// The HOLD page: a hold at the revision leg, proposed as a computed hold when
// the page opens and changed by inbound course, turn and leg time or length;
// and the exit of a hold about to be flown.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"

namespace {

// Field indexes run 0 to 5 down the left side and 6 to 11 down the right, so R2 is 7. The same
// index picks a field's data, label, colour and handler.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL6 = 5, kR2 = 7, kR6 = 11;
// The racetrack is never flown slower: its time and length stay positive.
constexpr double kHoldSpeedFloor = 150.0;
// A crossing altitude of exactly 14000 still counts as low and gets the 60-second leg; 14001 gets
// 90 seconds.
constexpr int kHighHoldAltitude = 14000;
constexpr float kLowHoldSeconds = 60.0f, kHighHoldSeconds = 90.0f;
// Entries beyond these are no hold a pilot flies.
constexpr double kMaxHoldMinutes = 999.0, kMaxHoldDistanceNm = 999.0;
constexpr int kMaxLegsBeyondFix = 4;

// Looked up afresh on each call and may be null, so callers test the pointer before they use it.
Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// Widens byte by byte. The cast to unsigned char keeps a byte above 127 from being sign-extended
// into a wrong wide character.
std::u16string wideOf(const char* text) {
    std::u16string out;
    for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
    return out;
}

}  // namespace

// Takes the leg's speed constraint, or green dot speed at the present gross weight when there is
// none. The negated test also sends a NaN constraint to green dot. A constraint of 140 comes back
// as 150, so callers can divide by the result.
double McduDisplay::holdSpeed(const FlightPlanLeg& fix) const {
    double speed = fix.SpeedConstraint;
    if (!(speed > 0.0)) {
        const Fmgc* f = fmgc();
        speed = Fmgc::facGreenDotSpeed(f ? f->getGrossWeightKg() : 0.0);
    }
    return std::fmax(speed, kHoldSpeedFloor);
}

// insertHold receives just the leg index, so the hold values must already be written to that leg
// of the temporary plan.
void McduDisplay::rebuildHold() {
    if (Fmgc* f = fmgc()) f->getTemporaryFlightPlan()->insertHold(revisionLeg_);
}

// A leg that already carries a hold keeps its values and is titled HOLD AT. Otherwise a proposal
// is made at once, which starts a temporary plan merely by opening the page.
void McduDisplay::enterHoldPage() {
    const FlightPlanLeg* leg = revisionLeg();
    if (leg && leg->HoldFix) computedHold_ = 0;
    else makeComputedHold(0);
}

// Runs when the page opens on a leg without a hold, and again as the REVERT TO COMPUTED key, where
// it overwrites the pilot's values.
void McduDisplay::makeComputedHold(int) {
    Fmgc* f = fmgc();
    if (!f) return;
    startTemporaryPlan();
    computedHold_ = 1;
    FlightPlan* plan = f->getTemporaryFlightPlan();
    const int rev = revisionLeg_;
    // The inbound course comes from the leg before, so the first leg of the plan cannot take a
    // computed hold.
    if (rev < 1 || rev >= plan->getLegCount()) return;
    // An owned copy, because the name is compared again after rebuildHold has worked on the legs
    // it was read from.
    const std::u16string name(wideFieldView(plan->Legs[rev].Name));
    FlightPlanLeg& fix = plan->Legs[rev];
    fix.HoldFix = 1;
    const double course = plan->Legs[rev - 1].CourseToNext;
    // The fraction is cut off: 273.8 becomes 273. A course outside 0 to 360, or NaN, becomes 0.
    fix.InboundCourse = course >= 0.0 && course <= 360.0 ? static_cast<int>(course) : 0;
    fix.TurnDirection = 2;
    fix.HoldTime = fix.CrossingAltitude <= kHighHoldAltitude ? kLowHoldSeconds : kHighHoldSeconds;
    // Knots times seconds over 3600 gives nautical miles: 210 knots for 60 seconds is 3.5.
    // HoldTime must be set first.
    fix.HoldDistance = static_cast<float>(holdSpeed(fix) * fix.HoldTime / 3600.0);
    holdTimeEntered_ = 1;
    rebuildHold();
    // Inserting the hold can shift the leg's index, so it is found again by name, starting two
    // legs earlier: from 3 when it was 5, from 0 when it was 1. If no name matches, the old index
    // stays.
    for (int i = rev - 2 < 0 ? 0 : rev - 2; i < plan->getLegCount(); ++i) {
        if (wideFieldView(plan->Legs[i].Name) == name) {
            revisionLeg_ = i;
            break;
        }
    }
}

void McduDisplay::enterHoldInboundCourse(int) {
    if (!hasScratchpadText()) return;
    const std::optional<int> course = mcdu_number::readInteger(scratchpad());
    // Both 0 and 360 are accepted. A refused course gives no message and stays in the scratchpad.
    if (!course || *course < 0 || *course > 360) return;
    startTemporaryPlan();
    FlightPlanLeg* fix = revisionLeg();
    if (!fix) return;
    fix->InboundCourse = *course;
    rebuildHold();
    // With the mark cleared, the title drops COMPUTED and the REVERT TO prompt appears.
    computedHold_ = 0;
    clearScratchpad();
}

void McduDisplay::enterHoldTurnDirection(int) {
    if (!hasScratchpadText()) return;
    const std::u16string_view text = scratchpad();
    if (text != u"L" && text != u"R") {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    startTemporaryPlan();
    FlightPlanLeg* fix = revisionLeg();
    if (!fix) return;
    // The text is a view of the scratchpad, so it must be read before clearScratchpad runs.
    fix->TurnDirection = text == u"L" ? 1 : 2;
    computedHold_ = 0;
    clearScratchpad();
    rebuildHold();
}

// Takes one half of time/distance and derives the other: "1.5" or "1.5/" is minutes, "/6" is
// nautical miles. Giving both is refused, since speed ties them together.
void McduDisplay::enterHoldTimeDistance(int) {
    if (!hasScratchpadText()) return;
    const std::u16string_view text = scratchpad();
    const std::size_t slash = text.find(u'/');
    const std::u16string_view timePart = text.substr(0, slash);
    const std::u16string_view distancePart =
        slash == std::u16string_view::npos ? std::u16string_view() : text.substr(slash + 1);
    if (!timePart.empty() && !distancePart.empty()) {
        showMessage(u"NOT ALLOWED");
        return;
    }
    const bool time = !timePart.empty();
    const std::optional<double> value = mcdu_number::readReal(time ? timePart : distancePart);
    if (!value || *value <= 0.0 || *value > (time ? kMaxHoldMinutes : kMaxHoldDistanceNm)) {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    startTemporaryPlan();
    FlightPlanLeg* fix = revisionLeg();
    if (!fix) return;
    // One speed serves both directions. At 200 knots, 1.5 minutes becomes 90 seconds and 5.0 NM,
    // while "/6" becomes 6 NM and 108 seconds, shown as 1.8.
    const double speed = holdSpeed(*fix);
    if (time) {
        fix->HoldTime = static_cast<float>(*value * 60.0);
        fix->HoldDistance = static_cast<float>(speed * fix->HoldTime / 3600.0);
        holdTimeEntered_ = 1;
    } else {
        fix->HoldDistance = static_cast<float>(*value);
        fix->HoldTime = static_cast<float>(fix->HoldDistance / speed * 3600.0);
        holdTimeEntered_ = 0;
    }
    computedHold_ = 0;
    clearScratchpad();
    rebuildHold();
}

void McduDisplay::pressHoldExit(int) {
    if (Fmgc* f = fmgc()) f->toggleHoldExit();
}

void McduDisplay::drawHoldPage() {
    McduPage& p = current();
    // Emptied before the early return, so no title of an earlier hold is left when there is
    // nothing to draw.
    p.title[0] = 0;
    const FlightPlanLeg* fix = revisionLeg();
    FlightPlan* plan = revisedPlan();
    const Fmgc* f = fmgc();
    if (!fix || !plan || !f) return;
    const std::u16string_view words = computedHold_ ? u"COMPUTED HOLD AT" : u"HOLD AT";
    const std::u16string_view name = wideFieldView(fix->Name);
    measureTitle(std::u16string(words) + u" " + std::u16string(name));
    drawSplitTitle(words, name);

    const int colour = temporaryPlan_ ? kMcduYellow : -1;
    p.dataColour[kL1] = p.dataColour[kL2] = p.dataColour[kL3] = colour;
    char text[32];
    std::snprintf(text, sizeof text, "%d", fix->InboundCourse);
    copyWideField(p.data[kL1], wideOf(text) + u"\u00B0");
    // A turn direction other than 1 is drawn as R.
    copyWideField(p.data[kL2], fix->TurnDirection == 1 ? u"L" : u"R");
    char timeText[32], distanceText[32];
    // HoldTime is kept in seconds and shown in minutes: 90 is drawn as "1.5/".
    std::snprintf(timeText, sizeof timeText, "%.1f/", static_cast<double>(fix->HoldTime) / 60.0);
    std::snprintf(distanceText, sizeof distanceText, "%.1f", static_cast<double>(fix->HoldDistance));
    // The derived half is drawn small and the entered half large, as holdTimeEntered_ tells.
    drawCompositeField(kL3, false, wideOf(timeText), holdTimeEntered_ == 0, false, wideOf(distanceText),
                       holdTimeEntered_ == 1, false);

    if (computedHold_) {
        p.labels[kR2][0] = 0;
        p.data[kR2][0] = 0;
        // The handler goes together with the text, so the blank key does nothing.
        p.handlers[kR2] = nullptr;
    } else {
        copyWideField(p.labels[kR2], u"REVERT TO");
        p.labelColour[kR2] = kMcduDataFontColour;
        copyWideField(p.data[kR2], u"COMPUTED~");
        p.handlers[kR2] = &McduDisplay::makeComputedHold;
    }
    // While a change is pending, the erase and insert prompts replace RETURN and the hold exit.
    if (temporaryPlan_) {
        showEraseInsertPrompts();
        return;
    }
    copyWideField(p.data[kL6], u"< RETURN");
    p.dataColour[kL6] = -1;
    p.handlers[kL6] = &McduDisplay::returnToCallingPage;
    const int active = plan->getActiveLegIndex();
    // The exit is offered when the next leg is a hold and the active leg is one to four past the
    // revision leg: with revision leg 6, active legs 7 to 10.
    if (f->isNextLegHold() && active > revisionLeg_ && active <= revisionLeg_ + kMaxLegsBeyondFix) {
        const bool armed = f->isHoldExitArmed() != 0;
        copyWideField(p.data[kR6], armed ? u"EXIT" : u"EXIT ~");
        p.dataColour[kR6] = armed ? -1 : kMcduBoxColour;
        // The key stays live once armed, so another press toggles the exit back.
        p.handlers[kR6] = &McduDisplay::pressHoldExit;
    } else {
        p.data[kR6][0] = 0;
        p.dataColour[kR6] = -1;
        p.handlers[kR6] = nullptr;
    }
}
