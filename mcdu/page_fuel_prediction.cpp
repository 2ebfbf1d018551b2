// FUEL PRED: the destination's time and fuel, the gross weight and CG, the
// reserves as INIT B keeps them, the extra fuel and the fuel on board with
// the quantity it is read from. Weights and fuel in thousands of the display unit.
#include <cmath>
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

constexpr int kL1 = 0, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6, kR3 = 8, kR4 = 9, kR6InitA = 11;
constexpr double kThousand = 1000.0;
constexpr double kPerThousand = 0.001;
// The user-experience level that offers nothing from the simulator.
constexpr int kExpertUser = 2;
// Indexed by fuelQuantitySource_: 0 for both sources, 1 for FF, 2 for FQ.
constexpr const char* kSourceTexts[] = {"FF+FQ", "FF", "FQ"};

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

template <typename... Args>
std::u16string formatted(const char* format, Args... args) {
    // Text longer than 63 characters is cut, not written past the buffer.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return toWideDisplayText(text);
}

}  // namespace

void McduDisplay::drawFuelPredictionPage() {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = pages_[kPageFuelPrediction];
    drawDestinationTime();

    const FlightPlan* plan = revisedPlan();
    // The leg count is checked first, so an empty plan gives no arrival and the fields below show
    // dashes.
    const FlightPlanLeg* arrival = plan && plan->getLegCount() > 0 ? plan->getLeg(plan->getArrivalIndex()) : nullptr;
    copyWideField(p.data[kL1], arrival && arrival->ID >= 0 ? wideFieldView(arrival->Name) : u"- - - -");

    const double weight = f->getGrossWeight();
    const char16_t box = mandatoryChar_;
    // Boxes in the shape of a weight such as "164.5" ask for the entry as long as no gross weight
    // is known.
    const char16_t boxes[] = {box, box, box, u'.', box};
    drawCompositeField(kL3, false, weight > 0.0 ? formatted("%.1f", weight * kPerThousand) : std::u16string(boxes, 5),
                       false, !(weight > 0.0), formatted("/%.1f", f->getZfwCg()), false, false);

    drawReserveLines(kL4, kL5);

    if (f->getExtraFuel() > 0.0 && f->getExtraTime() > 0) {
        const int minutes = f->getExtraTime();
        // Extra time is in minutes: 1200 of fuel and 95 minutes give "1.2/0135".
        copyWideField(p.data[kL6], formatted("%.1f/%02d%02d", f->getExtraFuel() * kPerThousand, minutes / 60, minutes % 60));
    }

    copyWideField(p.data[kR1], arrival && arrival->PredictedFuel > 0.0f
                                   ? formatted("%.1f", static_cast<double>(arrival->PredictedFuel) * kPerThousand)
                                   : u"--.-");
    // A value outside the table falls back to 0 before it is used as an index.
    const int source = fuelQuantitySource_ >= 0 && fuelQuantitySource_ <= 2 ? fuelQuantitySource_ : 0;
    copyWideField(p.data[kR3], formatted("%.2f/%s", f->getFuelOnBoard() * kPerThousand, kSourceTexts[source]));
    // The tropopause counts as entered just when the pilot filled that field on INIT A; otherwise
    // the default is shown.
    const int tropopause = pages_[kPageInitA].entered[kR6InitA] ? f->getTropopause() : f->getDefaultTropopause();
    copyWideField(p.data[kR4], formatted("%d", f->getCruiseTemperature()) + u"\u00B0/" + formatted("%d", tropopause));
}

void McduDisplay::enterGrossWeightCg(int) {
    Fmgc* f = fmgc();
    if (!f) return;
    // With an empty scratchpad the key offers the simulator's weight for the pilot to confirm:
    // 64500 gives "64.5/25". It stores nothing, and expert users get no offer.
    if (!hasScratchpadText()) {
        if (SimVars::getUserExperience() == kExpertUser) return;
        const double weight = f->getUnit() == 1 ? SimVars::getGrossWeightKg() : SimVars::getGrossWeightPounds();
        setScratchpad(formatted("%.1f/25", std::isfinite(weight) ? weight * kPerThousand : 0.0));
        return;
    }
    // Weight and CG are checked apart, so a good half is stored even when the other is refused.
    const SplitEntry split = splitScratchpad(u"/");
    const char16_t* message = nullptr;
    if (split.hasFirst) {
        // An unreadable number becomes -1 and fails the same test as one that is out of range.
        const double tonnes = mcdu_number::readReal(split.first).value_or(-1.0);
        if (tonnes > 0.0) {
            const double weight = tonnes * kThousand;
            f->setGrossWeight(weight);
            // A negative block fuel means that none was set. It must be filled before the next
            // line subtracts it: 64500 less 6500 gives a zero fuel weight of 58000.
            if (f->getBlockFuel() < 0.0) f->setBlockFuel(f->getFuelOnBoard());
            f->setZfw(weight - f->getBlockFuel());
        } else {
            message = u"ENTRY OUT OF RANGE";
        }
    }
    if (split.hasSecond) {
        const double cg = mcdu_number::readReal(split.second).value_or(-1.0);
        // Both limits are excluded, so 0 and 100 are refused.
        if (cg > 0.0 && cg < 100.0) {
            f->setZfwCg(cg);
        } else {
            message = u"ENTRY OUT OF RANGE";
        }
    }
    clearScratchpad();
    // Shown once at the end, so two bad halves give a single message.
    if (message) showMessage(message);
}

void McduDisplay::enterFuelOnBoard(int) {
    Fmgc* f = fmgc();
    if (!f || !hasScratchpadText()) return;
    const SplitEntry split = splitScratchpad(u"/");
    // A missing quantity is handled like an unreadable one.
    const double tonnes = split.hasFirst ? mcdu_number::readReal(split.first).value_or(-1.0) : -1.0;
    const bool stored = tonnes > 0.0;
    if (stored) {
        f->setFuelOnBoard(tonnes * kThousand);
        // Follows the new fuel, since the weights depend on it.
        f->updateWeights();
    }
    // The source is read apart from the quantity: "6.2/FF" stores 6200 and selects 1, while "6.2"
    // alone keeps the source.
    if (split.second == u"FQ") fuelQuantitySource_ = 2;
    if (split.second == u"FF") fuelQuantitySource_ = 1;
    clearScratchpad();
    if (!stored) showMessage(u"ENTRY OUT OF RANGE");
}
