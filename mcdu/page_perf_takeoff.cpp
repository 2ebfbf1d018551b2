// PERF TAKE OFF and what every PERF page shares: the phase keys and the
// F=/S=/O= speed column. The take-off data can be changed only until the
// aircraft is airborne; the page then hands over to PERF CLB.
#include <cstdio>
#include <string>

#include "fm/fmgc.h"
#include "fm/fmgc_entry_limits.h"
#include "fm/flight_plan.h"
#include "frame/base/display_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/hardware_presence.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"

namespace {

constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4;
constexpr int kR1 = 6, kR2 = 7, kR4 = 9, kR5 = 10;
// Below the generated altitude a reduction or acceleration may lie this far, no further.
constexpr int kReductionMarginFt = 1100;
constexpr int kDefaultTransitionAltitude = 18000;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// The longest 32-bit value has eleven characters with its sign, so sixteen are enough with the
// terminator.
std::u16string integerText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return toWideDisplayText(text);
}

}  // namespace

// Phase keys ----------------------------------------------------------------

void McduDisplay::nextPerfPhasePage(int) {
    // Only the page shown changes, not the flight phase. Approach and go-around lead to each
    // other, so pressing on from descent ends up alternating between the two.
    switch (currentPage_) {
    case kPagePerfTakeOff: currentPage_ = kPagePerfClimb; break;
    case kPagePerfClimb: currentPage_ = kPagePerfCruise; break;
    case kPagePerfCruise: currentPage_ = kPagePerfDescent; break;
    case kPagePerfDescent:
    case kPagePerfGoAround: currentPage_ = kPagePerfApproach; break;
    case kPagePerfApproach: currentPage_ = kPagePerfGoAround; break;
    default: break;
    }
}

// Steps straight back from go-around to take-off, which has no page before it and so ignores the
// key.
void McduDisplay::previousPerfPhasePage(int) {
    switch (currentPage_) {
    case kPagePerfClimb: currentPage_ = kPagePerfTakeOff; break;
    case kPagePerfCruise: currentPage_ = kPagePerfClimb; break;
    case kPagePerfDescent: currentPage_ = kPagePerfCruise; break;
    case kPagePerfApproach: currentPage_ = kPagePerfDescent; break;
    case kPagePerfGoAround: currentPage_ = kPagePerfApproach; break;
    default: break;
    }
}

// Drawing helpers -------------------------------------------------------------

void McduDisplay::streamTextAt(int column, int row, bool small, bool green, std::u16string_view text) {
    // Without the hardware nothing is streamed; callers need no check of their own.
    if (!isMcduHardwarePresent()) return;
    // Size and colour are both set before each write, so a text does not depend on what was sent
    // before it.
    if (small) {
        screenStream_.smallText();
    } else {
        screenStream_.largeText();
    }
    if (green) {
        screenStream_.setGreen();
    } else {
        screenStream_.setWhite();
    }
    screenStream_.writeAt(column, row, toNarrowDisplayText(text));
}

// Draws the title twice, on the screen by its centre and on the hardware by column. The hardware
// position has to come from the caller, as it depends on the title's length.
void McduDisplay::drawPerfTitle(std::u16string_view title, bool active, int streamColumn) {
    drawText(title, kMcduTitleFont, active ? kMcduGreen : kMcduTitleFontColour, sizeX() * 0.5f, titleY_,
             platform::gfx::StringAlignment::center);
    streamTextAt(streamColumn, 0, false, active, title);
}

void McduDisplay::drawPerfSpeedColumn(int withVls) {
    const Fmgc* f = fmgc();
    if (!f) return;
    // With VLS the column moves one place to the right on the hardware only; the screen positions
    // stay the same.
    const int c = withVls ? 1 : 0;
    const float centre = sizeX() * 0.5f;
    const std::u16string_view labels[3] = {u"FLP RETR", u"SLT RETR", u"CLEAN"};
    const std::u16string_view names[3] = {u"F=", u"S=", u"O="};
    const double weightKg = f->getGrossWeightKg();
    const bool weightKnown = f->getGrossWeight() > 0.0;
    // Computed even without a known weight; weightKnown then keeps the results off the display and
    // dashes appear.
    const double speeds[3] = {Fmgc::facFlapRetractionSpeed(weightKg), Fmgc::facSlatRetractionSpeed(weightKg),
                              Fmgc::facGreenDotSpeed(weightKg)};
    const int labelColumns[3] = {c + 7, c + 7, c + 8};
    for (int row = 0; row < 3; ++row) {
        drawText(labels[row], kMcduSmallFont, kMcduSmallFontColour, centre, labelY_[row],
                 platform::gfx::StringAlignment::center);
        drawText(names[row], kMcduDataFont, kMcduMainFontColour, sizeX() * 0.4f, dataY_[row],
                 platform::gfx::StringAlignment::near);
        // The fraction is cut, not rounded: 143.9 shows as 143. A result below 1 gives dashes as
        // well.
        const int knots = static_cast<int>(speeds[row]);
        const std::u16string value = weightKnown && knots > 0 ? integerText(knots) : u"---";
        drawText(value, kMcduDataFont, kMcduGreen, sizeX() * 0.48f, dataY_[row], platform::gfx::StringAlignment::near);
        streamTextAt(labelColumns[row], 2 * row + 1, true, false, labels[row]);
        streamTextAt(c + 8, 2 * row + 2, false, false, names[row]);
        streamTextAt(c + 10, 2 * row + 2, false, true, value);
    }
    if (!withVls) return;
    drawText(u"VLS", kMcduSmallFont, kMcduSmallFontColour, centre, labelY_[kL5], platform::gfx::StringAlignment::center);
    // Uses the landing flap configuration, not the present one, so the value is the one for the
    // landing.
    const std::u16string vls =
        weightKnown ? integerText(f->getLowestSelectableSpeed(f->getLandingFlapConfig(), weightKg)) : u"---";
    drawText(vls, kMcduDataFont, kMcduGreen, centre, dataY_[kL5], platform::gfx::StringAlignment::center);
    streamTextAt(10, 9, true, false, u"VLS");
    streamTextAt(10, 10, false, true, vls);
}

// PERF TAKE OFF -------------------------------------------------------------------

void McduDisplay::drawPerfTakeoffPage() {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = pages_[kPagePerfTakeOff];
    const bool beforeTakeoff = phaseFlags_[0] != 0;
    drawPerfTitle(u"TAKE OFF", beforeTakeoff, 8);

    const int speeds[3] = {f->getV1(), f->getVr(), f->getV2()};
    const bool computedShown = SimVars::getUserExperience() == 0;
    for (int i = kL1; i <= kL3; ++i) {
        // At experience level 0 a positive speed counts as entered without a pilot entry. At the
        // other levels a speed is never marked here, only unmarked when it has become negative.
        if (computedShown) {
            p.entered[i] = speeds[i] > 0;
        } else if (speeds[i] < 0) {
            p.entered[i] = 0;
        }
        // The reverse of the entered flag, so a missing speed is shown as XXX and as required.
        p.mandatory[i] = p.entered[i] ? 0 : 1;
        // The view points into a temporary string that lives only to the end of this statement.
        // The copy must therefore happen here; a view kept for later would dangle.
        copyWideField(p.data[i], p.entered[i] ? std::u16string_view(integerText(speeds[i])) : u"XXX");
    }

    copyWideField(p.data[kL4], integerText(f->getTransitionAltitude()));
    // The default is shown small and the pilot's own value in full size.
    p.small[kL4] = p.entered[kL4] ? 0 : 1;

    const int generated = f->getDefaultReductionAltitude();
    // While a value is still generated it is written again on each draw and so follows a change of
    // the default. An entry clears the flag, and the pilot's value then stays.
    if (reductionGenerated_) f->setReductionAltitude(generated);
    if (accelerationGenerated_) f->setAccelerationAltitude(generated);
    drawCompositeField(kL5, false, integerText(f->getReductionAltitude()) + u"/", reductionGenerated_ != 0, false,
                       integerText(f->getAccelerationAltitude()), accelerationGenerated_ != 0, false);

    FlightPlan* plan = f->getActiveFlightPlan();
    const RunwayRecord* runway = plan ? plan->getDepartureRunway() : nullptr;
    // A record counts only with a valid number and a non-empty identifier; otherwise the field
    // shows dashes.
    const bool hasRunway = runway && runway->ID >= 0 && runway->Ident[0] != 0;
    copyWideField(p.data[kR1], hasRunway ? wideFieldView(runway->Ident) : u"---");

    if (!p.entered[kR2]) copyWideField(p.data[kR2], f->getUnit() == 1 ? u"(M) [      ]*" : u"(FT) [      ]*");

    // A negative temperature means none is set, which brings the brackets back. Zero is a real
    // value and is kept.
    if (f->getFlexTemp() < 0) p.entered[kR4] = 0;
    copyWideField(p.data[kR4], p.entered[kR4] ? std::u16string_view(integerText(f->getFlexTemp())) : u"[      ]*");

    // Until the pilot enters one, the engine-out acceleration altitude shows the same generated
    // altitude as the reduction.
    if (!p.entered[kR5]) copyWideField(p.data[kR5], integerText(generated));

    drawPerfSpeedColumn(0);
    // Phases above 2 come after take-off, so the climb page takes over at the next draw.
    if (f->getFmsFlightPhase() > 2) currentPage_ = kPagePerfClimb;
}

// Serves V1, VR and V2; the field number decides which speed is offered and which is stored.
void McduDisplay::enterTakeoffSpeed(int field) {
    Fmgc* f = fmgc();
    if (!f || !phaseFlags_[0]) return;
    if (!hasScratchpadText() && SimVars::getUserExperience() != 2) {
        // The computed speed is offered for a second press to confirm.
        const int offered = field == kL1 ? f->getV1() : field == kL2 ? f->getVr() : f->getV2();
        // Only fills the scratchpad. The speed is stored by the next press, which then finds text
        // and passes the same range check as a typed value.
        if (offered > 0) setScratchpad(integerText(offered));
        return;
    }
    // No value means the entry was not accepted, and the stored speed stays as it was.
    const std::optional<int> knots = takeIntegerWithin(field, fmgc_limits::isTakeoffSpeed);
    if (!knots) return;
    if (field == kL1) f->setV1(*knots);
    if (field == kL2) f->setVr(*knots);
    if (field == kL3) f->setV2(*knots);
}

void McduDisplay::enterV1(int field) { enterTakeoffSpeed(field); }
void McduDisplay::enterVr(int field) { enterTakeoffSpeed(field); }
void McduDisplay::enterV2(int field) { enterTakeoffSpeed(field); }

void McduDisplay::enterTransitionAltitude(int field) {
    Fmgc* f = fmgc();
    if (!f) return;
    // CLR restores 18000 and drops the entered flag, so the next draw shows the value small again.
    if (clrShown_) {
        f->setTransitionAltitude(kDefaultTransitionAltitude);
        current().entered[field] = 0;
        clrShown_ = 0;
        return;
    }
    if (const std::optional<int> feet = takeIntegerWithin(field, fmgc_limits::isTransitionAltitude)) {
        f->setTransitionAltitude(*feet);
    }
}

void McduDisplay::enterThrustReductionAcceleration(int) {
    Fmgc* f = fmgc();
    if (!f || !phaseFlags_[0]) return;
    const int generated = f->getDefaultReductionAltitude();
    if (clrShown_) {
        // CLR returns both halves to generated values at once; there is no way here to reset only
        // one.
        reductionGenerated_ = accelerationGenerated_ = 1;
        f->setReductionAltitude(generated);
        f->setAccelerationAltitude(generated);
        clrShown_ = 0;
        return;
    }
    if (!hasScratchpadText()) return;
    const std::u16string typed(scratchpad());
    // Values and flags are saved first, because the flags change before the entry has been
    // checked.
    const int oldReduction = f->getReductionAltitude(), oldAcceleration = f->getAccelerationAltitude();
    const int oldReductionGenerated = reductionGenerated_, oldAccelerationGenerated = accelerationGenerated_;
    int reduction = oldReduction, acceleration = oldAcceleration;
    const SplitEntry split = splitScratchpad(u"/");
    // A missing or unreadable half becomes 0 and leaves its old value in force. An entry of /2500
    // thus changes only the acceleration altitude.
    const int first = split.hasFirst ? mcdu_number::readInteger(split.first).value_or(0) : 0;
    const int second = split.hasSecond ? mcdu_number::readInteger(split.second).value_or(0) : 0;
    if (first > 0) reduction = first, reductionGenerated_ = 0;
    if (second > 0) acceleration = second, accelerationGenerated_ = 0;
    // With a generated altitude of 2000 the floor is 900, and 900 itself is accepted.
    const int floor = generated - kReductionMarginFt;
    // Checks the resulting pair, not just the typed half. With an acceleration of 2000 in force, a
    // reduction of 2200 entered alone is refused, because acceleration may not begin below
    // reduction.
    if (acceleration >= reduction && reduction >= floor && acceleration >= floor) {
        f->setReductionAltitude(reduction);
        f->setAccelerationAltitude(acceleration);
        clearScratchpad();
        return;
    }
    // Puts the flags back as well as the altitudes. Otherwise a refused entry would stop the
    // values from following the generated altitude.
    reductionGenerated_ = oldReductionGenerated;
    accelerationGenerated_ = oldAccelerationGenerated;
    f->setReductionAltitude(oldReduction);
    f->setAccelerationAltitude(oldAcceleration);
    refuseWith(u"NOT ALLOWED", typed);
}

void McduDisplay::enterTakeoffShift(int field) {
    const int shift = parseScratchpadInteger(field);
    // Zero and negative results change nothing, so the field keeps its earlier text.
    if (shift >= 1) copyWideField(current().data[field], integerText(shift));
}

void McduDisplay::enterFlapsThs(int field) {
    if (!phaseFlags_[0] || !hasScratchpadText()) return;
    const std::u16string typed(scratchpad());
    const SplitEntry split = splitScratchpad(u"/");
    // 0 means no match. Flaps 1, 2 and 3 are stored as 2, 3 and 4, one above the number typed;
    // other text before the slash is refused.
    int configuration = 0;
    if (split.first == u"1") configuration = 2;
    if (split.first == u"2") configuration = 3;
    if (split.first == u"3") configuration = 4;
    if (!configuration) {
        refuseWith(u"NOT ALLOWED", typed);
        return;
    }
    takeoffFlapConfiguration_ = configuration;
    // The text is assembled and copied to the page before the scratchpad is cleared, as the split
    // parts come from it. An entry of 2 alone reads 2/---.
    std::u16string text(split.first);
    text += u'/';
    text += split.hasSecond ? split.second : u"---";
    McduPage& p = current();
    copyWideField(p.data[field], text);
    p.entered[field] = 1;
    clearScratchpad();
}

void McduDisplay::enterFlexTemperature(int field) {
    Fmgc* f = fmgc();
    if (!f || !phaseFlags_[0]) return;
    // An empty scratchpad receives the default temperature, which a second press then enters. At
    // experience level 2 nothing is offered.
    if (!hasScratchpadText() && SimVars::getUserExperience() != 2) {
        setScratchpad(integerText(f->getDefaultFlexTemp()));
        return;
    }
    if (const std::optional<int> celsius = takeIntegerWithin(field, fmgc_limits::isFlexTemperature)) {
        f->setFlexTemp(*celsius);
    }
}

// The altitude is kept only as the page's text and is not passed to the FMGC, unlike the reduction
// and acceleration altitudes.
void McduDisplay::enterEngineOutAcceleration(int field) {
    const std::optional<int> feet = takeIntegerWithin(field, fmgc_limits::isAccelerationAltitude);
    if (!feet) return;
    McduPage& p = current();
    copyWideField(p.data[field], integerText(*feet));
    p.small[field] = 0;
}
