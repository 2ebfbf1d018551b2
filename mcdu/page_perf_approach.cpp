// PERF APPR and PERF GO AROUND: the approach data the landing is flown with,
// the go-around thrust altitudes, and the two-press activation of the
// approach phase.
#include <cstdio>
#include <string>

#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "frame/base/display_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"

namespace {

// Shows and takes the approach data, most of which is kept in the FMGC and read back from there at
// each draw. The entered flag of a field tells a typed value from a computed or missing one and so
// decides its text or its size. Once the flight phase has gone past approach, drawing the approach
// page switches to the go-around page and offers the way back, which activateApproachPhase grants
// on the second press.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6, kR2 = 7, kR3 = 8, kR4 = 9, kR5 = 10, kR6 = 11;
constexpr int kNoInteger = -9999;
constexpr int kLandingConf3 = 4, kLandingFull = 5;
// Within this distance of the destination the QNH is asked for.
constexpr double kQnhMandatoryNm = 180.0;
// A QNH below this is in inches of mercury.
constexpr float kInchesBelow = 33.0f;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// The format must take exactly one double, and longer results are cut to fit the buffer.
std::u16string printed(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return toWideDisplayText(text);
}
std::u16string integerText(int value) { return printed("%.0f", value); }

}  // namespace

// The first press just raises approachConfirmation_, which makes the go-around page ask for
// confirmation. The second lowers it again, so a later activation needs two presses too.
void McduDisplay::activateApproachPhase(int) {
    if (!approachConfirmation_) {
        approachConfirmation_ = 1;
        return;
    }
    approachConfirmation_ = 0;
    goAroundOffer_ = 0;
    current().dataColour[kL6] = -1;
    // The phase has to be 6 or less by the next draw, otherwise drawPerfApproachPage turns
    // straight back to the go-around page.
    if (Fmgc* f = fmgc()) f->enterApproachPhase();
    currentPage_ = kPagePerfApproach;
}

void McduDisplay::drawPerfApproachPage() {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = pages_[kPagePerfApproach];
    const int phase = f->getFmsFlightPhase();
    drawPerfTitle(u"APPR", phase == 6, 10);

    if (p.entered[kL1]) {
        // The size of the number tells the unit: 29.92 keeps its two decimals, 1013 is shown
        // whole.
        copyWideField(p.data[kL1], printed(approachQnh_ < kInchesBelow ? "%.2f" : "%.0f", approachQnh_));
        p.mandatory[kL1] = 0;
        p.bracket[kL1] = 0;
    } else {
        const FlightPlan* plan = f->getActiveFlightPlan();
        // At exactly 180 the entry is still optional, and without a plan it is never demanded.
        const bool near = plan && plan->getDistanceToDestination() < kQnhMandatoryNm;
        copyWideField(p.data[kL1], near ? u"XXXX" : u"[    ]");
        p.mandatory[kL1] = near ? 1 : 0;
        p.bracket[kL1] = near ? 0 : 1;
    }
    if (p.entered[kL2]) copyWideField(p.data[kL2], integerText(approachTemperature_) + u"\u00B0");
    if (p.entered[kL3]) {
        copyWideField(p.data[kL3], integerText(f->getApproachWindDirection()) + u"\u00B0/" +
                                       integerText(f->getApproachWindSpeed()));
    }
    copyWideField(p.data[kL4], integerText(f->getTransitionAltitude()));
    // Small type marks a value the pilot has not typed; the speed below follows the same rule.
    p.small[kL4] = p.entered[kL4] ? 0 : 1;
    const double weightKg = f->getGrossWeightKg();
    // Asked for with the present weight and flap setting, so the figure shown can move as fuel is
    // burnt.
    copyWideField(p.data[kL5], integerText(f->getApproachSpeed(f->getLandingFlapConfig(), weightKg)));
    p.small[kL5] = p.entered[kL5] ? 0 : 1;

    FlightPlan* plan = f->getActiveFlightPlan();
    const RunwayRecord* runway = plan ? plan->getArrivalRunway() : nullptr;
    // The ident is tested besides the ID, so a record without a name shows dashes and not a blank
    // field.
    const bool hasRunway = runway && runway->ID >= 0 && runway->Ident[0] != 0;
    copyWideField(p.data[kR1], hasRunway ? wideFieldView(runway->Ident) : u"---");
    // The view points into a temporary string that lives until this call ends, so it must not be
    // moved into a variable.
    copyWideField(p.data[kR2], p.entered[kR2] && f->getMda() >= 0 ? std::u16string_view(integerText(f->getMda()))
                                                                   : u"[   ]");
    copyWideField(p.data[kR3], p.entered[kR3] && f->getDh() >= 0 ? std::u16string_view(integerText(f->getDh()))
                                                                  : u"[   ]");
    // The star and the small type mark the setting that can still be chosen, the plain large text
    // the one in force.
    const bool full = f->getLandingFlapConfig() != kLandingConf3;
    copyWideField(p.data[kR4], full ? u"CONF 3*" : u"CONF 3");
    p.small[kR4] = full ? 1 : 0;
    copyWideField(p.data[kR5], full ? u"FULL" : u"FULL*");
    p.small[kR5] = full ? 0 : 1;

    drawPerfSpeedColumn(1);
    // Phase 6 is the approach itself, the value that marks the title as active above; anything
    // later belongs to the go-around page.
    if (phase > 6) {
        currentPage_ = kPagePerfGoAround;
        goAroundOffer_ = 1;
    }
}

// Both branches write the same fields in full, because what one draw leaves in the page is still
// there at the next.
void McduDisplay::drawPerfGoAroundPage() {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = pages_[kPagePerfGoAround];
    drawPerfTitle(u"GO AROUND", f->getFmsFlightPhase() == 7, 7);
    if (goAroundOffer_) {
        if (approachConfirmation_) {
            copyWideField(p.labels[kL6], u"CONFIRM ");
            p.labelColour[kL6] = kMcduBoxColour;
            copyWideField(p.data[kL6], u"APPR PHASE*");
            p.dataColour[kL6] = kMcduBoxColour;
        } else {
            copyWideField(p.labels[kL6], u"ACTIVATE");
            p.labelColour[kL6] = kMcduDataFontColour;
            copyWideField(p.data[kL6], u"~APPR PHASE");
            p.dataColour[kL6] = -1;
        }
        p.handlers[kL6] = &McduDisplay::activateApproachPhase;
        copyWideField(p.labels[kR6], u"NEXT");
        copyWideField(p.data[kR6], u"PHASE >");
        p.handlers[kR6] = &McduDisplay::nextPerfPhasePage;
    } else {
        copyWideField(p.labels[kL6], u"PREV");
        p.labelColour[kL6] = kMcduSmallFontColour;
        copyWideField(p.data[kL6], u"< PHASE");
        p.dataColour[kL6] = -1;
        p.handlers[kL6] = &McduDisplay::previousPerfPhasePage;
        p.labels[kR6][0] = 0;
        p.data[kR6][0] = 0;
        // Removed along with the text, or the empty key would still lead to the next phase.
        p.handlers[kR6] = nullptr;
    }
    const int generated = f->getDefaultReductionAltitude();
    // A generated altitude is replaced by the default one at each draw, while a typed one is read
    // back from the FMGC; the two halves are decided separately.
    drawCompositeField(kL5, false,
                       integerText(reductionGenerated_ ? generated : f->getReductionAltitude()) + u"/",
                       reductionGenerated_ != 0, false,
                       integerText(accelerationGenerated_ ? generated : f->getAccelerationAltitude()),
                       accelerationGenerated_ != 0, false);
    if (!p.entered[kR5]) copyWideField(p.data[kR5], integerText(generated));
    drawPerfSpeedColumn(0);
}

void McduDisplay::enterApproachTemperature(int field) {
    const int celsius = parseScratchpadInteger(field);
    // Compared with the special value and not with zero, since -5 is a proper temperature.
    if (celsius == kNoInteger) {
        showMessage(u"FORMAT ERROR");
        return;
    }
    approachTemperature_ = celsius;
}

void McduDisplay::enterApproachWind(int field) {
    Fmgc* f = fmgc();
    if (!f || !hasScratchpadText()) return;
    // Kept because the refusal hands the whole text back after it has been split.
    const std::u16string typed(scratchpad());
    const SplitEntry split = splitScratchpad(u"/");
    // Both parts are needed; an unreadable one reads as out of range.
    const int direction = split.hasFirst ? mcdu_number::readInteger(split.first).value_or(-1) : -1;
    // A missing speed and an unreadable one both become -1 and fail the range test below. So
    // 270/15 is taken, while 270 alone is refused before either value is stored.
    const int speed = split.hasSecond ? mcdu_number::readInteger(split.second).value_or(-1) : -1;
    if (direction < 0 || direction > 360 || speed < 0) {
        refuseWith(u"FORMAT ERROR", typed);
        return;
    }
    f->setApproachWindDirection(direction);
    f->setApproachWindSpeed(speed);
    current().entered[field] = 1;
    clearScratchpad();
}

void McduDisplay::enterApproachSpeed(int field) {
    Fmgc* f = fmgc();
    if (!f) return;
    if (clrShown_) {
        // With CLR shown the key withdraws the typed speed; -1 stands for none, and the field
        // returns to small type.
        f->setApproachSpeed(-1);
        current().entered[field] = 0;
        clrShown_ = 0;
        return;
    }
    const int knots = parseScratchpadInteger(field);
    // Zero and negative results are ignored, which covers the value for an unreadable entry as
    // well.
    if (knots > 0) f->setApproachSpeed(knots);
}

// MDA and DH exclude each other: a valid entry here withdraws the DH and its entered flag, and
// enterDh does the reverse. The other value is dropped after the new one has been accepted, so a
// bad entry changes neither in the FMGC.
void McduDisplay::enterMda(int field) {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = current();
    if (clrShown_) {
        f->setMda(-1);
        p.entered[kR2] = 0;
        clrShown_ = 0;
        return;
    }
    const int feet = parseScratchpadInteger(field);
    if (feet < 1) return;
    f->setMda(feet);
    f->setDh(-1);
    p.entered[kR3] = 0;
}

void McduDisplay::enterDh(int field) {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = current();
    if (clrShown_) {
        f->setDh(-1);
        p.entered[kR3] = 0;
        clrShown_ = 0;
        return;
    }
    // With nothing typed, the decision height set in the simulator is put into the scratchpad, and
    // a second press enters it like a typed one.
    if (!hasScratchpadText()) {
        setScratchpad(integerText(SimVars::getDecisionHeight()));
        return;
    }
    const int feet = parseScratchpadInteger(field);
    if (feet < 1) return;
    f->setDh(feet);
    f->setMda(-1);
    p.entered[kR2] = 0;
}

// Only the setting changes here; the star and the approach speed follow at the next draw.
void McduDisplay::selectLandingConf3(int) {
    if (Fmgc* f = fmgc()) f->setLandingFlapConfig(kLandingConf3);
}

void McduDisplay::selectLandingFull(int) {
    if (Fmgc* f = fmgc()) f->setLandingFlapConfig(kLandingFull);
}
