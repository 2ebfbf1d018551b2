// ROUTE: a company route shown by its name, or the search of routes by
// departure and arrival airport; and the route leg list it shares with
// ROUTE SELECTION.
#include <string>

#include "frame/base/display_text.h"
#include "frame/base/plain_file_name.h"
#include "mcdu/mcdu_display.h"

namespace gfx = platform::gfx;

namespace {

// Loads a company route into the route buffer by name, or passes a typed airport pair to the ROUTE
// SELECTION page, and lists the buffer's legs in two columns. A successful load raises
// routeLoaded_, and until then the draw leaves the prompts alone. enterRoutePage restores the
// prompts and drops that flag. The leg list writes to the current page, which is how both pages
// can use it.
constexpr int kL1 = 0, kL2 = 1, kR1 = 6;
constexpr int kRouteRows = 5;
constexpr float kLeftViaX = 200.0f, kLeftNameX = 400.0f, kRightViaX = 600.0f, kRightNameX = 800.0f;
constexpr int kLeftViaColumn = 1, kLeftNameColumn = 7, kRightViaColumn = 13, kRightNameColumn = 19;

void setPrompt(McduPage& p, int field, const char16_t* label, const char16_t* text, LineSelectHandler handler) {
    copyWideField(p.labels[field], label);
    copyWideField(p.data[field], text);
    p.mandatory[field] = 1;
    p.entered[field] = 0;
    p.handlers[field] = handler;
}

}  // namespace

void McduDisplay::enterRoutePage() {
    McduPage& p = pages_[kPageRoute];
    setPrompt(p, kL1, u"CO RTE", u"XXXXXXXX", &McduDisplay::enterRouteName);
    setPrompt(p, kR1, u"FROM/TO", u"XXXX/XXXX", &McduDisplay::enterRouteFromTo);
    // Starts at leg 1, because leg 0 already stands in FROM/TO.
    p.scrollOffset = 1;
    routeLoaded_ = 0;
}

void McduDisplay::enterRouteName(int) {
    if (!hasScratchpadText()) return;
    // A name is a file name inside the FMGC folder only: any other opens no file.
    const std::string name = toNarrowDisplayText(scratchpad());
    // The name is tested first, so a refused one never reaches the loader. The shown name and the
    // loaded flag change only after success.
    if (!isPlainFileName(name) || !loadCompanyRoute(&routeBuffer(), name, 0)) {
        showMessage(u"NOT IN DATA BASE");
        return;
    }
    copyWideField(routeName_, scratchpad());
    routeLoaded_ = 1;
    clearScratchpad();
}

void McduDisplay::enterRouteFromTo(int) {
    const SplitEntry split = splitScratchpad(u"/");
    // Both halves are needed: "AAAA/BBBB" passes, "AAAA/" does not.
    if (!split.hasFirst || !split.hasSecond) {
        showMessage(u"FORMAT ERROR");
        return;
    }
    copyWideField(routeSelectionOrigin_, split.first.substr(0, kMaxRouteFromToLength));
    copyWideField(routeSelectionDestination_, split.second.substr(0, kMaxRouteFromToLength));
    routeSelectionInsert_ = 0;
    returnPage_ = kPageDataIndex;
    currentPage_ = kPageRouteSelection;
    clearScratchpad();
}

void McduDisplay::drawRoutePage() {
    if (!routeLoaded_) return;
    McduPage& p = pages_[kPageRoute];
    const CompanyRoute& route = routeBuffer();
    copyWideField(p.data[kL1], wideFieldView(routeName_));
    std::u16string fromTo;
    // An empty route would index leg -1, so its field stays blank.
    if (route.LegCount > 0) {
        fromTo = std::u16string(wideFieldView(route.Legs[0].Name)) + u"/" +
                 std::u16string(wideFieldView(route.Legs[route.LegCount - 1].Name));
    }
    copyWideField(p.data[kR1], fromTo);
    for (int field : {kL1, kR1}) p.entered[field] = 1, p.mandatory[field] = 0;
    // Closes the name entry while a route is shown; enterRoutePage opens it again.
    p.handlers[kL1] = p.handlers[kL2] = nullptr;
    drawRouteLegs(route, kRouteRows);
}

void McduDisplay::drawRouteLegs(const CompanyRoute& route, int rows) {
    McduPage& p = current();
    p.scrollFlags = 0;
    const int offset = p.scrollOffset;
    const int count = route.LegCount < CompanyRoute::kMaxLegs ? route.LegCount : CompanyRoute::kMaxLegs;
    int last = count - 1;   // the last leg, normally the arrival airport, is not listed
    // Two legs fit on a row. With 20 legs, 5 rows and offset 1, 11 is below 20, so legs 1 to 10
    // are listed and flag 1 says that more follow. At offset 11 the list ends with leg 18, and
    // flag 2 says that some precede.
    if (offset + 2 * rows < count) {
        last = offset + 2 * rows;
        p.scrollFlags |= 1;
    }
    if (offset > 1) p.scrollFlags |= 2;
    for (int i = offset < 0 ? 0 : offset; i < last; ++i) {
        // At offset 1, legs 1 and 2 share row 1 and stream row 4, legs 3 and 4 row 2 and stream
        // row 6. Odd legs go left, so the offset must stay odd for a pair to read in order.
        const int row = (i - offset) / 2 + 1;
        const int streamRow = 2 * ((i - offset) / 2) + 4;
        const bool left = i % 2 == 1;
        // Every listed leg lies before the last; the first one on the left comes without a via.
        if (left ? i > 1 : i > 0) {
            // The airway leading to a leg is stored with the leg before it; an empty one reads
            // DIR.
            const std::u16string_view airway = wideFieldView(route.Legs[i - 1].Airway);
            const std::u16string_view via = airway.empty() ? std::u16string_view(u"DIR") : airway;
            drawText(via, kMcduSmallFont, kMcduMainFontColour, left ? kLeftViaX : kRightViaX, dataLineY(row),
                     gfx::StringAlignment::center);
            streamText(left ? kLeftViaColumn : kRightViaColumn, streamRow, via, true, kMcduMainFontColour);
        }
        const std::u16string_view name = wideFieldView(route.Legs[i].Name);
        drawText(name, kMcduDataFont, kMcduGreen, left ? kLeftNameX : kRightNameX, dataLineY(row),
                 gfx::StringAlignment::center);
        streamText(left ? kLeftNameColumn : kRightNameColumn, streamRow, name, false, kMcduGreen);
    }
}
