// PERF CLB, CRZ and DES: the speed mode of each phase, its ECON speed and
// Mach, a preselected speed or Mach, the destination time and fuel, and in the
// active climb and descent the prediction to a level the pilot enters. A page
// is active while the FMS phase is its own; an active climb or descent follows
// the speed the FCU selects.
#include <cstdio>
#include <string>

#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "frame/base/display_text.h"
#include "frame/base/number_conversion.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/speed_conversions.h"
#include "frame/base/time_text.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"
#include "systems/autoflight_logic.h"
#include "systems/performance_tables.h"

namespace gfx = platform::gfx;

namespace {

// Fields count down the left side from 0 and down the right side from 6. The same number indexes a
// page's labels, data, colours, handlers and composite flags.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL6 = 5;
constexpr int kR1 = 6, kR2 = 7, kR3 = 8;
// The preselection's speed and Mach ranges; both Mach bounds are refused.
constexpr int kLowestSpeed = 100, kHighestSpeed = 399;
constexpr double kLowestMach = 0.1, kHighestMach = 1.0;
// The equivalents shown beside a preselection: a speed below this, a Mach within these.
constexpr double kEquivalentSpeedBelow = 381.0;
constexpr double kEquivalentMachFrom = 0.5, kEquivalentMachTo = 0.84;
// The predictions' speed factor: the tables are flown at 300 kt.
constexpr double kTableSpeedFactor = 0.0033333334;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
AutoflightLogic* autoflight() { return sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }

// Arguments pass through snprintf's variable arguments, so each must match its format: an int for
// %d, a double for %.2f. That is why callers cast before formatting. Text beyond 63 characters is
// cut off.
template <typename... Args>
std::u16string formatted(const char* format, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return toWideDisplayText(text);
}

// What a phase page shows of its phase's speeds.
struct PhaseSpeeds {
    // 0 is ECON and 2 is EXPEDITE; other values are drawn as a selected speed or Mach.
    int mode;
    int speed;     // preselected, -1 none
    double mach;   // preselected, -1 none
    // Non-zero while ECON applies. It decides which of the two choices carries the asterisk before
    // the phase begins.
    int econ;
    int econSpeed;
    double econMach;
};

// Reads the values once per draw, so the drawing code needs no switch of its own. Descent is the
// default branch, because drawPerfPhasePage has already refused ids outside the three pages.
PhaseSpeeds phaseSpeeds(const Fmgc& f, int page) {
    switch (page) {
    case kPagePerfClimb:
        return {f.getClimbSpeedMode(), f.getPreselectedClimbSpeed(), f.getPreselectedClimbMach(),
                f.isClimbSpeedEcon(), f.getEconClimbSpeed(), f.getEconClimbMach()};
    case kPagePerfCruise:
        return {f.getCruiseSpeedMode(), f.getPreselectedCruiseSpeed(), f.getPreselectedCruiseMach(),
                f.isCruiseSpeedEcon(), f.getEconCruiseSpeed(), f.getEconCruiseMach()};
    default:
        return {f.getDescentSpeedMode(), f.getPreselectedDescentSpeed(), f.getPreselectedDescentMach(),
                f.isDescentSpeedEcon(), f.getEconDescentSpeed(), f.getEconDescentMach()};
    }
}

// Gives 3 for climb, 4 for cruise and 5 for descent, which needs the three page ids to be
// consecutive. phaseFlags_ is indexed by two less, so climb reads flag 1 and descent flag 3.
int phaseOfPage(int page) { return page - kPagePerfClimb + 3; }

// The present airspeed and Mach serve as the reference for the conversion, so an equivalent
// changes with the flight condition even when the preselection does not.
double machEquivalent(double knots) {
    return indicatedAirspeedToMach(SimVars::getIndicatedAirspeedKnots(), SimVars::getMach(), knots);
}
double speedEquivalent(double mach) {
    return machToIndicatedAirspeed(SimVars::getIndicatedAirspeedKnots(), SimVars::getMach(), mach);
}

// "hhmm" of a time in seconds.
std::u16string hoursMinutes(int seconds) { return formatted("%02d%02d", (seconds / 3600) % 100, (seconds / 60) % 60); }

// A clock text without its colon: the hardware's four digits.
std::u16string fourDigits(std::u16string text) {
    // "12:34" becomes "1234"; the dashes of an unknown time hold no colon and pass through
    // unchanged.
    std::erase(text, u':');
    return text;
}

// The weight the climb and descent tables are read with, kg: the take-off
// weight, or the present gross weight before the take-off weight is known.
int tableWeightKg(const Fmgc& f) {
    const double takeoff = f.getTakeoffWeightKg();
    return number_conversion::truncToInt(takeoff > 0.0 ? takeoff : f.getGrossWeightKg());
}

// The factor a selected speed puts on the tables' time and distance.
double speedFactor(int mode, int preselectedSpeed) {
    // A mode of 0 or a preselection by Mach alone (speed -1) gives 1.0. With a non-zero mode, 250
    // kt gives about 0.83. The result is above zero in every case, and the distance predictions
    // depend on that because they divide by it.
    return mode != 0 && preselectedSpeed > 0 ? preselectedSpeed * kTableSpeedFactor : 1.0;
}

}  // namespace

void McduDisplay::resetPerfPhaseState() {
    descentAuto_ = 0;
    // -1 means no level entered. drawPredictionToLevel stops at a level below 1, so the zero time
    // and distance set next are not shown.
    predictionLevel_ = -1;
    predictionSeconds_ = 0;
    predictionDistance_ = 0;
    fuelQuantitySource_ = 0;
    for (DescentWind& w : descentWinds_) w = DescentWind{};
    cabinRate_ = -350;
}

// The destination's time on the L1 line: from take-off, or the clock time once the take-off time is known.
void McduDisplay::drawDestinationTime() {
    Fmgc* f = fmgc();
    if (!f) return;
    // Zero is a valid take-off time, so only a negative one counts as not yet known.
    const bool utc = f->getTakeoffTime() >= 0;
    const float centre = sizeX() * 0.5f;
    drawText(utc ? u"UTC" : u"TIME", kMcduSmallFont, kMcduSmallFontColour, centre, labelY_[kL1],
             gfx::StringAlignment::center);
    // "UTC " is padded to the length of "TIME", so either word covers the other on the hardware
    // line.
    streamText(10, 1, utc ? u"UTC " : u"TIME", true, kMcduSmallFontColour);
    const FlightPlan* plan = revisedPlan();
    // The leg is looked up only when the plan has legs, since an empty plan has no arrival to
    // index. Without a leg the seconds stay 0 and the dashes remain.
    const FlightPlanLeg* arrival = plan && plan->getLegCount() > 0 ? plan->getLeg(plan->getArrivalIndex()) : nullptr;
    const int seconds = arrival ? arrival->PredictedTime : 0;
    std::u16string value = u"----";
    if (seconds > 0) {
        // With a take-off time of 36000 s and 5400 s of flight, the clock time is that of 41400 s,
        // half past eleven. Before take-off the same 5400 s reads 0130.
        value = utc ? toWideDisplayText(formatClockTimeText(f->getTakeoffTime() + seconds).c_str())
                    : hoursMinutes(seconds);
    }
    drawText(value, kMcduDataFont, kMcduDataFontColour, centre, dataY_[kL1], gfx::StringAlignment::center);
    streamText(10, 2, fourDigits(value), false, kMcduDataFontColour);
}

// Only draws: the level, seconds and distance were stored by enterClimbPredictionLevel or
// enterDescentPredictionLevel when the pilot made the entry.
void McduDisplay::drawPredictionToLevel(int page, int speedMode) {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = pages_[page];
    const float centre = sizeX() * 0.5f;
    drawText(u"PRED TO", kMcduSmallFont, kMcduSmallFontColour, centre, dataY_[kL2], gfx::StringAlignment::center);
    if (predictionLevel_ < 1) {
        p.data[kR2][0] = 0;
        return;
    }
    copyWideField(p.labels[kR3], u"DIST");
    // The level is held in feet. With a transition altitude of 18000, 9000 is shown as 9000 and
    // 25000 as FL250; the transition altitude itself already reads as a flight level.
    copyWideField(p.data[kR2], predictionLevel_ < f->getTransitionAltitude() ? formatted("%d", predictionLevel_)
                                                                              : formatted("FL%d", predictionLevel_ / 100));
    const bool utc = f->getTakeoffTime() >= 0;
    drawText(utc ? u"UTC" : u"TIME", kMcduSmallFont, kMcduSmallFontColour, centre, labelY_[kL3],
             gfx::StringAlignment::center);
    // Seconds of the present time are left out, so the sum is good to the minute.
    const int now = SimVars::getZuluHour() * 3600 + SimVars::getZuluMinute() * 60;
    const std::u16string time = utc ? toWideDisplayText(formatClockTimeText(predictionSeconds_ + now).c_str())
                                    : hoursMinutes(predictionSeconds_);
    const float y = speedMode == 0 ? dataY_[kL3] : dataY_[kL4];
    drawText(time, kMcduSmallFont, kMcduGreen, centre, y, gfx::StringAlignment::center);
    drawText(formatted("%d", predictionDistance_), kMcduSmallFont, kMcduGreen, sizeX() * 0.95f, y,
             gfx::StringAlignment::far);
}

void McduDisplay::drawPerfPhasePage() {
    Fmgc* f = fmgc();
    if (!f) return;
    const int id = currentPage_;
    // The phase number and the page's fields are derived from this id, so another page must not
    // get past here.
    if (id < kPagePerfClimb || id > kPagePerfDescent) return;
    McduPage& p = pages_[id];
    const bool descent = id == kPagePerfDescent;
    const int phase = phaseOfPage(id);
    const bool active = phaseFlags_[phase - 2] != 0;

    // 1. A descent level the aircraft has passed has no prediction left.
    if (descent && SimVars::getBaroAltitudeFeetTruncated() < predictionLevel_) predictionLevel_ = -1;

    // 2. Title.
    const std::u16string_view title = id == kPagePerfClimb ? u"CLB" : id == kPagePerfCruise ? u"CRZ" : u"DES";
    // Centres the title on the hardware: three letters give 12 - 1, column 11.
    drawPerfTitle(title, active, 12 - static_cast<int>(title.size()) / 2);

    // 3. L6: the approach phase activation on the active page, else the previous phase.
    if (active) {
        // Both branches set the colours, the L6 texts and the handler on each draw, so nothing of
        // the other state is left when the phase begins or ends.
        p.dataColour[kL2] = kMcduGreen;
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
        // One handler serves both the ACTIVATE and the CONFIRM state; only the texts and colours
        // above depend on approachConfirmation_.
        p.handlers[kL6] = &McduDisplay::activateApproachPhase;
        // The brackets for an entry go once cruise is active. A preselection that is still held is
        // drawn back into L4 in step 4.
        if (id == kPagePerfCruise) p.labels[kL4][0] = 0, p.data[kL4][0] = 0;
    } else {
        p.dataColour[kL2] = -1;
        copyWideField(p.labels[kL6], u"PREV");
        p.labelColour[kL6] = kMcduSmallFontColour;
        copyWideField(p.data[kL6], u"< PHASE");
        p.dataColour[kL6] = -1;
        p.handlers[kL6] = &McduDisplay::previousPerfPhasePage;
    }

    // 4. The preselection field.
    const PhaseSpeeds v = phaseSpeeds(*f, id);
    const int s = v.speed;
    const double m = v.mach;
    // Descent shows its preselection on L3, where its ECON values also go; climb and cruise keep
    // L4 for it.
    const int field = descent ? kL3 : kL4;
    // The asterisk marks the choice not in use: the preselection while ECON applies, the ECON line
    // otherwise. It appears only before the phase, and not on DES.
    const char* integerFormat = v.econ && !active && !descent ? "*%d" : "%d";
    // Nothing is preselected. The empty brackets invite an entry, so they are left out once the
    // phase is active.
    if (s < 1 && m <= 0.0) {
        if (!active && !descent) copyWideField(p.data[field], v.econ ? u"*[    ]" : u"[    ]");
    } else {
        std::u16string speedText, machText;
        if (s < 1) {
            machText = formatted("%.2f", m);
            const double knots = speedEquivalent(m);
            // A Mach preselected alone gets its speed equivalent only below 381 kt; otherwise the
            // Mach stands by itself and keeps its leading zero.
            if (knots < kEquivalentSpeedBelow) speedText = formatted(integerFormat, static_cast<int>(knots));
        } else {
            speedText = formatted(integerFormat, s);
            const double mach = m > 0.0 ? m : machEquivalent(s);
            // A preselected Mach is shown whatever its value; the range limits only one computed
            // from the speed. An equivalent of 0.45 is dropped and the speed stands alone.
            if (m > 0.0 || (mach >= kEquivalentMachFrom && mach <= kEquivalentMachTo)) machText = formatted("%.2f", mach);
        }
        // 250 and Mach 0.78 read as 250, a slash and .78.
        if (!speedText.empty() && !machText.empty()) machText[0] = u'/';
        // -1 marks a half that was not preselected, so these flags tell the computed half from the
        // entered one.
        drawCompositeField(field, false, speedText, s < 0, false, machText, m < 0.0, false);
    }

    // 5. ACT MODE.
    if (v.mode == 0) {
        copyWideField(p.data[kL1], u"ECON");
    } else if (v.mode == 2) {
        copyWideField(p.data[kL1], u"EXPEDITE");
    } else {
        // Only descent has the AUTO speed, so its wording is kept off the other two pages even
        // while descentAuto_ is set.
        const bool automatic = descent && descentAuto_;
        const char* speedWord = automatic ? "AUTO SPD" : "SPD";
        const char* machWord = automatic ? "AUTO MACH" : "MACH";
        if (s > 0 && m > 0.0) {
            // With both preselected, the lower one in knots is named. For 300 kt and a Mach worth
            // 340 kt this reads SPD 300; when the Mach is worth only 280 kt, the Mach is shown.
            copyWideField(p.data[kL1], speedEquivalent(m) >= s ? formatted("%s %d", speedWord, s)
                                                               : formatted("%s %.2f", machWord, m));
        } else if (s > 0) {
            copyWideField(p.data[kL1], formatted("%s %d", speedWord, s));
        } else if (m > 0.0) {
            copyWideField(p.data[kL1], formatted("%s %.2f", machWord, m));
        }
    }

    // 6. Cost index.
    copyWideField(p.data[kL2], formatted("%d", f->getCostIndex()));

    // 7. ECON speed and Mach; on DES they share L3 with the preselection drawn above.
    if (!descent) {
        copyWideField(p.data[kL3], formatted(!v.econ && !active ? "*%d/%.2f" : "%d/%.2f", v.econSpeed, v.econMach));
    } else if (!p.composite[kL3]) {
        // Written only while L3 holds no composite, or it would replace the preselection. Mach
        // comes first here, the order enterDescentSpeed takes it in.
        copyWideField(p.data[kL3], formatted("%.2f/%d", v.econMach, v.econSpeed));
    }

    // 8-9. Destination time and fuel.
    drawDestinationTime();
    const FlightPlan* plan = revisedPlan();
    const FlightPlanLeg* arrival = plan && plan->getLegCount() > 0 ? plan->getLeg(plan->getArrivalIndex()) : nullptr;
    // Shown in thousands with one decimal: 5240 reads 5.2. Zero or less counts as not predicted
    // and gives the dashes.
    copyWideField(p.data[kR1], arrival && arrival->PredictedFuel > 0.0f
                                   ? formatted("%.1f", static_cast<double>(arrival->PredictedFuel) * 0.001)
                                   : u"--.-");

    // 10. PRED TO, in the active climb and descent.
    if (active && id != kPagePerfCruise) drawPredictionToLevel(id, v.mode);

    // 11. The page moves on with the phase.
    if (f->getFmsFlightPhase() > phase) currentPage_ = id + 1;
}

// The shared drawing runs first and the FCU values are stored after it, so a change of the
// selected speed shows at the next draw.
void McduDisplay::drawPerfClimbPage() {
    drawPerfPhasePage();
    Fmgc* f = fmgc();
    const AutoflightLogic* af = autoflight();
    if (!f || !af || !phaseFlags_[1]) return;
    // The page is named outright because the shared drawing may already have moved currentPage_ on
    // to cruise.
    McduPage& p = pages_[kPagePerfClimb];
    p.dataColour[kL4] = kMcduGreen;
    if (!af->isManagedSpeed()) {
        // Remembers that a selected speed was seen. Until then a speed preselected before the
        // climb survives managed speed; afterwards a return to managed speed erases it.
        climbSpeedWasSelected_ = 1;
        f->setClimbSpeedMode(1);
        // 1 means the FCU shows a Mach; in the other case its speed is taken in knots.
        if (af->getSpeedDisplay() == 1) {
            f->setPreselectedClimbMach(SimVars::getAutopilotMach());
        } else {
            f->setPreselectedClimbSpeed(SimVars::getAutopilotSpeed());
        }
    } else if (climbSpeedWasSelected_) {
        f->setPreselectedClimbSpeedMach(-1, -1.0);
        f->setClimbSpeedMode(0);
        p.labels[kL4][0] = 0;
        p.data[kL4][0] = 0;
        // Cleared together with the texts, so that L4 no longer counts as a two-part field.
        p.composite[kL4] = 0;
    }
}

void McduDisplay::drawPerfCruisePage() { drawPerfPhasePage(); }

void McduDisplay::drawPerfDescentPage() {
    drawPerfPhasePage();
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = pages_[kPagePerfDescent];
    if (!phaseFlags_[3]) {
        p.labels[kL4][0] = 0;
        p.data[kL4][0] = 0;
        return;
    }
    p.dataColour[kL3] = kMcduGreen;
    const AutoflightLogic* af = autoflight();
    // Missing autoflight logic is treated as managed speed, so the page falls back to AUTO or ECON
    // and does not read an FCU speed.
    if (!af || af->isManagedSpeed()) {
        p.labels[kL4][0] = 0;
        p.data[kL4][0] = 0;
        if (descentAuto_) {
            // Managed speed in AUTO takes the FMGC's AUTO speed and Mach afresh on each draw,
            // replacing what was preselected.
            f->setPreselectedDescentSpeedMach(f->getDescentAutoSpeed(), f->getDescentAutoMach());
            f->setDescentSpeedMode(1);
        } else {
            f->setPreselectedDescentSpeedMach(-1, -1.0);
            f->setDescentSpeedMode(0);
        }
        // Leaves L3 free for the ECON pair, which step 7 of the shared drawing writes only when
        // this flag is clear.
        p.composite[kL3] = 0;
        return;
    }
    // A speed selected on the FCU takes precedence over AUTO and ECON. descentAuto_ is not
    // touched, so AUTO resumes when the speed is managed again.
    f->setDescentSpeedMode(1);
    if (af->getSpeedDisplay() == 1) {
        f->setPreselectedDescentMach(SimVars::getAutopilotMach());
    } else {
        f->setPreselectedDescentSpeed(SimVars::getAutopilotSpeed());
    }
}

// Entries ---------------------------------------------------------------------

void McduDisplay::selectClimbEcon(int) {
    // Only the mode is set; no call here clears the preselection.
    if (Fmgc* f = fmgc()) f->setClimbSpeedMode(0);
}

void McduDisplay::selectCruiseEcon(int) {
    if (Fmgc* f = fmgc()) f->setCruiseSpeedMode(0);
}

void McduDisplay::enterClimbSpeedMach(int) { enterPhaseSpeedMach(kPagePerfClimb); }
void McduDisplay::enterCruiseSpeedMach(int) { enterPhaseSpeedMach(kPagePerfCruise); }

// "speed/Mach", ".Mach" or "speed" into the climb or cruise preselection, before that phase.
void McduDisplay::enterPhaseSpeedMach(int page) {
    Fmgc* f = fmgc();
    const bool climb = page == kPagePerfClimb;
    // Ignored without a message once the phase is active, because the FCU then supplies the climb
    // speed and the cruise entry is closed.
    if (!f || phaseFlags_[climb ? 1 : 2] || !hasScratchpadText()) return;
    const std::u16string typed(scratchpad());
    const SplitEntry split = splitScratchpad(u"/");
    if (!split.hasFirst) return refuseWith(u"FORMAT ERROR", typed);
    // -1 stands for text that is no integer as well as for a speed outside 100 to 399, so callers
    // need one test for both.
    const auto speedIn = [](std::u16string_view text) {
        const int knots = mcdu_number::readInteger(text).value_or(-1);
        return knots >= kLowestSpeed && knots <= kHighestSpeed ? knots : -1;
    };
    const auto machIn = [](std::u16string_view text) {
        const double mach = mcdu_number::readReal(text).value_or(-1.0);
        return mach > kLowestMach && mach < kHighestMach ? mach : -1.0;
    };
    // Both halves are checked before either is stored: in 250/1.2 the bad Mach refuses the good
    // speed too.
    if (split.hasSecond) {
        const int knots = speedIn(split.first);
        const double mach = machIn(split.second);
        if (knots < 0 || mach < 0.0) return refuseWith(u"FORMAT ERROR", typed);
        climb ? f->setPreselectedClimbSpeedMach(knots, mach) : f->setPreselectedCruiseSpeedMach(knots, mach);
    } else if (split.first.find(u'.') != std::u16string_view::npos) {
        // The decimal point alone tells the forms apart: .78 is read as a Mach, while 78 is read
        // as a speed and refused as below 100.
        const double mach = machIn(split.first);
        if (mach < 0.0) return refuseWith(u"FORMAT ERROR", typed);
        climb ? f->setPreselectedClimbMach(mach) : f->setPreselectedCruiseMach(mach);
    } else {
        const int knots = speedIn(split.first);
        if (knots < 0) return refuseWith(u"FORMAT ERROR", typed);
        climb ? f->setPreselectedClimbSpeed(knots) : f->setPreselectedCruiseSpeed(knots);
    }
    // Reached only after a value has been stored, so a refused entry leaves the mode and the
    // scratchpad handling to the refusal.
    pages_[page].entered[kL4] = 1;
    climb ? f->setClimbSpeedMode(1) : f->setCruiseSpeedMode(1);
    clearScratchpad();
}

// "Mach/speed", ".Mach" or "speed", or nothing: the descent speed follows the FMGC's AUTO speed.
void McduDisplay::enterDescentSpeed(int field) {
    Fmgc* f = fmgc();
    if (!f || phaseFlags_[3]) return;
    // A pending CLR is used up here before the scratchpad is looked at; it ends AUTO and returns
    // the field to ECON.
    if (clrShown_) {
        resetDescentAutoSpeed(field);
        clrShown_ = 0;
        return;
    }
    if (hasScratchpadText()) {
        const std::u16string typed(scratchpad());
        const SplitEntry split = splitScratchpad(u"/");
        if (!split.hasFirst) return refuseWith(u"FORMAT ERROR", typed);
        // Read before the form is known. For a plain 280 the Mach test fails, but the last branch
        // does not look at it.
        const double mach = mcdu_number::readReal(split.first).value_or(-1.0);
        const bool machOk = mach > kLowestMach && mach < kHighestMach;
        if (split.hasSecond) {
            const int knots = mcdu_number::readInteger(split.second).value_or(-1);
            if (!machOk || knots < kLowestSpeed || knots > kHighestSpeed) return refuseWith(u"FORMAT ERROR", typed);
            f->setPreselectedDescentSpeedMach(knots, mach);
        } else if (split.first.find(u'.') != std::u16string_view::npos) {
            if (!machOk) return refuseWith(u"FORMAT ERROR", typed);
            f->setPreselectedDescentMach(mach);
        } else {
            const int knots = mcdu_number::readInteger(split.first).value_or(-1);
            if (knots < kLowestSpeed || knots > kHighestSpeed) return refuseWith(u"FORMAT ERROR", typed);
            f->setPreselectedDescentSpeed(knots);
        }
    }
    McduPage& p = pages_[kPagePerfDescent];
    // Also reached with an empty scratchpad: AUTO is switched on and the preselection keeps what
    // it held. From the active descent on, drawPerfDescentPage supplies the AUTO values.
    descentAuto_ = 1;
    p.entered[kL3] = 1;
    f->setDescentSpeedMode(1);
    // The shared drawing does not set this label or size, so they stay until resetDescentAutoSpeed
    // puts ECON back.
    copyWideField(p.labels[kL3], u"AUTO SPD");
    p.small[kL3] = 0;
    p.dataColour[kL3] = kMcduDataFontColour;
    clearScratchpad();
}

// Undoes enterDescentSpeed: preselection, mode and the look of L3 go back together, as the next
// draw relies on all of them agreeing.
void McduDisplay::resetDescentAutoSpeed(int) {
    McduPage& p = pages_[kPagePerfDescent];
    descentAuto_ = 0;
    if (Fmgc* f = fmgc()) {
        f->setPreselectedDescentSpeedMach(-1, -1.0);
        f->setDescentSpeedMode(0);
    }
    p.composite[kL3] = 0;
    copyWideField(p.labels[kL3], u"ECON");
    p.small[kL3] = 1;
    p.dataColour[kL3] = kMcduGreen;
}

void McduDisplay::enterClimbPredictionLevel(int field) {
    Fmgc* f = fmgc();
    if (!f || !hasScratchpadText()) return;
    const int level = enterFlightLevelField(field);
    // A level above the cruise altitude would not be reached in the climb. Zero or less from the
    // field counts as no usable level.
    if (level <= 0 || level > f->getCruiseAltitude()) {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    predictionLevel_ = level;
    const int altitude = SimVars::getBaroAltitudeFeetTruncated();
    const int weight = tableWeightKg(*f);
    const double c = speedFactor(f->getClimbSpeedMode(), f->getPreselectedClimbSpeed());
    // The distance still to fly is the table's value at the level less its value at the present
    // altitude. At a factor of 1.0, 90 less 40 leaves 50. Both readings must use the same weight.
    predictionDistance_ = static_cast<int>((getClimbDistance(level, weight) - getClimbDistance(altitude, weight)) / c);
    predictionSeconds_ = static_cast<int>(c * (getClimbTime(level, weight) - getClimbTime(altitude, weight)));
}

void McduDisplay::enterDescentPredictionLevel(int field) {
    Fmgc* f = fmgc();
    if (!f || !hasScratchpadText()) return;
    const int level = enterFlightLevelField(field);
    const int altitude = SimVars::getBaroAltitudeFeetTruncated();
    // The level must lie strictly below the present altitude, so at 9000 ft an entry of 9000 is
    // refused.
    if (level <= 0 || level >= altitude) {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    predictionLevel_ = level;
    const int weight = tableWeightKg(*f);
    const double c = speedFactor(f->getDescentSpeedMode(), f->getPreselectedDescentSpeed());
    // The terms are the other way round from the climb, because the aircraft now starts at the
    // higher altitude and the difference must come out positive.
    predictionDistance_ =
        static_cast<int>((getDescentDistance(altitude, weight) - getDescentDistance(level, weight)) / c);
    predictionSeconds_ = static_cast<int>(c * (getDescentTime(altitude, weight) - getDescentTime(level, weight)));
}

void McduDisplay::showDescentForecast(int) {
    // Stored so that the forecast page can lead back to PERF CRZ.
    returnPage_ = kPagePerfCruise;
    currentPage_ = kPageDescentForecast;
}
