// The DEPARTURE page: the origin's runways, then the SIDs of the chosen
// runway with the transitions of the chosen SID.
#include <string>

#include "fm/flight_plan.h"
#include "mcdu/mcdu_display.h"

namespace gfx = platform::gfx;

namespace {
// The header has one line here, with the transition beside the SID, so the list starts a row
// higher than on the ARRIVAL page and has four lines.
constexpr int kFirstListRow = 1;   // L2/R2
constexpr int kListLines = 4;
constexpr int kL6 = 5, kR6 = 11;
}  // namespace

void McduDisplay::enterDeparturePage() { enterProcedurePage(kUsageSid); }

void McduDisplay::drawDeparturePage() {
    McduPage& p = current();
    FlightPlan* plan = revisedPlan();
    // Without a plan nothing on the page is changed.
    if (!plan) return;
    const FlightPlanLeg* departure = plan->getDepartureLeg();
    copyWideField(p.title, u"DEPARTURES FROM " + std::u16string(departure ? wideFieldView(departure->Name) : u""));

    // Yellow marks choices that are still in the temporary plan and not yet inserted.
    const int colour = temporaryPlan_ ? kMcduYellow : kMcduMainFontColour;
    const RunwayRecord* runway = plan->getDepartureRunway();
    // -99999 shows dashes because no SID is chosen yet; -1 is shown as NONE.
    const int sidId = plan->getSid()->ID;
    const float right = sizeX(), middle = sizeX() / 2.0f;
    drawProcedureHeaderText(u"RWY", 0, true, 0.0f, gfx::StringAlignment::near, kMcduSmallFontColour);
    drawProcedureHeaderText(u"SID", 0, true, middle, gfx::StringAlignment::center, kMcduSmallFontColour);
    drawProcedureHeaderText(u"TRANS", 0, true, right, gfx::StringAlignment::far, kMcduSmallFontColour);
    const std::u16string_view runwayText = runway->ID != kNoDatabaseId ? wideFieldView(runway->Ident) : u"---";
    const std::u16string_view sidText =
        sidId == -99999 ? u"------" : sidId == -1 ? u"NONE" : wideFieldView(plan->getSid()->Name);
    // Taken from the selection index, so at -1 dashes show whatever name the plan still holds.
    const std::u16string_view transitionText =
        terminalProcedures().selectedSidTransition == -1 ? u"-----" : wideFieldView(plan->SIDTrans);
    drawProcedureHeaderText(runwayText, 0, false, 0.0f, gfx::StringAlignment::near, colour);
    drawProcedureHeaderText(sidText, 0, false, middle, gfx::StringAlignment::center, colour);
    drawProcedureHeaderText(transitionText, 0, false, right, gfx::StringAlignment::far, colour);
    streamText(0, 1, u"RWY", true, kMcduSmallFontColour);
    streamText(11, 1, u"SID", true, kMcduSmallFontColour);
    streamText(19, 1, u"TRANS", true, kMcduSmallFontColour);
    streamText(0, 2, runwayText, false, colour);
    streamText(9, 2, sidText, false, colour);
    streamTextRight(2, transitionText, false, colour);

    // Both sub-pages use these rows, so they are emptied before the labels and either list go in.
    clearListRows(kFirstListRow, kListLines);
    // Sub-page 1 shows SIDs with their transitions; any other value shows the runways.
    if (p.subPageIndex == 1) {
        copyWideField(p.labels[kFirstListRow], u"SIDS AVAILABLE");
        copyWideField(p.labels[kFirstListRow + kMcduRowCount], u"TRANS");
        drawProcedureLines(kUsageSid, kFirstListRow, kListLines);
    } else {
        copyWideField(p.labels[kFirstListRow], u"AVAILABLE RUNWAYS");
        drawRunwayLines(kUsageSid, kFirstListRow, kListLines);
    }

    // Stands outside the sub-page choice, so both lists get these prompts. They use the bottom
    // row, which the four list lines, L2 to L5, do not reach.
    if (temporaryPlan_) {
        showEraseInsertPrompts();
        // Assigned after the shared prompts are set up, so that R6 inserts the departure.
        p.handlers[kR6] = &McduDisplay::insertDeparturePlan;
    } else {
        copyWideField(p.data[kL6], u"< RETURN");
        p.dataColour[kL6] = -1;
        p.handlers[kL6] = &McduDisplay::showLateralRevision;
        // Takes away a prompt left from a temporary plan, and the next line its action; clearing
        // one without the other would leave a dead label or a hidden key.
        p.data[kR6][0] = 0;
        p.handlers[kR6] = nullptr;
    }
}

// Index of the runway behind a key: L2 is field 1 and gives 0 unscrolled, while L3 with an offset
// of 4 gives 2 + 4 - 1 = 5. The 1 must follow kFirstListRow.
void McduDisplay::selectDepartureRunway(int field) {
    selectProcedureRunway(kUsageSid, field + current().scrollOffset - 1);
}

void McduDisplay::selectDepartureProcedure(int field) {
    selectProcedure(kUsageSid, current().scrollOffset + field - 1);
}

// The right column starts at field 6, so the first transition line, R2, is field 7 and gives index
// 0.
void McduDisplay::selectDepartureTransition(int field) {
    selectProcedureTransition(kUsageSid, field + current().scrollOffset - 7);
}

void McduDisplay::insertDeparturePlan(int) { insertProcedurePlan(kUsageSid); }
