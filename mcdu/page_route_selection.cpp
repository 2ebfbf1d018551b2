// ROUTE SELECTION: the company routes from one airport to another, stepped
// through with NEXT PAGE; opened from INIT A's FROM/TO, it inserts one.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "fm/state_file.h"
#include "frame/base/display_text.h"
#include "frame/base/settings_store.h"
#include "frame/base/undefined_key.h"
#include "mcdu/mcdu_display.h"
#include "platform/win/files.h"

namespace {

// Fields are numbered down the left column from 0 and then down the right column from 6, which
// makes R6 number 11.
constexpr int kL1 = 0, kR1 = 6, kR6 = 11;
constexpr int kSelectionRows = 4;
constexpr std::size_t kMaxNameLength = 99;   // a listed name with its ".rte"
constexpr std::size_t kMaxProfileText = 99;
constexpr std::string_view kRouteExtension = ".rte";

// The bytes of a file's text widened one by one, for the exact comparison with the entry.
bool sameText(std::string_view narrow, std::u16string_view wide) {
    // Only the first 99 bytes take part, so a longer text in the file is compared by its
    // beginning.
    narrow = narrow.substr(0, kMaxProfileText);
    if (narrow.size() != wide.size()) return false;
    for (std::size_t i = 0; i < narrow.size(); ++i) {
        // The byte goes through unsigned char because a plain char above 127 can be negative, and
        // a negative value would never equal the widened character.
        if (static_cast<unsigned char>(narrow[i]) != wide[i]) return false;
    }
    return true;
}

std::u16string widen(std::string_view narrow) {
    std::u16string wide;
    for (char c : narrow) wide.push_back(static_cast<unsigned char>(c));
    return wide;
}

}  // namespace

// Rebuilds routeNames_ from the files whose two airports both match, then shows the first of them
// through showNextSelectedRoute. The origin and destination fields must be filled before the call.
void McduDisplay::scanCompanyRoutes() {
    routeNames_.clear();
    const char* folder = SettingsStore::getFmgcFolder();
    std::vector<std::string> files = platform::win::listFiles(folder, "*.rte");
    // In name order, as the host's file system lists a folder.
    std::sort(files.begin(), files.end());
    const std::u16string_view from = wideFieldView(routeSelectionOrigin_);
    const std::u16string_view to = wideFieldView(routeSelectionDestination_);
    for (const std::string& file : files) {
        if (routeNames_.size() == static_cast<std::size_t>(kMaxRouteNames)) break;
        // A name has to be longer than its extension: showNextSelectedRoute subtracts the
        // extension's length, and the unsigned result would otherwise be zero or wrap round.
        if (file.size() > kMaxNameLength || file.size() <= kRouteExtension.size()) continue;
        const std::string path = std::string(folder) + "\\" + file;
        const std::optional<StateFileReader> route = StateFileReader::open(path.c_str());
        // A file that does not open is passed over, and the rest of the folder is still listed.
        if (!route) continue;
        if (sameText(route->text("ROUTE", "DepAirport", kUndefinedKeyText), from) &&
            sameText(route->text("ROUTE", "ArrAirport", kUndefinedKeyText), to)) {
            routeNames_.push_back(file);
        }
    }
    routeLoaded_ = 0;
    routeNameIndex_ = -1;   // the step below shows the first name
    showNextSelectedRoute();
    // With an empty list the step above returns at once and leaves -1 behind, so the index is put
    // back to 0 here.
    if (routeNames_.empty()) routeNameIndex_ = 0;
}

void McduDisplay::showNextSelectedRoute() {
    if (routeNames_.empty()) return;
    // With three routes the index runs 0, 1, 2 and back to 0; the -1 set by scanCompanyRoutes
    // lands on 0.
    routeNameIndex_ = (routeNameIndex_ + 1) % routeNameCount();
    const std::string& file = routeNames_[routeNameIndex_];
    const std::string name = file.substr(0, file.size() - kRouteExtension.size());
    copyWideField(routeName_, widen(name));
    // The result decides whether drawRouteSelectionPage lists any legs; when it is zero, the name
    // stands alone.
    routeLoaded_ = loadCompanyRoute(&routeBuffer(), name, 0);
    pages_[kPageRouteSelection].scrollOffset = 1;
    clearScreen_ = 1;
}

void McduDisplay::drawRouteSelectionPage() {
    McduPage& p = pages_[kPageRouteSelection];
    const std::string from = toNarrowDisplayText(wideFieldView(routeSelectionOrigin_));
    const std::string to = toNarrowDisplayText(wideFieldView(routeSelectionDestination_));
    char title[128];
    if (routeNames_.empty()) {
        std::snprintf(title, sizeof title, "%s/%s", from.c_str(), to.c_str());
        copyWideField(p.title, toWideDisplayText(title));
        copyWideField(p.data[kL1], u"NONE");
        p.data[kR1][0] = 0;
        p.data[kR6][0] = 0;
        // The handler goes along with the text, so R6 does not keep the insert action of an
        // earlier list.
        p.handlers[kR6] = nullptr;
        return;
    }
    std::snprintf(title, sizeof title, "%s/%s  %d/%d", from.c_str(), to.c_str(), routeNameIndex_ + 1, routeNameCount());
    copyWideField(p.title, toWideDisplayText(title));
    copyWideField(p.data[kL1], wideFieldView(routeName_));
    if (routeLoaded_) drawRouteLegs(routeBuffer(), kSelectionRows);
    if (routeSelectionInsert_) {
        copyWideField(p.data[kR6], u"INSERT*");
        p.handlers[kR6] = &McduDisplay::insertSelectedRoute;
    } else {
        p.data[kR6][0] = 0;
        p.handlers[kR6] = nullptr;
    }
}

void McduDisplay::insertSelectedRoute(int) {
    if (!routeSelectionInsert_ || routeNames_.empty()) return;
    // The name shown in L1 is put into the scratchpad before enterCompanyRoute is called. A
    // returnPage_ of 0 counts as not set and leads to INIT A.
    setScratchpad(wideFieldView(pages_[kPageRouteSelection].data[kL1]));
    currentPage_ = returnPage_ ? returnPage_ : kPageInitA;
    enterCompanyRoute(0);
}
