/*
 * Forwards each step name to one shared observer, replaced by each set; null turns forwarding off.
 */
#include "frame/base/spine_trace.h"

namespace {
SpineObserver observer = nullptr;
}

void setSpineObserver(SpineObserver o) { observer = o; }

void noteSpineStep(const char* step) {
    if (observer) observer(step);
}
