// The VERT REV page: the vertical data of one leg (speed limit, speed and
// altitude constraints, the wind at the leg) and at the plan's ends the
// take-off time or the arrival QNH; written straight into the plan shown.
#include <cstdio>
#include <optional>
#include <string>

#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"

namespace {

constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kR1 = 6, kR2 = 7, kR3 = 8;
constexpr int kMaxSpeedLimit = 399, kMaxAltitude = 40999;
// This bound is itself refused while kMaxSpeedLimit is itself accepted, so speed limits and speed
// constraints both end at 399.
constexpr int kMaxConstraintSpeed = 400;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

std::u16string wideOf(const char* text) {
    std::u16string out;
    for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
    return out;
}

enum class LegPlace { departure, arrival, climb, cruise, descent };

// The two ends of the plan are matched by index before the phase is looked at, so the first leg
// counts as the departure whatever its phase. Otherwise phase 0 is climb, 2 is descent and any
// other value is cruise. The entry and the drawing of the page both ask here, which keeps the keys
// and the data on the same fields.
LegPlace placeOf(const FlightPlan& plan, int i) {
    if (i == plan.getDepartureIndex()) return LegPlace::departure;
    if (i == plan.getArrivalIndex()) return LegPlace::arrival;
    const int phase = plan.Legs[i].Phase;
    return phase == 0 ? LegPlace::climb : phase == 2 ? LegPlace::descent : LegPlace::cruise;
}

std::u16string limitText(int speed, int altitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", speed, altitude);
    return wideOf(text);
}

}  // namespace

// Sets the labels and key handlers that suit the leg's place in the plan; drawVerticalRevisionPage
// later fills in the data. If the plan, the leg or the Fmgc is missing, it stops after clearing
// the page, before any handler is set.
void McduDisplay::enterVerticalRevisionPage() {
    clearPageFields(5);
    McduPage& p = current();
    p.title[0] = 0;
    FlightPlan* plan = revisedPlan();
    const FlightPlanLeg* leg = revisionLeg();
    const Fmgc* f = fmgc();
    if (!plan || !leg || !f) return;
    measureTitle(u"VERT REV AT " + std::u16string(wideFieldView(leg->Name)));
    copyWideField(p.labels[kL5], u"WIND");
    p.handlers[kL5] = &McduDisplay::enterLegWind;
    // Climb, cruise and descent legs share these two constraint fields; the departure and the
    // arrival do not get them.
    auto constraints = [&] {
        copyWideField(p.labels[kL3], u"SPD CSTR");
        p.handlers[kL3] = &McduDisplay::enterSpeedConstraint;
        copyWideField(p.labels[kR3], u"ALT CSTR");
        p.handlers[kR3] = &McduDisplay::enterAltitudeConstraint;
    };
    switch (placeOf(*plan, revisionLeg_)) {
    case LegPlace::departure:
        copyWideField(p.labels[kL2], u"CLB SPD LIM");
        p.handlers[kL2] = &McduDisplay::enterClimbSpeedLimit;
        copyWideField(p.labels[kR2], u"UTC CSTR");
        p.handlers[kR2] = &McduDisplay::enterTakeoffTimeConstraint;
        break;
    case LegPlace::arrival:
        copyWideField(p.labels[kL2], u"DES SPD LIM");
        p.handlers[kL2] = &McduDisplay::enterDescentSpeedLimit;
        copyWideField(p.labels[kL4], u"QNH");
        // The crosses stand until drawVerticalRevisionPage finds the field marked as entered by
        // enterApproachQnh.
        copyWideField(p.data[kL4], u"XXXX");
        p.mandatory[kL4] = 1;
        p.handlers[kL4] = &McduDisplay::enterApproachQnh;
        break;
    case LegPlace::climb:
        copyWideField(p.labels[kL2], u"CLB SPD LIM");
        p.handlers[kL2] = &McduDisplay::enterClimbSpeedLimit;
        constraints();
        break;
    case LegPlace::descent:
        copyWideField(p.labels[kL2], u"DES SPD LIM");
        p.handlers[kL2] = &McduDisplay::enterDescentSpeedLimit;
        constraints();
        break;
    case LegPlace::cruise:
        // A cruise leg gets no L2 field, because the speed limits kept in the Fmgc belong to the
        // climb or the descent.
        constraints();
        break;
    }
    char text[32];
    // The fuel is shown in thousands with one decimal, so 5230 becomes EFOB=5.2, and zero or less
    // becomes dashes. This label and the EXTRA one are written on entry and not by the page's
    // draw, so a later change shows when the page is entered again.
    if (leg->PredictedFuel > 0.0f) std::snprintf(text, sizeof text, "EFOB=%.1f", leg->PredictedFuel * 0.001);
    else std::snprintf(text, sizeof text, "EFOB=--.-");
    copyWideField(p.labels[kL1], wideOf(text));
    if (f->getExtraFuel() > 0.0) std::snprintf(text, sizeof text, "EXTRA=%.1f", f->getExtraFuel() * 0.001);
    else std::snprintf(text, sizeof text, "EXTRA=--.-");
    copyWideField(p.labels[kR1], wideOf(text));
}

void McduDisplay::drawVerticalRevisionPage() {
    McduPage& p = current();
    FlightPlan* plan = revisedPlan();
    const FlightPlanLeg* leg = revisionLeg();
    const Fmgc* f = fmgc();
    if (!plan || !leg || !f) return;
    drawSplitTitle(u"VERT REV AT", wideFieldView(leg->Name));
    char text[32];
    const LegPlace place = placeOf(*plan, revisionLeg_);
    if (place == LegPlace::departure) {
        copyWideField(p.data[kL2], limitText(f->getClimbSpeedLimit(), f->getClimbSpeedLimitAltitude()));
        // The take-off time is in seconds, and a negative one means that none is set. For example,
        // 52500 / 3600 gives 14 and 52500 / 60 = 875 leaves 35 after % 60, shown as 14:35.
        const int takeoff = f->getTakeoffTime();
        if (takeoff < 0) {
            copyWideField(p.data[kR2], u"[   ]*");
        } else {
            std::snprintf(text, sizeof text, "%02d:%02d", (takeoff / 3600) % 100, (takeoff / 60) % 60);
            copyWideField(p.data[kR2], wideOf(text));
        }
    } else if (place == LegPlace::arrival) {
        copyWideField(p.data[kL2], limitText(f->getDescentSpeedLimit(), f->getDescentSpeedLimitAltitude()));
        if (p.entered[kL4]) {
            // The unit is not stored with the QNH but told from its size: 29.92 is below 33 and
            // keeps two decimals, 1013 is shown whole. This works because enterApproachQnh accepts
            // nothing between 32.01 and 948.
            std::snprintf(text, sizeof text, approachQnh_ < 33.0f ? "%.2f" : "%.0f", static_cast<double>(approachQnh_));
            copyWideField(p.data[kL4], wideOf(text));
        }
    } else {
        if (place == LegPlace::climb) {
            copyWideField(p.data[kL2], limitText(f->getClimbSpeedLimit(), f->getClimbSpeedLimitAltitude()));
        } else if (place == LegPlace::descent) {
            copyWideField(p.data[kL2], limitText(f->getDescentSpeedLimit(), f->getDescentSpeedLimitAltitude()));
        }
        // The flag decides and not the number, since clearing the constraint leaves the old speed
        // in the leg.
        if (leg->HasSpeedConstraint) {
            std::snprintf(text, sizeof text, "%d", leg->SpeedConstraint);
            copyWideField(p.data[kL3], wideOf(text));
        } else {
            copyWideField(p.data[kL3], u"*[   ]");
        }
        const int altitude = leg->AltitudeConstraint;
        // The sign carries the kind of constraint: +5000 is a minimum, -5000 a maximum and a bare
        // 5000 both at once. enterAltitudeConstraint reads the same signs.
        switch (leg->AltitudeConstraintType) {
        case kAltitudeConstraintNone: copyWideField(p.data[kR3], u"[   ]*"); break;
        case kAltitudeConstraintMin: std::snprintf(text, sizeof text, "+%d", altitude), copyWideField(p.data[kR3], wideOf(text)); break;
        case kAltitudeConstraintMax: std::snprintf(text, sizeof text, "-%d", altitude), copyWideField(p.data[kR3], wideOf(text)); break;
        case kAltitudeConstraintBoth: std::snprintf(text, sizeof text, "%d", altitude), copyWideField(p.data[kR3], wideOf(text)); break;
        default: break;
        }
    }
    // A speed below 1 counts as no wind and gives the empty brackets, even if a direction is
    // stored. Direction 70 with speed 35 is drawn as 070°/35.
    if (leg->WindSpeed >= 1) {
        std::snprintf(text, sizeof text, "%03d", leg->WindDirection);
        char speed[16];
        std::snprintf(speed, sizeof speed, "/%d", leg->WindSpeed);
        copyWideField(p.data[kL5], wideOf(text) + u"\u00B0" + wideOf(speed));
    } else {
        copyWideField(p.data[kL5], u"*[   ]\u00B0/[   ]");
    }
}

// Serves both limit keys; climb picks which pair of Fmgc values is written. An entry such as
// 250/FL100 has its speed before the slash and its altitude after it.
void McduDisplay::enterSpeedLimit(bool climb) {
    Fmgc* f = fmgc();
    if (!f || !hasScratchpadText()) return;
    // The two parts below are views into this copy, so it has to live as long as they are used.
    const std::u16string entry(scratchpad());
    const std::size_t slash = entry.find(u'/');
    // Without a slash the position is npos, and substr then takes the whole entry as the speed.
    const std::u16string_view speedPart = std::u16string_view(entry).substr(0, slash);
    const std::u16string_view altitudePart =
        slash == std::u16string::npos ? std::u16string_view() : std::u16string_view(entry).substr(slash + 1);
    const std::optional<int> read = mcdu_number::readInteger(speedPart);
    // An unreadable speed and a missing altitude both become -1, which lies below the accepted
    // ranges.
    const int speed = read ? *read : -1;
    const int altitude = altitudePart.empty() ? -1 : parseFlightLevel(altitudePart);
    if (speed < 1 || speed > kMaxSpeedLimit) showMessage(u"ENTRY OUT OF RANGE");
    else if (climb) f->setClimbSpeedLimit(speed);
    else f->setDescentSpeedLimit(speed);
    if (altitude < 1 || altitude > kMaxAltitude) showMessage(u"ENTRY OUT OF RANGE");
    else if (climb) f->setClimbSpeedLimitAltitude(altitude);
    else f->setDescentSpeedLimitAltitude(altitude);
    clearScratchpad();
}

void McduDisplay::enterClimbSpeedLimit(int) { enterSpeedLimit(true); }
void McduDisplay::enterDescentSpeedLimit(int) { enterSpeedLimit(false); }

void McduDisplay::enterTakeoffTimeConstraint(int) {
    Fmgc* f = fmgc();
    if (!f || !hasScratchpadText()) return;
    const std::optional<int> read = mcdu_number::readInteger(scratchpad());
    const int value = read ? *read : -1;
    // The digits are read as hours and minutes: 1435 splits into 14 and 35 and is stored as 52500
    // seconds, while 1475 is refused for its 75 minutes. Leading zeros are not needed, so 5 means
    // five minutes past midnight.
    const int hours = value / 100, minutes = value % 100;
    // The sign needs its own test, because -5 / 100 is 0 and -5 % 100 is -5, and both would pass
    // the two upper bounds.
    if (value < 0 || hours > 23 || minutes > 59) {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    f->setTakeoffTime(hours * 3600 + minutes * 60);
    clearScratchpad();
}

void McduDisplay::enterSpeedConstraint(int field) {
    FlightPlanLeg* leg = revisionLeg();
    if (!leg) return;
    // With CLR shown, the key removes the constraint instead of reading an entry, and uses up the
    // CLR so that the next key press is an ordinary one.
    if (clrShown_) {
        leg->HasSpeedConstraint = 0;
        clrShown_ = 0;
        return;
    }
    // An unreadable, empty or refused entry stays in the scratchpad.
    const std::optional<int> read = mcdu_number::readInteger(scratchpad());
    // Zero stands for an unreadable entry, as it lies outside the accepted 1 to 399.
    const int value = read ? *read : 0;
    if (value <= 0 || value >= kMaxConstraintSpeed) {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    current().entered[field] = 1;
    clearScratchpad();
    leg->SpeedConstraint = value;
    leg->HasSpeedConstraint = 1;
}

// Turns an entry such as -FL100 into a kind and a height in feet, stores both in the leg and has
// the plan computed again. Nothing in the leg changes until the height has passed its check.
void McduDisplay::enterAltitudeConstraint(int field) {
    FlightPlan* plan = revisedPlan();
    FlightPlanLeg* leg = revisionLeg();
    if (!plan || !leg) return;
    McduPage& p = current();
    if (clrShown_) {
        leg->AltitudeConstraintType = kAltitudeConstraintNone;
        // The plan is computed after the constraint has been taken off the leg, so the result no
        // longer contains it.
        plan->computeFlightPlan(1);
        p.entered[field] = 0;
        clrShown_ = 0;
        return;
    }
    std::u16string text(scratchpad());
    int kind = kAltitudeConstraintBoth;
    // The sign may stand before or after the height, so -FL100 and FL100- both give a maximum.
    // Minus is tested first and wins if both signs are present.
    if (!text.empty() && (text.front() == u'-' || text.back() == u'-')) kind = kAltitudeConstraintMax;
    else if (!text.empty() && (text.front() == u'+' || text.back() == u'+')) kind = kAltitudeConstraintMin;
    if (kind != kAltitudeConstraintBoth) {
        // One sign is taken off, from the front if there is one, so that parseFlightLevel gets the
        // bare height.
        if (text.front() == u'-' || text.front() == u'+') text.erase(0, 1);
        else text.pop_back();
    }
    // A sign typed alone leaves an empty text here, which becomes -1 and is refused.
    const int feet = text.empty() ? -1 : parseFlightLevel(text);
    if (feet < 1 || feet > kMaxAltitude) {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    leg->AltitudeConstraint = feet;
    leg->AltitudeConstraintType = kind;
    // Height and kind must both be in the leg by now, as the new computation follows them.
    plan->computeFlightPlan(1);
    p.entered[field] = 1;
    clearScratchpad();
}

void McduDisplay::enterLegWind(int) {
    FlightPlanLeg* leg = revisionLeg();
    if (!leg || !hasScratchpadText()) return;
    const std::u16string entry(scratchpad());
    const std::size_t slash = entry.find(u'/');
    // An entry without a slash, or with nothing on one side of it, is ignored without a message
    // and stays in the scratchpad. The last test also keeps the speed part from being empty.
    if (slash == 0 || slash == std::u16string::npos || slash + 1 >= entry.size()) return;
    const std::optional<int> direction = mcdu_number::readInteger(std::u16string_view(entry).substr(0, slash));
    // North is entered as 0, since 360 is already out of range.
    if (!direction || *direction < 0 || *direction > 359) {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    const std::optional<int> speed = mcdu_number::readInteger(std::u16string_view(entry).substr(slash + 1));
    leg->WindDirection = *direction;
    // An unreadable speed is stored as 0, which the page then draws as no wind.
    leg->WindSpeed = speed ? *speed : 0;
    clearScratchpad();
}

void McduDisplay::enterApproachQnh(int field) {
    if (!hasScratchpadText() || field < 0 || field >= kMcduFieldCount) return;
    const std::u16string_view text = scratchpad();
    // The decimal point alone chooses the unit: 29.92 is checked as inches of mercury and 1013 as
    // hectopascals. A pressure such as 1013.0 is therefore measured against the inches range and
    // refused.
    const bool inches = text.find(u'.') != std::u16string_view::npos;
    const std::optional<double> read = mcdu_number::readReal(text);
    // An unreadable entry becomes -1, which neither range contains.
    const double value = read ? *read : -1.0;
    const bool inRange = inches ? value >= 27.99 && value <= 32.01 : value >= 948.0 && value <= 1078.0;
    if (!inRange) {
        showMessage(u"FORMAT ERROR");
        return;
    }
    approachQnh_ = static_cast<float>(value);
    // Without this mark drawVerticalRevisionPage would leave the crosses in place of the stored
    // pressure.
    current().entered[field] = 1;
    clearScratchpad();
}
