// INIT B: fuel and weights before engine start. Taxi fuel, route and final
// reserves, ZFW CG and ZFW, block fuel; the FMGC's trip, extra fuel and
// weights shown in thousands of the display unit. An engine running hands
// the page over to FUEL PRED.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "fm/fmgc_entry_limits.h"
#include "frame/base/display_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"
#include "platform/gauge/panel_services.h"

namespace {

constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6, kR2 = 7, kR4 = 9, kR5 = 10;
// Entries are typed in thousands and stored in whole units, so 0.2 becomes 200; drawing multiplies
// by kPerThousand to go back.
constexpr double kThousand = 1000.0;

// The weights are typed in the display unit: kilograms or pounds.
double kilogramsPerUnit(const Fmgc& f) { return f.getUnit() == 1 ? 1.0 : Fmgc::kPoundFactor; }
constexpr double kPerThousand = 0.001;
// Restored when the pilot presses the taxi fuel key with CLR shown.
constexpr double kDefaultTaxiFuel = 200.0;
constexpr double kDefaultCg = 25.0;
// The simulator's centre of gravity, aircraft variable 158.
constexpr int kCgVariable = 158;
// The user-experience level that offers nothing from the simulator.
constexpr int kExpertUser = 2;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

template <typename... Args>
std::u16string formatted(const char* format, Args... args) {
    // Longer results are cut at 63 characters, which the short figures on this page do not reach.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return toWideDisplayText(text);
}

// "hhmm" of a time in minutes.
std::u16string hoursMinutes(int minutes) { return formatted("%02d%02d", minutes / 60, minutes % 60); }

double simulatorCgPercent() {
    const double cg =
        platform::gauge::getAircraftVariable(kCgVariable, platform::gauge::getUnitsCode("percent"), 0);
    // A reading outside 0 to 100, or NaN, is replaced by 25 so that the offered entry stays
    // plausible.
    return cg >= 0.0 && cg <= 100.0 ? cg : kDefaultCg;
}

bool allEnginesStopped() {
    const EcamWarnings* w = sharedData().getPointer<EcamWarnings>(kSlotAircraftSystems);
    // Without the warnings object the engines count as stopped, which keeps the page open.
    return !w || w->areAllEnginesStopped();
}

}  // namespace

// CLR restores the default in small print. A typed value must be above zero and is shown large;
// unreadable text is ignored without a message and stays in the scratchpad.
void McduDisplay::enterTaxiFuel(int field) {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = current();
    if (clrShown_) {
        f->setTaxiFuel(kDefaultTaxiFuel);
        p.small[field] = 1;
        // Using up the CLR here keeps the next key press from clearing another field.
        clrShown_ = 0;
        return;
    }
    if (!hasScratchpadText()) return;
    const double tonnes = mcdu_number::readWholeReal(scratchpad()).value_or(-1.0);
    if (!(tonnes > 0.0)) return;
    f->setTaxiFuel(tonnes * kThousand);
    p.entered[field] = 1;
    p.small[field] = 0;
    clearScratchpad();
}

// Takes fuel or a percentage, never both: "1.2" is fuel in thousands and "/5" is five percent. CLR
// has no effect on this field.
void McduDisplay::enterRouteReserve(int) {
    Fmgc* f = fmgc();
    if (!f || clrShown_ || !hasScratchpadText()) return;
    const std::u16string typed(scratchpad());
    const SplitEntry split = splitScratchpad(u"/");
    // refuseWith puts the whole entry back, because the split has already cut the scratchpad.
    if (split.hasFirst && split.hasSecond) return refuseWith(u"FORMAT ERROR", typed);
    if (split.hasFirst) {
        const double fuel = mcdu_number::readWholeReal(split.first).value_or(-1.0);
        if (!(fuel > 0.0)) return refuseWith(u"NOT ALLOWED", typed);
        f->setRouteReserveFuel(fuel * kThousand);
        // drawReserveLines passes these marks as the small-print flags. Zero therefore draws the
        // half just typed large, and one draws the other half small.
        routeReserveFuelEntered_ = 0;
        routeReservePercentEntered_ = 1;
    } else if (split.hasSecond) {
        const double percent = mcdu_number::readWholeReal(split.second).value_or(-1.0);
        if (!(percent > 0.0 && percent < 100.0)) return refuseWith(u"NOT ALLOWED", typed);
        f->setRouteReservePercent(percent);
        routeReserveFuelEntered_ = 1;
        routeReservePercentEntered_ = 0;
    } else {
        return refuseWith(u"", typed);
    }
    clearScratchpad();
}

// Takes fuel or time, with the same rule of one half per entry. Zero fuel is accepted here, unlike
// in the route reserve, and CLR also sets it to zero.
void McduDisplay::enterFinalReserve(int) {
    Fmgc* f = fmgc();
    if (!f) return;
    if (clrShown_) {
        f->setFinalFuel(0.0);
        clrShown_ = 0;
        return;
    }
    if (!hasScratchpadText()) return;
    const std::u16string typed(scratchpad());
    const SplitEntry split = splitScratchpad(u"/");
    if (split.hasFirst && split.hasSecond) return refuseWith(u"FORMAT ERROR", typed);
    if (split.hasFirst) {
        const double fuel = mcdu_number::readWholeReal(split.first).value_or(-1.0);
        if (!(fuel >= 0.0)) return refuseWith(u"NOT ALLOWED", typed);
        f->setFinalFuel(fuel * kThousand);
        finalFuelSmall_ = 0;
        finalTimeSmall_ = 1;
    } else if (split.hasSecond) {
        const int t = mcdu_number::readWholeInteger(split.second).value_or(-1);
        if (t < 0 || t > 2399) return refuseWith(u"NOT ALLOWED", typed);
        // Below 60 minutes; from 100 on hhmm; anything else is neither.
        int minutes = 0;
        // "/45" is 45 minutes and "/130" is 1 * 60 + 30 = 90. "/75" fits neither form, and "/175"
        // has 75 minutes in its last two digits, so both are a FORMAT ERROR.
        if (t < 60) minutes = t;
        else if (t >= 100 && t % 100 < 60) minutes = (t / 100) * 60 + t % 100;
        else return refuseWith(u"FORMAT ERROR", typed);
        f->setFinalTime(minutes);
        finalFuelSmall_ = 1;
        finalTimeSmall_ = 0;
    } else {
        return refuseWith(u"", typed);
    }
    clearScratchpad();
}

// An empty scratchpad is filled with the simulator's CG and ZFW, and a second press enters them.
// Typed text may hold the CG alone, "28.3", the ZFW alone, "/61.5", or both.
void McduDisplay::enterZfwCg(int field) {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = current();
    if (!hasScratchpadText()) {
        // At the expert level the pilot must work the figures out, so nothing is offered.
        if (SimVars::getUserExperience() == kExpertUser) return;
        const double zfw = f->getUnit() == 1 ? SimVars::getZeroFuelWeightKg() : SimVars::getZeroFuelWeightPounds();
        // A weight that is not finite is offered as 0.0, which the entry check below refuses if it
        // is confirmed.
        setScratchpad(formatted("%.1f/%.1f", simulatorCgPercent(), std::isfinite(zfw) ? zfw * kPerThousand : 0.0));
        return;
    }
    const std::u16string typed(scratchpad());
    const SplitEntry split = splitScratchpad(u"/");
    if (split.hasFirst) {
        const double cg = mcdu_number::readWholeReal(split.first).value_or(-1.0);
        if (!(cg > 0.0 && cg < 100.0)) return refuseWith(u"ENTRY OUT OF RANGE", typed);
        f->setZfwCg(cg);
        p.small[field] = 0;
    }
    // With no ZFW half, a valid CG completes the entry; with neither half, the text is put back
    // without a message.
    if (!split.hasSecond) {
        if (!split.hasFirst) return refuseWith(u"", typed);
        clearScratchpad();
        return;
    }
    const double zfw = mcdu_number::readWholeReal(split.second).value_or(-1.0);
    // The limits are in kilograms while the FMGC is given the display unit, so the conversion
    // serves this test alone. In pounds, 135.0 is stored as 135000 but tested as 135000 *
    // kPoundFactor.
    if (!(zfw > 0.0) || !fmgc_limits::isZeroFuelWeightKg(zfw * kThousand * kilogramsPerUnit(*f))) {
        return refuseWith(u"ENTRY OUT OF RANGE", typed);
    }
    f->setZfw(zfw * kThousand);
    p.entered[field] = 1;
    // A ZFW without block fuel opens the BLOCK field: boxes to fill, marked mandatory, with its
    // key now connected. An existing block fuel is left as it is.
    if (f->getBlockFuel() <= 0.0) {
        copyWideField(p.labels[kR2], u"BLOCK");
        copyWideField(p.data[kR2], u"XX.X");
        p.entered[kR2] = 0;
        p.mandatory[kR2] = 1;
        p.handlers[kR2] = &McduDisplay::enterBlockFuel;
    }
    clearScratchpad();
}

// Offers the simulator's total fuel on an empty scratchpad, in the unit the FMGC uses, so that a
// second press stores it without conversion.
void McduDisplay::enterBlockFuel(int field) {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = current();
    if (!hasScratchpadText()) {
        if (SimVars::getUserExperience() == kExpertUser) return;
        const double fuel = f->getUnit() == 1 ? SimVars::getTotalFuelKg() : SimVars::getTotalFuelPounds();
        setScratchpad(formatted("%.1f", std::isfinite(fuel) ? fuel * kPerThousand : 0.0));
        return;
    }
    const double tonnes = mcdu_number::readWholeReal(scratchpad()).value_or(-1.0);
    // Unreadable text became -1 above, so it is refused here along with zero and negative fuel;
    // the limits come next.
    if (!(tonnes > 0.0)) {
        showMessage(u"FORMAT ERROR");
        return;
    }
    if (!fmgc_limits::isBlockFuelKg(tonnes * kThousand * kilogramsPerUnit(*f))) {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    f->setBlockFuel(tonnes * kThousand);
    p.entered[field] = 1;
    p.mandatory[field] = 0;
    clearScratchpad();
}

// Redraws from the FMGC's figures. Weights, block fuel and trip are written just when positive, so
// until then those fields keep the text they already have.
void McduDisplay::drawInitFuelPage() {
    // Once an engine runs the fuel is FUEL PRED's; this frame already draws that page.
    if (!allEnginesStopped()) {
        currentPage_ = kPageFuelPrediction;
        return;
    }
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = pages_[kPageInitB];
    copyWideField(p.data[kL1], formatted("%.1f", f->getTaxiFuel() * kPerThousand));

    const double zfw = f->getZfw();
    const char16_t box = mandatoryChar_;
    // Five characters without a terminating zero, which is why the string below is built with an
    // explicit length.
    const char16_t boxes[] = {box, box, box, u'.', box};
    const std::u16string zfwText = zfw > 0.0 ? formatted("%.1f", zfw * kPerThousand) : std::u16string(boxes, 5);
    drawCompositeField(kR1, true, formatted("%.1f/", f->getZfwCg()), p.small[kR1] != 0, false, zfwText, false,
                       zfw <= 0.0);

    if (f->getBlockFuel() > 0.0) {
        copyWideField(p.data[kR2], formatted("%.1f", f->getBlockFuel() * kPerThousand));
        // Connects the key also when the block fuel was set without a ZFW entry on this page.
        p.handlers[kR2] = &McduDisplay::enterBlockFuel;
    }
    if (f->getTakeoffWeight() > 0.0) copyWideField(p.data[kR4], formatted("%.1f", f->getTakeoffWeight() * kPerThousand));
    if (f->getLandingWeight() > 0.0) copyWideField(p.data[kR5], formatted("%.1f", f->getLandingWeight() * kPerThousand));
    // Fuel and time are shown as a pair or not at all: 12300 and 105 minutes give "12.3/0145".
    if (f->getTripFuel() > 0.0 && f->getTripTime() > 0) {
        copyWideField(p.data[kL2], formatted("%.1f/", f->getTripFuel() * kPerThousand) + hoursMinutes(f->getTripTime()));
    }

    drawReserveLines(kL3, kL5);

    if (f->getExtraFuel() > 0.0 && f->getExtraTime() > 0) {
        copyWideField(p.data[kL6], formatted("%.1f/", f->getExtraFuel() * kPerThousand) + hoursMinutes(f->getExtraTime()));
    } else {
        // Unlike the trip field, this one returns to dashes when the extra fuel or time is no
        // longer positive.
        copyWideField(p.data[kL6], u"--.-/----");
    }
}

// The caller chooses the two fields; INIT B passes L3 and L5. In each, the half that was not typed
// is drawn small, as set by enterRouteReserve and enterFinalReserve.
void McduDisplay::drawReserveLines(int reserveField, int finalField) {
    const Fmgc* f = fmgc();
    if (!f) return;
    const double reserve = f->getRouteReserveFuel();
    const double percent = f->getRouteReservePercent();
    // Each half falls back to dashes by itself, so a percentage can stand beside a fuel figure
    // that is not there yet.
    drawCompositeField(reserveField, false,
                       reserve > 0.0 ? formatted("%.1f/", reserve * kPerThousand) : u"- - . - /",
                       routeReserveFuelEntered_ != 0, false, percent > 0.0 ? formatted("%.1f", percent) : u"--.-",
                       routeReservePercentEntered_ != 0, false);

    const double finalFuel = f->getFinalFuel();
    const int finalTime = f->getFinalTime();
    // A final time below one minute counts as none and is drawn as dashes.
    drawCompositeField(finalField, false,
                       finalFuel > 0.0 ? formatted("%.1f/", finalFuel * kPerThousand) : u"- - . - /",
                       finalFuelSmall_ != 0, false, finalTime >= 1 ? hoursMinutes(finalTime) : u"----",
                       finalTimeSmall_ != 0, false);
}
