#pragma once
// The host's window-less timers: each runs its callback on the panel thread
// at the end of a frame once its period has passed on the frame clock (the
// frames' nominal steps, so a paused flight still ticks), at most once a frame.
#include <cstdint>
#include <vector>

#include "platform/win/window_services.h"

namespace host {

class PanelTimers {
public:
    std::uint32_t set(std::uint32_t milliseconds, platform::win::TimerProcedure procedure, void* context);
    bool kill(std::uint32_t id);
    // One frame of `seconds` has passed.
    void advance(double seconds);
    std::size_t running() const { return timers_.size(); }
    // The module is gone: none of its callbacks may run any more.
    void clear() { timers_.clear(); }

private:
    struct Timer {
        std::uint32_t id;
        double period;
        double elapsed = 0.0;
        platform::win::TimerProcedure procedure;
        void* context;
    };
    std::vector<Timer> timers_;
    std::uint32_t nextId_ = 1;
};

}  // namespace host
