/*
 * A paused clock refuses the step and tells the caller so.
 */
#include "host/sim_clock.h"

namespace host {

bool SimClock::advance() {
    if (paused_) return false;
    now_ += step_;
    return true;
}

}  // namespace host
