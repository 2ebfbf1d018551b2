/*
 * Keeps a list of repeating timers and calls back those whose period has run out as frames
 * advance. Callbacks may set or kill timers meanwhile, since advance looks a timer up again by id
 * before touching it.
 */
#include "host/panel_timers.h"

#include <algorithm>

namespace host {

std::uint32_t PanelTimers::set(std::uint32_t milliseconds, platform::win::TimerProcedure procedure, void* context) {
    if (!procedure || milliseconds == 0) return 0;
    const std::uint32_t id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    timers_.push_back(Timer{id, milliseconds / 1000.0, 0.0, procedure, context});
    return id;
}

bool PanelTimers::kill(std::uint32_t id) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

void PanelTimers::advance(double seconds) {
    // A callback may set or kill timers: walk by id over a copy of the ids.
    std::vector<std::uint32_t> ids;
    ids.reserve(timers_.size());
    for (const Timer& t : timers_) ids.push_back(t.id);
    for (std::uint32_t id : ids) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
        if (it == timers_.end()) continue;
        it->elapsed += seconds;
        // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0, yet a
        // one-second timer must fire on the tenth.
        if (it->elapsed + 1e-9 < it->period) continue;
        // The overshoot is dropped: with 60 ms frames a 100 ms timer fires every 120 ms.
        it->elapsed = 0.0;
        // Copied out first, because the callback may change timers_ and invalidate the iterator.
        const auto procedure = it->procedure;
        void* const context = it->context;
        procedure(context);
    }
}

}  // namespace host
