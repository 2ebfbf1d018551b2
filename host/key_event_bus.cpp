/*
 * Queues key events and hands them on one at a time: a delivery logs the event, tallies it if the
 * module sent it, then passes it to the hook and the simulation sink. Events queued by either
 * during a delivery join the same queue, so the outer loop empties it without recursion. Tallies
 * only grow; the events of an interval come from comparing a kept copy with the current tally.
 */
#include "host/key_event_bus.h"

#include <algorithm>

#include "platform/crt/trace.h"

namespace host {

namespace {
constexpr int kMaxEventsPerDelivery = 4096;
}  // namespace

void KeyEventBus::registerHook(platform::gauge::KeyEventHandler handler, void* userData) {
    hook_ = handler;
    hookData_ = userData;
}

// A handler other than the registered one changes nothing, so a late call cannot remove its
// successor.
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
        // The event that trips the bound is still in the queue: with 5000 waiting, 4096 are
        // delivered and 904 are reported as dropped.
        if (++delivered > kMaxEventsPerDelivery) {
            platform::crt::traceMessage("[HOST] key-event echo cut off, %zu events dropped", pending_.size());
            pending_.clear();
            break;
        }
        Pending event = pending_.front();
        pending_.pop_front();
        if (log_.size() < kMaxLogEntries) {
            log_.push_back({now, event.id, event.value, event.origin});
        } else if (unlisted_++ == 0) {
            platform::crt::traceMessage("[HOST] key-event log full at %zu events: later events are counted, not listed",
                                        kMaxLogEntries);
        }
        if (event.origin == EventOrigin::Module) moduleTally_.add(event.id, event.value);
        if (hook_) hook_(event.id, event.value, hookData_);
        if (sink_) sink_(event.id, event.value);
    }
    delivering_ = false;
}

// Once the pair map is full, pairs already in it keep counting; a new pair is left out and marks
// the tally incomplete. The count by id goes on regardless.
void KeyEventBus::Tally::add(std::uint32_t id, std::int32_t value) {
    ++byId[id];
    auto it = byIdValue.find({id, value});
    if (it != byIdValue.end()) {
        ++it->second;
    } else if (byIdValue.size() < kMaxPairs) {
        byIdValue.emplace(std::make_pair(id, value), 1);
    } else {
        everyValue = false;
    }
}

// With 3 sends in the earlier copy and 5 now, the count is 2. A null value asks for the id alone,
// which can always be answered.
bool KeyEventBus::Tally::since(const Tally& earlier, std::uint32_t id, const std::int32_t* value,
                               std::uint64_t* count) const {
    auto countIn = [&](const Tally& t, std::uint64_t* n) {
        *n = 0;
        if (!value) {
            auto it = t.byId.find(id);
            if (it != t.byId.end()) *n = it->second;
            return true;
        }
        auto it = t.byIdValue.find({id, *value});
        if (it != t.byIdValue.end()) *n = it->second;
        // A pair first seen once the count was full may have been sent and left out.
        return it != t.byIdValue.end() || t.everyValue;
    };
    std::uint64_t now = 0, before = 0;
    if (!countIn(*this, &now)) return false;
    countIn(earlier, &before);   // absent then and counted now: first sent since
    *count = now >= before ? now - before : 0;
    return true;
}

int KeyEventBus::countOf(std::uint32_t id) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const LoggedEvent& e) { return e.id == id; }));
}

}  // namespace host
