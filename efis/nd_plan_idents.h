#pragma once
// The idents of the legs a frame's map symbols are left to the plans for: the
// ones Fmgc::isIdentInFlightPlans finds (the active plan's from the leg before
// the active one on, and the temporary plan's while it is shown), gathered
// once for the frame's many lookups. The views point into the plans' legs:
// gather again whenever the plans may have changed (each frame).
#include <string_view>
#include <vector>

class Fmgc;
class FlightPlan;

class NdPlanIdents {
public:
    void gather(Fmgc& fmgc);
    bool contains(std::u16string_view ident) const;

private:
    void add(const FlightPlan& plan);
    std::vector<std::u16string_view> idents_;  // sorted
};
