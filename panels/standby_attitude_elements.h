#pragma once
// The standby attitude indicator's elements, shared by the 2D gauge (with its
// fixed mask) and the virtual-cockpit copy (without it).
#include "platform/gauge/gauge_header.h"

namespace standby_attitude {

platform::gauge::ElementHeader* const* buildElements(bool withMask);
extern const platform::gauge::MouseRect kMouseRects[];

}  // namespace standby_attitude
