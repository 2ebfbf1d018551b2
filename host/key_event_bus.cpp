#include "host/key_event_bus.h"

#include <algorithm>

#include "platform/crt/trace.h"

namespace host {

namespace {
constexpr int kMaxEventsPerDelivery = 4096;
constexpr std::size_t kMaxLogEntries = 200000;
}  // namespace

void KeyEventBus::registerHook(platform::gauge::KeyEventHandler handler, void* userData) {
    hook_ = handler;
    hookData_ = userData;
}

void KeyEventBus::unregisterHook(platform::gauge::KeyEventHandler handler) {
    if (hook_ == handler) {
        hook_ = nullptr;
        hookData_ = nullptr;
    }
}

void KeyEventBus::queue(std::uint32_t id, std::int32_t value, EventOrigin origin) {
    pending_.push_back({id, value, origin});
}

void KeyEventBus::deliver(double now) {
    if (delivering_) return;   // the outer delivery picks up what the hook queued
    delivering_ = true;
    int delivered = 0;
    while (!pending_.empty()) {
        if (++delivered > kMaxEventsPerDelivery) {
            platform::crt::traceMessage("[HOST] key-event echo cut off, %zu events dropped", pending_.size());
            pending_.clear();
            break;
        }
        Pending event = pending_.front();
        pending_.pop_front();
        if (log_.size() < kMaxLogEntries) log_.push_back({now, event.id, event.value, event.origin});
        if (hook_) hook_(event.id, event.value, hookData_);
        if (sink_) sink_(event.id, event.value);
    }
    delivering_ = false;
}

int KeyEventBus::countOf(std::uint32_t id) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const LoggedEvent& e) { return e.id == id; }));
}

}  // namespace host
