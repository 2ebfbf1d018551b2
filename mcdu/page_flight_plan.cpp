// The F-PLN page: the list of the plan's legs with their predictions, the
// destination line, the keys that open the revisions, insert a typed
// waypoint, mark an overfly or clear a leg, and the INSERT* and ERASE of
// every temporary plan.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/time_text.h"
#include "hardware/hardware_presence.h"
#include "mcdu/mcdu_display.h"
#include "systems/autoflight_logic.h"

namespace gfx = platform::gfx;

namespace {

// Left keys count from 0 and right keys from 6, so L6 (5) and R6 (11) give the same row once
// reduced by the row count.
constexpr int kL1 = 0, kL4 = 3, kL6 = 5, kR1 = 6, kR3 = 8, kR4 = 9, kR6 = 11;
constexpr int kListLines = 5;
constexpr int kHoldLineOffset = 3;   // the HOLD line lies three legs after its fix

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// The displayed active leg of the last draw: the hardware's screen is cleared
// when it moves on, so no line of the old list stays behind.
int lastStreamedActiveLeg = -1;
// After the reset, the first draw with a guidance leg of 0 or more counts as a change and clears
// the hardware's screen.
const bool registered = registerModuleLoadReset([] { lastStreamedActiveLeg = -1; });

// Grid rows of list line k: its data row and the label row above it.
int dataRow(int line) { return 2 * line + 2; }
int labelRow(int line) { return 2 * line + 1; }

// "hh:mm" and "hhmm" both go to the hardware as four digits.
std::u16string fourDigits(std::u16string text) {
    std::erase(text, u':');
    return text;
}

std::u16string wideOf(const char* text) {
    std::u16string out;
    // The cast keeps bytes above 127 from turning negative and widening to a wrong character.
    for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
    return out;
}

// These legs stay in the plan, but the pilot does not see them. Code that looks for a neighbouring
// line must step over them.
bool isHidden(const FlightPlanLeg& leg) {
    return leg.Type == kLegVirtual || leg.Type == kLegArc || leg.Type == kLegJoin ||
           leg.Category == kPseudoEndOfClimb || leg.Category == kPseudoEndOfDescent;
}

// One leg stands for the whole hold: with the fix at index 7, the line is leg 10. The lower bound
// keeps the look back inside the plan.
bool isHoldLine(const FlightPlan& plan, int i) {
    return plan.Legs[i].Usage == kUsageHold && i >= kHoldLineOffset && plan.Legs[i - kHoldLineOffset].HoldFix;
}

// Of the legs of a hold, just the hold line and the exit are listed; the others would repeat the
// same hold.
bool isShown(const FlightPlan& plan, int i) {
    const FlightPlanLeg& leg = plan.Legs[i];
    if (isHidden(leg)) return false;
    return leg.Usage != kUsageHold || isHoldLine(plan, i) || leg.Type == kLegHoldExit;
}

bool isBreak(const FlightPlanLeg& leg) { return leg.Type == kLegDiscontinuity || leg.Type == kLegEnd; }

// A negative ID means that no runway is chosen, and the airport's name then stands alone.
std::u16string runwayIdent(const RunwayRecord& runway) {
    return runway.ID >= 0 ? std::u16string(wideFieldView(runway.Ident)) : std::u16string();
}

// "hh:mm" from the take-off time when one is known, else the time from take-off.
std::u16string timeText(int predicted) {
    // A time of zero or less counts as no prediction.
    if (predicted <= 0) return u"----";
    const Fmgc* f = fmgc();
    const int takeoff = f ? f->getTakeoffTime() : -1;
    if (takeoff >= 0) return wideOf(formatClockTimeText(takeoff + predicted).c_str());
    char text[16];
    // Without a take-off time the seconds become hours and minutes: 3900 gives "0105". The
    // remainder by 100 keeps the hours to two digits.
    std::snprintf(text, sizeof text, "%02d%02d", (predicted / 3600) % 100, (predicted / 60) % 60);
    return wideOf(text);
}

std::u16string altitudeText(int feet) {
    if (feet <= 0) return u"-----";
    const Fmgc* f = fmgc();
    // 18000 feet is the fallback when there is no Fmgc.
    const int transition = f ? f->getTransitionAltitude() : 18000;
    char text[16];
    if (feet > transition) {
        // Rounds to the nearest 500 feet, which is five flight levels: 35120 gives 70 steps and
        // FL350, 35300 gives 71 steps and FL355.
        std::snprintf(text, sizeof text, "FL%03d", static_cast<int>(std::floor(feet * 0.002 + 0.5)) * 5);
    } else {
        std::snprintf(text, sizeof text, "%05d", feet);
    }
    return wideOf(text);
}

}  // namespace

// Plans and legs the revision pages work on ---------------------------------

FlightPlanLeg* McduDisplay::revisionLeg() {
    // Finds the leg under revision even when inserts or deletions have moved it, by comparing its
    // Uid and name with those kept by rememberRevisionLeg.
    FlightPlan* plan = revisedPlan();
    if (!plan) return nullptr;
    auto same = [&](int i) {
        const FlightPlanLeg* leg = plan->getLeg(i);
        return leg && leg->Uid == revisionLegUid_ && wideFieldView(leg->Name) == wideFieldView(revisionLegName_);
    };
    // Only an index set by a revision key is followed; one set elsewhere stands as it is.
    if (revisionLegRemembered_ >= 0 && revisionLeg_ == revisionLegRemembered_ && !same(revisionLeg_)) {
        int found = -1;
        for (int i = 0; i < plan->getLegCount() && found < 0; ++i)
            if (same(i)) found = i;
        if (found < 0) return nullptr;   // the leg has left the plan: nothing to revise
        // Both indexes move together, otherwise the next call would take the leg for one set
        // elsewhere and stop following it. If a leg in front was deleted, a remembered 6 becomes 5
        // here.
        revisionLeg_ = revisionLegRemembered_ = found;
    }
    return revisionLeg_ >= 0 && revisionLeg_ < plan->getLegCount() ? plan->getLeg(revisionLeg_) : nullptr;
}

// Called after revisionLeg_ is set. Without a leg at that index the mark becomes -1, and
// revisionLeg uses the plain index.
void McduDisplay::rememberRevisionLeg() {
    const FlightPlan* plan = revisedPlan();
    const FlightPlanLeg* leg = plan ? plan->getLeg(revisionLeg_) : nullptr;
    revisionLegRemembered_ = leg ? revisionLeg_ : -1;
    revisionLegUid_ = leg ? leg->Uid : -1;
    copyWideField(revisionLegName_, leg ? wideFieldView(leg->Name) : std::u16string_view{});
}

FlightPlan* McduDisplay::startTemporaryPlan() {
    Fmgc* f = fmgc();
    if (!f) return nullptr;
    // Copied just when no temporary plan is open, so a second revision adds to the first instead
    // of wiping it out.
    if (!temporaryPlan_) f->copyActivePlanToTemporary();
    temporaryPlan_ = 1;
    return f->getTemporaryFlightPlan();
}

int McduDisplay::lineLegIndex(int field, bool destinationLine) {
    const FlightPlan* plan = revisedPlan();
    if (!plan) return -1;
    const int row = field % kMcduRowCount;
    // Outside a temporary plan the last row shows the destination, which has no entry in
    // lineValues, so its leg comes from the plan.
    const int i = !temporaryPlan_ && destinationLine ? plan->getArrivalIndex() : current().lineValues[row];
    // The stored index may date from an earlier draw, so it is checked against the present leg
    // count; -1 means no leg.
    return i >= 0 && i < plan->getLegCount() ? i : -1;
}

// The line list --------------------------------------------------------------

void McduDisplay::enterFlightPlanPage() {
    clearPageFields(kMcduRowCount);
    McduPage& p = current();
    copyWideField(p.labels[kL6], u"DEST");
    copyWideField(p.labels[kR6], u"EFOB");
}

// Draws the legs from row firstLine down and records in lineValues which leg each row shows, which
// is what the key handlers read. A fromFloor of 1 lets the list start one leg before the guidance
// leg.
void McduDisplay::drawFlightPlanLines(int firstLine, int fromFloor, LineSelectHandler left, LineSelectHandler right) {
    McduPage& p = current();
    for (int row = firstLine; row < kMcduRowCount; ++row) {
        // The left and right fields of a row lie one row count apart.
        for (int i : {row, row + kMcduRowCount}) {
            p.data[i][0] = 0;
            p.labels[i][0] = 0;
            p.composite[i] = 0;
            p.handlers[i] = nullptr;
            p.dataColour[i] = -1;
            p.labelColour[i] = -1;
        }
        // A key on a row without a leg then finds -1 and does nothing.
        p.lineValues[row] = -1;
    }
    FlightPlan* plan = revisedPlan();
    const Fmgc* f = fmgc();
    if (!plan || !f || plan->getLegCount() < 1) {
        p.scrollFlags = 0;
        return;
    }
    const int count = plan->getLegCount();
    const int shownActive = plan->getGuidanceLegIndex();
    const int active = plan->getActiveLegIndex();
    if (isMcduHardwarePresent() && shownActive != lastStreamedActiveLeg) screenStream_.clearScreen();
    lastStreamedActiveLeg = shownActive;

    // With guidance on leg 4, the list can start no earlier than 3 with fromFloor, or 4 without
    // it.
    int s = std::max(p.scrollOffset, fromFloor ? shownActive - 1 : shownActive);
    // Scrolling stops with two legs left: 10 legs allow a top index of 8. A plan of one leg gives
    // -1, which the next line raises to 0.
    s = std::min(s, count - 2);
    if (s < 0) s = 0;
    while (s > 0 && isHidden(plan->Legs[s])) --s;
    // The corrected value is stored because the typed search of the DIR TO page and the PLAN mode
    // centre both start from it.
    p.scrollOffset = s;
    int end = count;
    p.scrollFlags = 0;
    // Bit 1 says that the plan goes on below the list.
    if (s + kListLines < count) {
        p.scrollFlags = 1;
        // Counts listed legs, not indexes. From 2 with leg 4 hidden, the five lines are 2, 3, 5, 6
        // and 7, and end becomes 8.
        for (int i = s, shown = 0; i < count; ++i) {
            if (!isShown(*plan, i)) continue;
            if (++shown == kListLines) {
                end = i + 1;
                break;
            }
        }
    }
    // Bit 2 says that the list can be moved back. With both the guidance and the active leg at 4,
    // it is set from 4 with fromFloor and from 5 without it, one above the lowest top in each
    // case.
    if (s >= (fromFloor ? active : active + 1)) p.scrollFlags |= 2;

    // Header.
    const float labelY = labelLineY(0);
    drawText(u"FROM", kMcduSmallFont, kMcduSmallFontColour, 50.0f, titleY_, gfx::StringAlignment::near);
    const McduPage& initA = pages_[kPageInitA];
    streamText(1, 0, u"FROM", true, kMcduSmallFontColour);
    if (initA.entered[2]) {
        const std::u16string_view flightNumber = wideFieldView(initA.data[2]);
        drawText(flightNumber, kMcduSmallFont, kMcduSmallFontColour, 950.0f, titleY_, gfx::StringAlignment::far);
        // Set flush right to end in column 21: a number of six characters starts at 16.
        streamText(22 - static_cast<int>(flightNumber.size()), 0, flightNumber, true, kMcduSmallFontColour);
    }
    if (temporaryPlan_) {
        drawText(u"TMPY", kMcduDataFont, kMcduYellow, 500.0f, titleY_, gfx::StringAlignment::center);
        streamText(12, 0, u"TMPY", true, kMcduSmallFontColour);
    }
    drawText(u"SPD/ALT", kMcduSmallFont, kMcduSmallFontColour, 950.0f, labelY, gfx::StringAlignment::far);
    drawText(f->getTakeoffTime() >= 0 ? u"UTC" : u"TIME", kMcduSmallFont, kMcduSmallFontColour, 500.0f, labelY,
             gfx::StringAlignment::center);
    streamText(15, 1, u"SPD/ALT", true, kMcduSmallFontColour);
    // The blank after UTC covers the last letter of a TIME sent earlier.
    streamText(9, 1, f->getTakeoffTime() >= 0 ? u"UTC " : u"TIME", true, kMcduSmallFontColour);

    // Counts the lines drawn, which differs from the leg index as soon as a leg is skipped.
    int drawn = 0;
    bool discontinuityDrawn = false;
    for (int i = s; i < end; ++i) {
        if (!isShown(*plan, i)) continue;
        const int line = firstLine + drawn;
        // A list that starts at row 1 has one row less, so the row limit can end the loop before
        // end does.
        if (line >= kMcduRowCount) break;
        const FlightPlanLeg& leg = plan->Legs[i];
        p.lineValues[line] = i;
        p.composite[line] = 1;
        p.handlers[line] = left;
        p.handlers[line + kMcduRowCount] = right;

        // Yellow marks everything in a temporary plan and takes precedence over the colours of the
        // guidance leg; the other legs are green.
        int textColour = kMcduGreen, labelTextColour = kMcduGreen, nextLabelColour = kMcduGreen;
        if (temporaryPlan_) {
            textColour = labelTextColour = nextLabelColour = kMcduYellow;
        } else if (i == shownActive) {
            textColour = kMcduMainFontColour;
            labelTextColour = kMcduSmallFontColour;
            nextLabelColour = -1;
        }
        const float y = dataLineY(line);
        if (isBreak(leg)) {
            const std::u16string dashes = u"- - - - - - - - - - " + std::u16string(wideFieldView(leg.Name)) +
                                          u" - - - - - - - - - -";
            drawText(dashes, kMcduDataFont, kMcduMainFontColour, 500.0f, y, gfx::StringAlignment::center);
            // The hardware's line is 24 dashes with a short name over its middle.
            const std::u16string_view name = leg.Type == kLegDiscontinuity ? u"F-PLN DISC" : u"END OF F-PLN";
            std::u16string line24(McduScreenStream::kColumns, u'-');
            // Centres the name in the 24 columns: "F-PLN DISC" has 10 characters and starts at
            // column 7, "END OF F-PLN" has 12 and starts at 6.
            line24.replace((line24.size() - name.size()) / 2, name.size(), name);
            streamText(0, dataRow(line), line24, false, kMcduMainFontColour);
            discontinuityDrawn = true;
        } else {
            // The order of the tests below matters: the departure and arrival get their runway
            // added before the hold or plain form is considered.
            const bool departure = i == plan->getDepartureIndex();
            const bool arrival = i == plan->getArrivalIndex();
            const bool holdLine = isHoldLine(*plan, i);
            std::u16string ident;
            if (departure) ident = std::u16string(wideFieldView(leg.Name)) + runwayIdent(plan->DepartureRunway);
            else if (arrival) ident = std::u16string(wideFieldView(leg.Name)) + runwayIdent(plan->ArrivalRunway);
            else if (holdLine) ident = leg.TurnDirection == 2 ? u"HOLD R" : u"HOLD L";
            else ident = std::u16string(wideFieldView(leg.Name)) + u" " + (leg.Overfly ? u"\u0394" : u"");
            drawText(ident, kMcduDataFont, textColour, 0.0f, y, gfx::StringAlignment::near);
            streamText(0, dataRow(line), ident, false, textColour);
            if (leg.Type == kLegPseudo && leg.Category == kPseudoSpeedLimit) {
                // Replaces the airway that the previous pass of the loop wrote into this label.
                copyWideField(p.labels[line], u"(SPD)");
                p.labelColour[line] = nextLabelColour;
            }
            const std::u16string time = timeText(leg.PredictedTime);
            drawText(time, kMcduSmallFont, textColour, 500.0f, y, gfx::StringAlignment::center);
            streamText(9, dataRow(line), fourDigits(time), true, textColour);

            char text[32];
            std::u16string speed, streamedSpeed;
            int speedColour = textColour;
            if (departure || arrival) {
                speed = u"--- /";
                // The hardware gets no blank before the slash: "---/" fills columns 15 to 18, and
                // the altitude starts at 19.
                streamedSpeed = u"---/";
            } else if (holdLine) {
                std::snprintf(text, sizeof text, "%d", leg.SpeedConstraint);
                speed = streamedSpeed = wideOf(text);
            } else {
                // A speed constraint goes before the predicted Mach number, and dashes remain when
                // there is neither.
                if (leg.SpeedConstraint > 0) {
                    std::snprintf(text, sizeof text, "%d", leg.SpeedConstraint);
                } else if (leg.PredictedMach > 0.0f) {
                    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(leg.PredictedMach));
                    // Blanks the leading zero, so 0.78 reads " .78".
                    text[0] = ' ';
                } else {
                    std::snprintf(text, sizeof text, "---");
                }
                speed = wideOf(text) + u" /";
                streamedSpeed = wideOf(text) + u"/";
                if (leg.HasSpeedConstraint) speedColour = kMcduMagenta;
            }
            drawText(speed, kMcduDataFont, speedColour, 820.0f, y, gfx::StringAlignment::far);
            streamText(15, dataRow(line), streamedSpeed, false, speedColour);
            if (departure || arrival) {
                // The airport lines show the leg's own altitude, padded with zeros: 364.7 gives
                // "00364".
                std::snprintf(text, sizeof text, "%05d", static_cast<int>(leg.Alt));
                drawText(wideOf(text), kMcduDataFont, kMcduMagenta, 1000.0f, y, gfx::StringAlignment::far);
                streamText(19, dataRow(line), wideOf(text), false, kMcduMagenta);
            } else if (!holdLine) {
                // A soft constraint counts as none here, so the predicted crossing altitude is
                // shown in the normal colour.
                const bool constrained =
                    leg.AltitudeConstraintType != kAltitudeConstraintNone && leg.AltitudeConstraintType != kAltitudeConstraintSoft;
                const std::u16string altitude = altitudeText(constrained ? leg.AltitudeConstraint : leg.CrossingAltitude);
                const int altitudeColour = constrained ? kMcduMagenta : textColour;
                drawText(altitude, kMcduDataFont, altitudeColour, 1000.0f, y, gfx::StringAlignment::far);
                streamText(19, dataRow(line), altitude, false, altitudeColour);
            }
        }

        // The label row under the line: airway, course and distance to the next leg.
        if (drawn < 4 && i < count - 1 && line + 1 < kMcduRowCount) {
            // What is written here belongs to the stretch between this leg and the next one, so it
            // goes on the label row of the next line.
            const int row = line + 1;
            copyWideField(p.labels[row], wideFieldView(leg.Airway));
            p.labelColour[row] = nextLabelColour;
            // Hidden legs are stepped over, so the test for a break looks at the leg the pilot
            // sees next.
            int next = i + 1;
            while (next < count && !isShown(*plan, next)) ++next;
            if (!isBreak(leg) && next < count && !isBreak(plan->Legs[next])) {
                const float labelRowY = labelLineY(row);
                char text[32];
                // Just the first two stretches show a course, and none does once a discontinuity
                // has been drawn above.
                if (!discontinuityDrawn && leg.CourseToNext >= 0.0 && drawn < 2) {
                    // Rounded to whole degrees: 89.6 gives "BRG090" on the first stretch and
                    // "TRK090" on the second.
                    std::snprintf(text, sizeof text, drawn == 0 ? "BRG%03d" : "TRK%03d",
                                  static_cast<int>(std::floor(leg.CourseToNext + 0.5)));
                    drawText(wideOf(text), kMcduSmallFont, labelTextColour, 500.0f, labelRowY,
                             gfx::StringAlignment::center);
                    streamText(8, labelRow(row), wideOf(text), true, labelTextColour);
                }
                // On the stretch to the guidance leg, the distance left from the aircraft replaces
                // the fixed length of the leg.
                double distance = next == shownActive ? f->getNextWaypointDistance() : leg.DistanceToNext;
                // Written as a negated test so that a value that is not a number also becomes 0.
                if (!(distance > 0.0)) distance = 0.0;
                std::snprintf(text, sizeof text, "%.0fNM", std::min(distance, 99999.0));
                drawText(wideOf(text), kMcduSmallFont, labelTextColour, 800.0f, labelRowY, gfx::StringAlignment::center);
                streamText(17, labelRow(row), wideOf(text), true, labelTextColour);
            }
        }
        ++drawn;
    }
}

// The list takes five rows at most here, which leaves the sixth for the prompts of a temporary
// plan or for the destination. Those must come after the list, which clears all rows first.
void McduDisplay::drawFlightPlanPage() {
    drawFlightPlanLines(0, 1, &McduDisplay::onFlightPlanLeftKey, &McduDisplay::onFlightPlanRightKey);
    McduPage& p = current();
    FlightPlan* plan = revisedPlan();
    const Fmgc* f = fmgc();
    if (temporaryPlan_) {
        showEraseInsertPrompts();
    } else if (plan && f) {
        copyWideField(p.labels[kL6], u"DEST");
        copyWideField(p.labels[kR6], u"EFOB");
        p.labelColour[kL6] = -1;
        const std::u16string_view time = f->getTakeoffTime() >= 0 ? u"UTC" : u"TIME";
        drawText(time, kMcduSmallFont, kMcduSmallFontColour, 400.0f, labelLineY(kL6), gfx::StringAlignment::center);
        drawText(u"DIST", kMcduSmallFont, kMcduSmallFontColour, 600.0f, labelLineY(kL6), gfx::StringAlignment::center);
        streamText(8, labelRow(kL6), f->getTakeoffTime() >= 0 ? u"UTC " : u"TIME", true, kMcduSmallFontColour);
        streamText(14, labelRow(kL6), u"DIST", true, kMcduSmallFontColour);
        const FlightPlanLeg* arrival = plan->getArrivalLeg();
        if (arrival) {
            const float y = dataLineY(kL6);
            const std::u16string arrivalTime = timeText(arrival->PredictedTime);
            drawText(arrivalTime, kMcduDataFont, kMcduMainFontColour, 400.0f, y, gfx::StringAlignment::center);
            streamText(8, dataRow(kL6), fourDigits(arrivalTime), false, kMcduMainFontColour);
            const double distance = plan->getDistanceToDestination();
            char text[32];
            if (f->isPositionValid() && distance >= 0.0) std::snprintf(text, sizeof text, "%.0f", std::min(distance, 99999.0));
            else std::snprintf(text, sizeof text, "----");
            drawText(wideOf(text), kMcduDataFont, kMcduMainFontColour, 600.0f, y, gfx::StringAlignment::center);
            // The blank at the end wipes the last digit when 1000 becomes 999.
            streamText(14, dataRow(kL6), wideOf(text) + u" ", false, kMcduMainFontColour);
            copyWideField(p.data[kL6], std::u16string(wideFieldView(arrival->Name)) + runwayIdent(plan->ArrivalRunway));
            p.dataColour[kL6] = kMcduMainFontColour;
            // The list left these two handlers empty. lineLegIndex turns both keys into the
            // arrival leg.
            p.handlers[kL6] = &McduDisplay::onFlightPlanLeftKey;
            p.handlers[kR6] = &McduDisplay::onFlightPlanRightKey;
            // Without a landing weight the fuel stays dashed, whatever the leg holds. A prediction
            // of 6240 shows as "6.2".
            if (f->getLandingWeight() > 0.0) {
                std::snprintf(text, sizeof text, "%.1f", static_cast<double>(arrival->PredictedFuel) * 0.001);
            } else {
                std::snprintf(text, sizeof text, "--.-");
            }
            copyWideField(p.data[kR6], wideOf(text));
            p.dataColour[kR6] = kMcduMainFontColour;
        }
    }
    // The leg the ND's PLAN mode centres on.
    if (plan && plan->getLegCount() > 0) {
        // Starts with the leg after the top of the list and moves on past discontinuities and
        // hidden legs.
        int centre = p.scrollOffset + 1;
        while (centre < plan->getLegCount() &&
               (plan->Legs[centre].Type == kLegDiscontinuity || isHidden(plan->Legs[centre]))) {
            ++centre;
        }
        // The search can run past the end, so the index is held to the last leg.
        sharedData().setInt(kSlotPlanCentreLeg, std::min(centre, plan->getLegCount() - 1));
    }
}

// Keys ----------------------------------------------------------------------

void McduDisplay::onFlightPlanLeftKey(int field) {
    // A pending clear is served first, then the scratchpad, and just with neither does the key
    // open a page.
    FlightPlan* plan = revisedPlan();
    const int rev = lineLegIndex(field, field == kL6);
    if (!plan || rev < 0 || plan->Legs[rev].Type == kLegPseudo) return;
    // Kept in the member because insertEnteredWaypoint is called back later and reads the place
    // from there.
    revisionLeg_ = rev;
    FlightPlanLeg& leg = plan->Legs[rev];
    if (clrShown_) {
        const AutoflightLogic* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
        const bool nav = af && af->getLateralMode() == AutoflightLogic::kNav;
        // The departure and arrival hold the plan together, and the active leg is being flown
        // while NAV is engaged, so none of these can be cleared.
        if (rev == plan->getDepartureIndex() || rev == plan->getArrivalIndex() ||
            (rev == plan->getActiveLegIndex() && nav)) {
            showMessage(u"NOT ALLOWED");
            return;
        }
        if (leg.HoldFix) {
            // The fix with its hold.
            plan->deleteLeg(rev);
            // After each deletion the next leg of the hold moves to rev, so the index stays still.
            // A failed deletion ends the loop, which would otherwise never stop.
            while (rev < plan->getLegCount() && plan->Legs[rev].Usage == kUsageHold && plan->deleteLeg(rev)) {}
        } else if (leg.Usage == kUsageHold) {
            // The hold alone: its legs go, the fix stays a plain leg.
            const int fix = plan->findHoldFix(rev);
            if (fix < 0) return;
            // Deletes from just behind the fix, so fix itself stays a valid index for the resets
            // below.
            while (fix + 1 < plan->getLegCount() && plan->Legs[fix + 1].Usage == kUsageHold && plan->deleteLeg(fix + 1)) {}
            FlightPlanLeg& f = plan->Legs[fix];
            f.HoldFix = 0;
            f.Overfly = 0;
            f.HasSpeedConstraint = 0;
            f.TurnDirection = 0;
            f.Airway[0] = 0;
        } else if (!plan->deleteLeg(rev)) {
            return;
        }
        plan->computeFlightPlan(1);
        // Reset after a clear that worked; a refused one leaves it on for another key.
        clrShown_ = 0;
        return;
    }
    if (hasScratchpadText()) {
        // The overfly mark is tested first, or it would be read as the name of a waypoint.
        if (scratchpad().front() == kOverflyMark) {
            setLegOverfly(field);
        } else if (rev > 0) {
            parseNewWaypointEntry(&McduDisplay::insertEnteredWaypoint);
        }
        return;
    }
    if (isBreak(leg)) return;
    if (leg.Usage == kUsageHold && leg.Type != kLegHoldExit) {
        const int fix = plan->findHoldFix(rev);
        if (fix < 0) return;
        // The HOLD page works on the fix, not on the hold line that was pressed.
        revisionLeg_ = fix;
        returnPage_ = kPageFlightPlan;
        currentPage_ = kPageHold;
        return;
    }
    if (leg.Usage == kUsageHold) return;
    returnPage_ = kPageFlightPlan;
    currentPage_ = kPageLateralRevision;
}

void McduDisplay::onFlightPlanRightKey(int field) {
    FlightPlan* plan = revisedPlan();
    const int rev = lineLegIndex(field, field == kR6);
    if (!plan || rev < 0) return;
    const FlightPlanLeg& leg = plan->Legs[rev];
    if (leg.Type == kLegPseudo || isBreak(leg)) return;
    revisionLeg_ = rev;
    // Lets revisionLeg find this leg again if the plan changes while the page is open.
    rememberRevisionLeg();
    returnPage_ = kPageFlightPlan;
    currentPage_ = kPageVerticalRevision;
}

void McduDisplay::setLegOverfly(int field) {
    FlightPlan* plan = revisedPlan();
    const int rev = lineLegIndex(field, field == kL6);
    if (!plan || rev < 0) return;
    plan->Legs[rev].Overfly = 1;
    clearScratchpad();
}

// Puts the chosen waypoint in front of the leg at revisionLeg_, with a discontinuity between the
// two unless that leg is already a break.
void McduDisplay::insertEnteredWaypoint(const WaypointCandidate& c) {
    FlightPlan* plan = revisedPlan();
    if (!plan || revisionLeg_ < 0 || revisionLeg_ >= plan->getLegCount()) return;
    FlightPlanLeg leg;
    initFlightPlanLeg(&leg);
    copyWideField(leg.Name, wideFieldView(c.ident));
    leg.ID = c.ID;
    leg.Lat = c.latitude;
    leg.Lon = c.longitude;
    leg.Alt = c.elevation;
    leg.Usage = kUsageEnRoute;
    leg.Type = legKindOfNavItem(c.kind);
    leg.SpeedConstraint = leg.AltitudeConstraint = leg.CrossingAltitude = kNoConstraint;
    // A built point that cannot be made changes nothing: the message stays, so does the entry.
    if (!latLongText_[0] && bearingDistanceText_[0] &&
        !makePlaceBearingDistanceWaypoint(wideFieldView(bearingDistanceText_), &leg)) {
        return;
    }
    const int rev = revisionLeg_;
    const bool needsBreak = !isBreak(plan->Legs[rev]);
    // Room for both legs is checked before the first insert, so the plan is never left with half
    // of the change. With one place free, an insert before a break still fits, but one that needs
    // its own discontinuity is refused.
    if (plan->getLegCount() + (needsBreak ? 2 : 1) > FlightPlan::kMaxLegs) {
        showMessage(u"NOT ALLOWED");
        return;
    }
    if (needsBreak) {
        const FlightPlanLeg discontinuity = takeDiscontinuityLeg();
        // The discontinuity goes in first and the waypoint then takes the same index, which gives
        // waypoint, discontinuity, old leg.
        plan->insertLeg(rev, &discontinuity);
    }
    plan->insertLeg(rev, &leg);
    plan->computeFlightPlan(1);
    clearScratchpad();
    returnToCallingPage(0);
}

void McduDisplay::insertTemporaryPlan(int) {
    if (!temporaryPlan_) return;
    Fmgc* f = fmgc();
    if (!f) return;
    // The copy comes first because both branches below work on the active plan.
    f->copyTemporaryPlanToActive();
    temporaryPlan_ = 0;
    if (importFlag_) {
        FlightPlan* plan = f->getActiveFlightPlan();
        McduPage& initA = pages_[kPageInitA];
        const FlightPlanLeg* departure = plan->getDepartureLeg();
        const FlightPlanLeg* arrival = plan->getArrivalLeg();
        if (departure && arrival) {
            copyWideField(initA.data[kR1], std::u16string(wideFieldView(departure->Name)) + u"/" +
                                               std::u16string(wideFieldView(arrival->Name)));
            // An imported plan also supplies the starting position, taken from its departure.
            setInitialPosition(departure->Lat, departure->Lon);
        }
        // The import fills INIT A as if the pilot had typed it, so these fields are marked as
        // entered.
        initA.entered[kR1] = initA.entered[kR3] = initA.entered[kL4] = initA.entered[kR4] = 1;
        initA.mandatory[kL1] = 0;
        initA.bracket[kL1] = 1;
        initA.labelArrows[kL4] = 1;
        f->setDisplayFirstLegIndex(plan->getActiveLegIndex() - 1);
        importFlag_ = 0;
    } else if (directToFlag_) {
        directToFlag_ = 0;
        applyDirectTo();
    }
    currentPage_ = kPageFlightPlan;
}

void McduDisplay::eraseTemporaryPlan(int) {
    temporaryPlan_ = 0;
    // Reads importFlag_ before the next line clears it: an erased import goes back to the data
    // index. The active plan was not touched, so nothing has to be restored.
    currentPage_ = importFlag_ ? kPageDataIndex : kPageFlightPlan;
    importFlag_ = 0;
    // An erased direct-to must not turn a later temporary plan into one.
    directToFlag_ = 0;
}
