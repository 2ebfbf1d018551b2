/*
 * Lookups search a sorted copy of the leg names, which is rebuilt only when the names, compared in
 * plan order, differ from the last ones sorted.
 */
#include "efis/nd_plan_idents.h"

#include <algorithm>

#include "fm/fmgc.h"
#include "fm/wide_field.h"

void NdPlanIdents::add(const FlightPlan& plan) {
    // Active leg 3 starts at index 2; active leg 0 would give -1 and is held at 0.
    const int from = std::max(plan.getActiveLegIndex() - 1, 0);
    const int count = std::min(plan.LegCount, FlightPlan::kMaxLegs);
    for (int i = from; i < count; ++i) read_.push_back(wideFieldView(plan.Legs[i].Name));
}

void NdPlanIdents::read(Fmgc& fmgc) {
    read_.clear();
    add(*fmgc.getFlightPlan(0));
    if (fmgc.isTemporaryPlanShown()) add(*fmgc.getFlightPlan(1));
    // A plan flown on changes little from frame to frame: its sort is kept while its idents stay.
    if (std::equal(read_.begin(), read_.end(), inOrder_.begin(), inOrder_.end())) return;
    // The names are copied because read_ only views the plans' own fields.
    inOrder_.assign(read_.begin(), read_.end());
    sorted_ = inOrder_;
    std::sort(sorted_.begin(), sorted_.end());
}

bool NdPlanIdents::contains(std::u16string_view ident) {
    if (pending_) {
        read(*pending_);
        pending_ = nullptr;
    }
    return std::binary_search(sorted_.begin(), sorted_.end(), ident);
}
