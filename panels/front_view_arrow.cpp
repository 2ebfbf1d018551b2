// The arrow button that sends the host's front-view event.
#include "panels/front_view_arrow.h"

#include "panels/small_panels.h"

namespace {
constexpr int kSize = 40;
}  // namespace

FrontViewArrow::FrontViewArrow(int resource)
    : rects_{panel::area(0, 0, kSize, kSize, "Front View"),
             panel::hostEvent(0, 0, kSize, kSize, small_panels::kFrontViewEvent), panel::kAreaEnd, panel::kAreaEnd} {
    chain_.add(panel::makeElement(platform::gauge::ElementKind::StaticImage, resource, 0, 0, kSize, kSize, 1, nullptr));
}
