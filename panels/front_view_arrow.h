#pragma once
// One of the two arrow gauges beside the main panel: a single button that
// brings the pilot back to the front view.
#include "panels/panel_conventions.h"

class FrontViewArrow {
public:
    explicit FrontViewArrow(int resource);
    platform::gauge::ElementHeader* const* elements() { return chain_.list(); }
    const platform::gauge::MouseRect* mouseRects() const { return rects_; }

private:
    panel::ElementChain chain_;
    platform::gauge::MouseRect rects_[4];
};
