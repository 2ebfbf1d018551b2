#include "efis/nd_plan_idents.h"

#include <algorithm>

#include "fm/fmgc.h"
#include "fm/wide_field.h"

void NdPlanIdents::add(const FlightPlan& plan) {
    const int from = std::max(plan.getActiveLegIndex() - 1, 0);
    const int count = std::min(plan.LegCount, FlightPlan::kMaxLegs);
    for (int i = from; i < count; ++i) idents_.push_back(wideFieldView(plan.Legs[i].Name));
}

void NdPlanIdents::gather(Fmgc& fmgc) {
    idents_.clear();
    add(*fmgc.getFlightPlan(0));
    if (fmgc.isTemporaryPlanShown()) add(*fmgc.getFlightPlan(1));
    std::sort(idents_.begin(), idents_.end());
}

bool NdPlanIdents::contains(std::u16string_view ident) const {
    return std::binary_search(idents_.begin(), idents_.end(), ident);
}
