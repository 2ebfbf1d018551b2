// The ARRIVAL page: the destination's runways as approaches, then the STARs
// of the chosen runway with the transitions of the chosen STAR.
#include <string>

#include "fm/flight_plan.h"
#include "mcdu/mcdu_display.h"

namespace gfx = platform::gfx;

namespace {
constexpr int kFirstListRow = 2;   // L3/R3
constexpr int kListLines = 3;
constexpr int kR6 = 11;
}  // namespace

void McduDisplay::enterArrivalPage() { enterProcedurePage(kUsageStar); }

void McduDisplay::drawArrivalPage() {
    McduPage& p = current();
    FlightPlan* plan = revisedPlan();
    // Without a plan the page keeps what it last showed.
    if (!plan) return;
    const FlightPlanLeg* arrival = plan->getArrivalLeg();
    copyWideField(p.title, u"ARRIVAL FROM " + std::u16string(arrival ? wideFieldView(arrival->Name) : u""));

    const RunwayRecord* runway = plan->getArrivalRunway();
    // Two values are not database rows: -99999 shows dashes for no choice yet, and -1 shows NONE.
    const int starId = plan->getStar()->ID;
    const float right = sizeX(), middle = sizeX() / 2.0f;
    std::u16string approach = u"-----";
    // A runway 27L with an ILS frequency above zero reads "ILS27L", without one "27L"; dashes stay
    // until a runway is chosen.
    if (runway->ID != kNoDatabaseId) {
        approach = (runway->IlsFrequency > 0.0 ? u"ILS" : u"") + std::u16string(wideFieldView(runway->Ident));
    }
    const std::u16string_view starText =
        starId == -99999 ? u"-----" : starId == -1 ? u"NONE" : wideFieldView(plan->getStar()->Name);
    // The selection index decides, not the text: at -1 dashes show even if the plan still holds a
    // transition name.
    const std::u16string_view transitionText =
        terminalProcedures().selectedStarTransition == -1 ? u"-----" : wideFieldView(plan->STARTrans);
    drawProcedureHeaderText(u"APPR", 0, true, 0.0f, gfx::StringAlignment::near, kMcduSmallFontColour);
    drawProcedureHeaderText(u"VIA", 0, true, middle, gfx::StringAlignment::center, kMcduSmallFontColour);
    drawProcedureHeaderText(u"STAR", 0, true, right, gfx::StringAlignment::far, kMcduSmallFontColour);
    drawProcedureHeaderText(approach, 0, false, 0.0f, gfx::StringAlignment::near, kMcduMainFontColour);
    drawProcedureHeaderText(u"-----", 0, false, middle, gfx::StringAlignment::center, kMcduMainFontColour);
    drawProcedureHeaderText(starText, 0, false, right, gfx::StringAlignment::far, kMcduMainFontColour);
    drawProcedureHeaderText(u"TRANS", 1, true, right, gfx::StringAlignment::far, kMcduSmallFontColour);
    drawProcedureHeaderText(transitionText, 1, false, right, gfx::StringAlignment::far, kMcduMainFontColour);
    // The hardware's grid is narrower: the approach label is shortened there.
    streamText(0, 1, u"APP", true, kMcduSmallFontColour);
    streamText(11, 1, u"VIA", true, kMcduSmallFontColour);
    streamText(20, 1, u"STAR", true, kMcduSmallFontColour);
    streamText(19, 3, u"TRANS", true, kMcduSmallFontColour);
    // Each header line takes two rows of the hardware grid, label then value: rows 1 and 2 for the
    // first line, 3 and 4 for the second.
    streamText(0, 2, approach, false, kMcduMainFontColour);
    streamText(10, 2, u"-----", false, kMcduMainFontColour);
    // Right-aligned because the name's length varies, so no fixed column would keep it at the
    // edge.
    streamTextRight(2, starText, false, kMcduMainFontColour);
    streamTextRight(4, transitionText, false, kMcduMainFontColour);

    // Runs before the labels and lists are written, since both sub-pages use these same rows.
    clearListRows(kFirstListRow, kListLines);
    // Sub-page 1 lists STARs on the left and transitions on the right; any other value lists the
    // runways.
    if (p.subPageIndex == 1) {
        copyWideField(p.labels[kFirstListRow], u"STARS AVAILABLE");
        copyWideField(p.labels[kFirstListRow + kMcduRowCount], u"TRANS");
        drawProcedureLines(kUsageStar, kFirstListRow, kListLines);
        if (temporaryPlan_) {
            showEraseInsertPrompts();
            // Set after showEraseInsertPrompts so that the insert key ends in the arrival's own
            // insertion.
            p.handlers[kR6] = &McduDisplay::insertArrivalPlan;
        } else {
            // R6 less one column of rows is L6, so the return prompt sits at the bottom left.
            copyWideField(p.data[kR6 - kMcduRowCount], u"< RETURN");
            p.dataColour[kR6 - kMcduRowCount] = -1;
            p.handlers[kR6 - kMcduRowCount] = &McduDisplay::showLateralRevision;
            // Text and handler are both emptied, otherwise an insert prompt from an earlier
            // temporary plan would stay visible and active.
            p.data[kR6][0] = 0;
            p.handlers[kR6] = nullptr;
        }
    } else {
        copyWideField(p.labels[kFirstListRow], u"APPR AVAILABLE");
        drawRunwayLines(kUsageStar, kFirstListRow, kListLines);
    }
}

// Turns a key into a list index by taking off the first list row and adding the scroll: L3 is
// field 2, so unscrolled it gives 0, and L4 with an offset of 3 gives 3 + 3 - 2 = 4. The 2 must
// follow kFirstListRow.
void McduDisplay::selectArrivalRunway(int field) {
    selectProcedureRunway(kUsageStar, field + current().scrollOffset - 2);
}

void McduDisplay::selectArrivalProcedure(int field) {
    selectProcedure(kUsageStar, current().scrollOffset + field - 2);
}

// Transitions are in the right column, where R3 is field 8, so 8 is taken off to make the first
// line index 0.
void McduDisplay::selectArrivalTransition(int field) {
    selectProcedureTransition(kUsageStar, field + current().scrollOffset - 8);
}

void McduDisplay::insertArrivalPlan(int) { insertProcedurePlan(kUsageStar); }
