#pragma once
// The idents of the legs a frame's map symbols are left to the plans for: the
// ones Fmgc::isIdentInFlightPlans finds (the active plan's from the leg before
// the active one on, and the temporary plan's while it is shown), gathered
// once for the frame's many lookups. Call gather whenever the plans may have
// changed (each frame): they are read at the frame's first lookup, so a frame
// without map symbols reads none, and sorted again only when they changed.
#include <string>
#include <string_view>
#include <vector>

class Fmgc;
class FlightPlan;

class NdPlanIdents {
public:
    void gather(Fmgc& fmgc) { pending_ = &fmgc; }
    bool contains(std::u16string_view ident);

private:
    void read(Fmgc& fmgc);
    void add(const FlightPlan& plan);
    Fmgc* pending_ = nullptr;
    std::vector<std::u16string_view> read_;   // this frame's, in the plans' order
    std::vector<std::u16string> inOrder_;     // the last ones sorted, in the plans' order
    std::vector<std::u16string> sorted_;
};
