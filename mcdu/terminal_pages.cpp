// What the DEPARTURE and ARRIVAL pages share: the plan they revise, the
// runway and procedure lists with their scrolling, the choices and the
// procedure legs each choice puts into the temporary plan.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <string>

#include "fm/fmgc.h"
#include "fm/nav_database.h"
#include "fm/procedure_legs.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"
#include "platform/crt/c_locale.h"

namespace gfx = platform::gfx;

namespace {

constexpr double kFeetToMetres = 0.30480370641307;
// The right column's fields follow the left column's, so adding a row number to either constant
// gives the field on that row.
constexpr int kLeftField = 0, kRightField = kMcduRowCount;
// A plan's SID or STAR id: none chosen by the NO SID/NO STAR line, or a runway without a procedure yet.
constexpr int kNoProcedureId = kNoDatabaseId, kRunwayOnlyId = -99999;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
NavDatabase* navDatabase() { return sharedData().getPointer<NavDatabase>(kSlotNavDatabase); }

// The attribute lets the compiler check the arguments against the format, as it does for printf.
std::u16string wideText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::u16string wideText(const char* format, ...) {
    char text[kMcduTextCapacity];
    va_list args;
    va_start(args, format);
    platform::crt::formatToV(text, sizeof text, format, args);
    va_end(args);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// Makes a wide text fit for a %s in wideText. A character that does not fit in one byte becomes a
// question mark, so the length stays the same.
std::string narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 256 ? static_cast<char>(c) : '?');
    return out;
}

// Text and handler are set together, so a line does not show a new choice while its key still runs
// an old one.
void setField(McduPage& p, int field, std::u16string_view text, LineSelectHandler handler) {
    copyWideField(p.data[field], text);
    p.handlers[field] = handler;
}

}  // namespace

void McduDisplay::clearListRows(int firstRow, int rows) {
    McduPage& p = current();
    // Rows outside the page are cut off at both ends: a first row of -1 with four rows clears rows
    // 0 to 2.
    for (int row = std::max(firstRow, 0); row < firstRow + rows && row < kMcduRowCount; ++row) {
        for (int i : {row, row + kMcduRowCount}) {
            p.data[i][0] = 0;
            p.labels[i][0] = 0;
            p.handlers[i] = nullptr;
        }
    }
    // The list drawing functions add bits to these flags and take none away, so the flags have to
    // be cleared before the lists are drawn again.
    p.scrollFlags = 0;
}

// Gathers what the free function of the same name needs and lets it put the legs into the
// temporary plan. The callers start that plan and record their choice first, because the
// transition's name is read from the current selection.
void McduDisplay::insertProcedureLegs(int procedure, int insertionIndex, int usage) {
    Fmgc* f = fmgc();
    // An index equal to the count is allowed: it is the NO SID or NO STAR line, which has no table
    // entry and so passes on no procedure and no transition.
    if (!f || procedure < 0 || procedure > procedures_->procedureCount(usage)) return;
    ProcedureLegSource source;
    source.database = navDatabase();
    source.procedure = procedures_->procedure(usage, procedure);
    if (source.procedure) source.transition = procedures_->selectedTransitionName(usage);
    source.grossWeightKg = f->getGrossWeightKg();
    // Captures this, so the source must not outlive the display; here it is a local that ends with
    // the call.
    source.discontinuity = [this] { return takeDiscontinuityLeg(); };
    ::insertProcedureLegs(*f->getTemporaryFlightPlan(), source, insertionIndex, usage);
}

// Only the first entry after loading takes the lists and choices from the
// plan (one restored from a saved flight); later entries keep the last ones.
void McduDisplay::enterProcedurePage(int usage) {
    const bool sid = usage == kUsageSid;
    McduPage& p = current();
    FlightPlan* plan = revisedPlan();
    // The old list is dropped before the airport is checked, so a plan without one does not keep
    // showing another airport's runways.
    procedures_->clearRunways();
    FlightPlanLeg* airport = plan ? (sid ? plan->getDepartureLeg() : plan->getArrivalLeg()) : nullptr;
    if (airport && airport->ID >= 0) procedures_->loadAirportRunways(navDatabase(), airport->ID);
    clearPageFields(kMcduRowCount);
    if (!sid) procedures_->selectedStarTransition = -1;
    const RunwayRecord* runway = plan ? (sid ? plan->getDepartureRunway() : plan->getArrivalRunway()) : nullptr;
    const bool hasRunway = runway && runway->ID != kNoDatabaseId;
    p.scrollOffset = 0;
    // The second subpage holds the procedures and exists only once a runway is known, since they
    // are loaded for that runway.
    p.subPageCount = hasRunway ? 2 : 1;
    p.subPageIndex = 0;
    int& firstEntry = sid ? departureFirstEntry_ : arrivalFirstEntry_;
    if (firstEntry && hasRunway && airport) {
        procedures_->loadTerminalProcedures(navDatabase(), airport->ID, *runway, sid ? 0 : 1);
        const ProcedureRecord* chosen = sid ? plan->getSid() : plan->getStar();
        const std::u16string_view transition = wideFieldView(sid ? plan->SIDTrans : plan->STARTrans);
        int& selected = sid ? procedures_->selectedDeparture : procedures_->selectedArrival;
        int& selectedTransition = sid ? procedures_->selectedSidTransition : procedures_->selectedStarTransition;
        // Negative ids mark a plan without a named procedure, such as one where just the runway
        // has been chosen, and there is nothing to find in the list.
        if (chosen->ID >= 0) {
            selected = -1;
            const NavDatabase* database = navDatabase();
            // The plan's procedure is looked up by name only if it comes from the same database
            // cycle. Under another cycle the same name could stand for different legs, so no list
            // entry is selected.
            const bool sameCycle =
                database && wideFieldView(plan->AiracCycle) == std::u16string_view(database->getCycleName());
            for (int i = 0; sameCycle && selected < 0 && i < procedures_->procedureCount(usage); ++i) {
                if (wideFieldView(procedures_->procedure(usage, i)->Name) == wideFieldView(chosen->Name)) selected = i;
            }
            selectedTransition = -1;
            // selected is still -1 if no name matched, so picked has to be checked for null below.
            const TerminalProcedure* picked = procedures_->procedure(usage, selected);
            if (transition == u"NONE") {
                // NO TRANS is numbered just after the last transition: with three transitions they
                // are 0 to 2 and NO TRANS is 3.
                selectedTransition = picked ? picked->TransitionCount : 0;
            } else if (sameCycle && picked) {
                // The search stops at the first match, and an unknown name leaves the selection at
                // -1.
                for (int k = 0; k < picked->TransitionCount && selectedTransition < 0; ++k) {
                    if (picked->transitionName(k) == transition) selectedTransition = k;
                }
            }
        }
    }
    firstEntry = 0;
}

// A label goes in the small font on the row's label line, other text in the data font on its data
// line.
void McduDisplay::drawProcedureHeaderText(std::u16string_view text, int row, bool label, float x,
                                          gfx::StringAlignment alignment, int colour) {
    drawText(text, label ? kMcduSmallFont : kMcduDataFont, colour, x, label ? labelLineY(row) : dataLineY(row),
             alignment);
}

// Runway i on row i - offset + first: the ident with its arrow (the plan's
// runway without), the length on its line, the heading and ILS on the next label line.
void McduDisplay::drawRunwayLines(int usage, int firstRow, int lines) {
    McduPage& p = current();
    FlightPlan* plan = revisedPlan();
    const Fmgc* f = fmgc();
    const bool sid = usage == kUsageSid;
    const RunwayRecord* chosen = plan ? (sid ? plan->getDepartureRunway() : plan->getArrivalRunway()) : nullptr;
    const int count = procedures_->runwayCount();
    // Bit 1 says that more lines follow below and bit 2 that some lie above. With seven runways on
    // four lines, offset 0 sets the first and offset 3 only the second.
    if (p.scrollOffset + lines < count) p.scrollFlags |= 1;
    if (p.scrollOffset > 0) p.scrollFlags |= 2;
    for (int i = p.scrollOffset; i < count && i < p.scrollOffset + lines; ++i) {
        const RunwayRecord& r = *procedures_->runway(i);
        const int row = i - p.scrollOffset + firstRow;
        // Runways are compared by id and not by list position, as the plan holds its own copy of
        // the record.
        const bool isChosen = chosen && chosen->ID == r.ID;
        // The ILS prefix is for arrivals, while the line with ident and frequency further down
        // appears for departures too.
        const std::u16string ils = !sid && r.IlsFrequency > 0.0 ? u"ILS" : u"";
        const std::u16string text = (isChosen ? u"" : u"~") + ils + std::u16string(wideFieldView(r.Ident));
        setField(p, kLeftField + row, text,
                 sid ? &McduDisplay::selectDepartureRunway : &McduDisplay::selectArrivalRunway);
        // Adding a half before floor rounds to the nearest metre: 10000 feet come to 3048.04 and
        // are shown as 3048M. Without an Fmgc the length stays in feet.
        const std::u16string length = f && f->getUnit() == 1
                                          ? wideText("%dM", static_cast<int>(std::floor(r.Length * kFeetToMetres + 0.5)))
                                          : wideText("%dFT", r.Length);
        // Text goes out twice, once by position on the screen and once by grid line for the
        // hardware; a change to one has to be made to the other.
        drawProcedureHeaderText(length, row, false, 0.4f * sizeX(), gfx::StringAlignment::center, kMcduDataFontColour);
        // On the hardware's grid: the length on the line's data row, heading and ILS on the label row below.
        streamTextCentred(12, 2 * row + 2, length, false, kMcduDataFontColour);
        // The heading uses the label line of the following row, which the page's last row does not
        // have.
        if (row + 1 < kMcduRowCount) {
            const std::u16string heading = wideText("%03d", static_cast<int>(std::floor(r.TrueHeading + 0.5)));
            drawProcedureHeaderText(heading, row + 1, true, 0.4f * sizeX(), gfx::StringAlignment::center,
                                    kMcduDataFontColour);
            streamText(2, 2 * row + 3, heading, true, kMcduDataFontColour);
            if (r.IlsFrequency > 0.0) {
                const std::u16string ils =
                    wideText("ILS %s/%.2f", narrow(wideFieldView(r.IlsIdent)).c_str(), r.IlsFrequency);
                drawProcedureHeaderText(ils, row + 1, true, sizeX(), gfx::StringAlignment::far, kMcduDataFontColour);
                streamTextRight(2 * row + 3, ils, true, kMcduDataFontColour);
            }
        }
    }
}

// The procedures of the chosen runway ending with the "NO SID"/"NO STAR"
// line, and the chosen procedure's transitions ending with "NO TRANS"; the
// chosen lines show a blank in place of the arrow.
void McduDisplay::drawProcedureLines(int usage, int firstRow, int lines) {
    McduPage& p = current();
    FlightPlan* plan = revisedPlan();
    if (!plan) return;
    const bool sid = usage == kUsageSid;
    const ProcedureRecord* chosen = sid ? plan->getSid() : plan->getStar();
    const TerminalProcedure* picked = procedures_->selectedProcedure(usage);
    const int selectedTransition = sid ? procedures_->selectedSidTransition : procedures_->selectedStarTransition;
    const int count = procedures_->procedureCount(usage);
    // Transitions are listed only for a procedure that is in both the plan and the selection;
    // otherwise NO TRANS is the sole line on the right.
    const int transitions = chosen->ID < 0 || !picked ? 0 : picked->TransitionCount;
    // Both columns scroll together, so the longer one sets the length. Five SIDs with two
    // transitions give six lines: NO SID ends the left column at index 5, NO TRANS the right one
    // at index 2.
    const int n = std::max(count + 1, transitions + 1);
    if (p.scrollOffset + lines < n) p.scrollFlags |= 1;
    if (p.scrollOffset > 0) p.scrollFlags |= 2;
    const LineSelectHandler pick = sid ? &McduDisplay::selectDepartureProcedure : &McduDisplay::selectArrivalProcedure;
    const LineSelectHandler pickTransition =
        sid ? &McduDisplay::selectDepartureTransition : &McduDisplay::selectArrivalTransition;
    for (int i = p.scrollOffset; i < n && i < p.scrollOffset + lines; ++i) {
        const int row = i - p.scrollOffset + firstRow;
        if (i < count) {
            const TerminalProcedure* t = procedures_->procedure(usage, i);
            // The mark follows the plan's procedure id, whereas the transitions below are marked
            // by their selected index.
            setField(p, kLeftField + row, (chosen->ID == t->ID ? u" " : u"~") + std::u16string(wideFieldView(t->Name)),
                     pick);
        } else if (i == count) {
            setField(p, kLeftField + row, chosen->ID == kNoProcedureId ? (sid ? u" NO SID" : u" NO STAR")
                                                                : (sid ? u"~NO SID" : u"~NO STAR"),
                     pick);
        }
        // After NO SID or NO STAR the selected transition is 0 and there are no transitions, so
        // this marks the NO TRANS line as chosen.
        const char16_t* mark = i == selectedTransition ? u" " : u"~";
        if (i < transitions) {
            setField(p, kRightField + row, std::u16string(picked->transitionName(i)) + mark, pickTransition);
        } else if (i == transitions) {
            setField(p, kRightField + row, std::u16string(u"NO TRANS") + mark, pickTransition);
        }
    }
}

// Puts a runway into the temporary plan, loads the procedures that belong to it and moves on to
// the second subpage. An index past the list returns before anything is cleared or a temporary
// plan is started.
void McduDisplay::selectProcedureRunway(int usage, int runwayIndex) {
    if (runwayIndex < 0 || runwayIndex >= procedures_->runwayCount()) return;
    const bool sid = usage == kUsageSid;
    clearPageFields(kMcduRowCount);
    FlightPlan* plan = startTemporaryPlan();
    if (!plan) return;
    RunwayRecord* entry = procedures_->runway(runwayIndex);
    FlightPlanLeg* airport = sid ? plan->getDepartureLeg() : plan->getArrivalLeg();
    // The airport's name must be in the list's record before the copy, so that the runway in the
    // plan carries it too.
    if (airport) copyWideField(entry->AirportIcao, wideFieldView(airport->Name));
    FlightPlan::copyRunway(sid ? plan->getDepartureRunway() : plan->getArrivalRunway(), entry);
    // The list now belongs to the new runway, which is why the procedure and the transition are
    // reset below.
    procedures_->loadTerminalProcedures(navDatabase(), airport ? airport->ID : kNoDatabaseId, *entry, sid ? 0 : 1);
    (sid ? plan->getSid() : plan->getStar())->ID = kRunwayOnlyId;
    (sid ? procedures_->selectedSidTransition : procedures_->selectedStarTransition) = -1;
    // The old choice's index means another procedure in the new list: none is chosen.
    (sid ? procedures_->selectedDeparture : procedures_->selectedArrival) = -1;
    McduPage& p = current();
    p.subPageCount = 2;
    // Goes straight to the procedures and to the top of their list, since the offset reached among
    // the runways means nothing there.
    p.subPageIndex = 1;
    p.scrollOffset = 0;
    clearScreen_ = 1;
}

// Makes the choice in the temporary plan and replaces the procedure legs. The last accepted index,
// equal to the count, is the line for no procedure.
void McduDisplay::selectProcedure(int usage, int procedure) {
    // A key on a line past the list does nothing.
    if (procedure < 0 || procedure > procedures_->procedureCount(usage)) return;
    FlightPlan* plan = startTemporaryPlan();
    if (!plan) return;
    const bool sid = usage == kUsageSid;
    (sid ? procedures_->selectedDeparture : procedures_->selectedArrival) = procedure;
    // Taken after startTemporaryPlan, so that the record belongs to the plan returned by it.
    ProcedureRecord* record = sid ? plan->getSid() : plan->getStar();
    int& selectedTransition = sid ? procedures_->selectedSidTransition : procedures_->selectedStarTransition;
    // The "NO SID"/"NO STAR" line reads no table entry: no name, no transitions.
    const TerminalProcedure* t = procedures_->procedure(usage, procedure);
    if (t) {
        *record = *t;
    } else {
        record->ID = kNoDatabaseId;
        record->Name[0] = record->FullName[0] = record->Runway[0] = 0;
    }
    // With transitions to choose from, none is selected yet, and insertProcedurePlan settles on
    // NONE if the pilot makes no choice. Without them, index 0 is already the NO TRANS line.
    if (t && t->TransitionCount > 0) {
        selectedTransition = -1;
    } else {
        selectedTransition = 0;
        copyWideField(sid ? plan->SIDTrans : plan->STARTrans, u"NONE");
    }
    // SID legs begin right after the departure leg. STAR legs take the arrival's own index, which
    // places them ahead of the arrival: with the airport at 12, they start at 12.
    insertProcedureLegs(procedure, sid ? plan->getDepartureIndex() + 1 : plan->getArrivalIndex(), usage);
}

void McduDisplay::selectProcedureTransition(int usage, int transition) {
    const TerminalProcedure* picked = procedures_->selectedProcedure(usage);
    const int count = picked ? picked->TransitionCount : 0;
    const int selected = usage == kUsageSid ? procedures_->selectedDeparture : procedures_->selectedArrival;
    // A transition needs a procedure first. The test comes before startTemporaryPlan, so an
    // ignored key does not start a temporary plan.
    if (selected < 0 || transition < 0 || transition > count) return;
    FlightPlan* plan = startTemporaryPlan();
    if (!plan) return;
    const bool sid = usage == kUsageSid;
    (sid ? procedures_->selectedSidTransition : procedures_->selectedStarTransition) = transition;
    // An index equal to the count is the NO TRANS line and has no name to read. For a procedure
    // with two transitions, 0 and 1 give their names and 2 gives NONE.
    copyWideField(sid ? plan->SIDTrans : plan->STARTrans,
                  transition < count ? picked->transitionName(transition) : std::u16string_view(u"NONE"));
    // The selected transition had to be stored before this call, which asks procedures_ for its
    // name. The legs are inserted at the same place as in selectProcedure.
    insertProcedureLegs(selected, sid ? plan->getDepartureIndex() + 1 : plan->getArrivalIndex(), usage);
}

void McduDisplay::insertProcedurePlan(int usage) {
    Fmgc* f = fmgc();
    // Without a temporary plan there is nothing to insert, and the key does nothing.
    if (!f || !temporaryPlan_) return;
    const bool sid = usage == kUsageSid;
    int& selectedTransition = sid ? procedures_->selectedSidTransition : procedures_->selectedStarTransition;
    // A transition left open is closed as NO TRANS before the plan is inserted, both in the
    // selection and in the plan's text, so the two agree when the page is drawn again.
    if (selectedTransition == -1) {
        const TerminalProcedure* picked = procedures_->selectedProcedure(usage);
        selectedTransition = picked ? picked->TransitionCount : 0;
        copyWideField(sid ? f->getTemporaryFlightPlan()->SIDTrans : f->getTemporaryFlightPlan()->STARTrans, u"NONE");
    }
    // TMPY INSERT: the temporary plan becomes the one flown, and F-PLN shows it.
    insertTemporaryPlan(-1);
}
