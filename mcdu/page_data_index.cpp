// DATA INDEX: the way to the navigation data pages, the company routes, and
// the host flight-plan export and import (their handlers are in their pages'
// files); the state those pages keep between flights.
#include "mcdu/mcdu_display.h"

void McduDisplay::selectDataPage(int field) {
    if (field < 0 || field > 2) return;
    dataShown_ = 0;
    currentPage_ = kPageWaypoint + field;
    // Only the IDENT prompt shows until the next look-up.
    clearPageFields(kMcduRowCount);
}

void McduDisplay::showRoutePage(int) { currentPage_ = kPageRoute; }
void McduDisplay::showStoredRoutePage(int) { currentPage_ = kPageStoredRoute; }

void McduDisplay::resetDataPageState() {
    dataShown_ = 0;
    if (routeBuffer_) routeBuffer_->clear();
    routeName_[0] = 0;
    routeLoaded_ = 0;
    routeNames_.clear();
    routeNameIndex_ = 0;
    newRouteName_.clear();
}

CompanyRoute& McduDisplay::routeBuffer() {
    if (!routeBuffer_) routeBuffer_ = std::make_unique<CompanyRoute>();
    return *routeBuffer_;
}
