// STORED ROUTE and NEW ROUTE: the active or the secondary plan stored as a
// company route, under the name the pilot types or one made from its
// departure and arrival airports.
#include <memory>
#include <string>

#include "fm/fmgc.h"
#include "frame/base/display_text.h"
#include "frame/base/file_list.h"
#include "frame/base/plain_file_name.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"

namespace {

constexpr int kL1 = 0;
constexpr int kMaxRouteNumber = 999;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

std::string legName(const FlightPlan& plan, int i) {
    const FlightPlanLeg* leg = plan.getLeg(i);
    return leg ? toNarrowDisplayText(wideFieldView(leg->Name)) : std::string();
}

bool routeExists(const std::string& name) {
    const std::string path = companyRoutePath(name);
    return !path.empty() && fileExists(path.c_str());
}

}  // namespace

void McduDisplay::showNewRoutePage(int) {
    currentPage_ = kPageNewRoute;
    McduPage& p = pages_[kPageNewRoute];
    p.data[kL1][0] = 0;
    p.bracket[kL1] = 1;
    p.entered[kL1] = 0;
    newRouteName_.clear();
}

void McduDisplay::nameNewRoute(int field) {
    if (!hasScratchpadText() || field < 0 || field >= kMcduFieldCount) return;
    const std::string name = toNarrowDisplayText(scratchpad());
    // A name is a file in the FMGC folder only, and never one that holds a route already.
    if (!isPlainFileName(name) || companyRoutePath(name).empty() || routeExists(name)) {
        showMessage(u"NOT ALLOWED");
        return;
    }
    newRouteName_ = name;
    McduPage& p = current();
    copyWideField(p.data[field], scratchpad());
    p.bracket[field] = 0;
    clearScratchpad();
}

void McduDisplay::storeActivePlanRoute(int) {
    Fmgc* f = fmgc();
    if (!f) return;
    if (storeCompanyRoute(*f->getActiveFlightPlan())) currentPage_ = kPageDataIndex;
}

void McduDisplay::storeSecondaryPlanRoute(int) {
    Fmgc* f = fmgc();
    if (f) storeCompanyRoute(*f->getSecondaryFlightPlan());
}

bool McduDisplay::storeCompanyRoute(const FlightPlan& plan) {
    if (plan.getLegCount() <= 0) return true;
    auto route = std::make_unique<CompanyRoute>();
    routeFromFlightPlan(route.get(), plan);
    // The file is made only under a free name, so a route another simulator
    // stored under the same name meanwhile is never merged into: a typed name
    // is then refused, a made one gives way to the next free number.
    const bool typed = !newRouteName_.empty();
    for (int tries = 0; tries < kMaxRouteNumber; ++tries) {
        if (!typed) {
            newRouteName_ = makeCompanyRouteName(legName(plan, plan.getDepartureIndex()),
                                                 legName(plan, plan.getArrivalIndex()));
            if (newRouteName_.empty()) break;
        }
        switch (createCompanyRoute(*route, newRouteName_)) {
        case RouteCreation::Created: return true;
        case RouteCreation::NameTaken:
            if (!typed) continue;
            showMessage(u"NOT ALLOWED");
            return false;
        case RouteCreation::Failed:
            platform::crt::noticeMessage("[STORE] company route %s not stored", newRouteName_.c_str());
            if (!typed) newRouteName_.clear();
            showMessage(u"ROUTE NOT STORED");
            return false;
        }
    }
    newRouteName_.clear();
    showMessage(u"NOT ALLOWED");
    return false;
}

std::string McduDisplay::makeCompanyRouteName(std::string_view from, std::string_view to) {
    for (int n = 1; n <= kMaxRouteNumber; ++n) {
        const std::string name = toPlainFileName(platform::crt::format("%.*s%.*s%d", static_cast<int>(from.size()),
                                                                       from.data(), static_cast<int>(to.size()),
                                                                       to.data(), n));
        if (companyRoutePath(name).empty()) return {};
        if (!routeExists(name)) return name;
    }
    return {};
}
