#pragma once
// Key events: one hook the module registers, a queue delivered after each
// callback returns (first to the hook, then to the simulation), and a log.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/gauge/panel_services.h"

namespace host {

enum class EventOrigin { Module, Pilot, MouseArea };

struct LoggedEvent {
    double time = 0.0;
    std::uint32_t id = 0;
    std::int32_t value = 0;
    EventOrigin origin = EventOrigin::Module;
};

class KeyEventBus {
public:
    using SimulationSink = std::function<void(std::uint32_t id, std::int32_t value)>;

    void registerHook(platform::gauge::KeyEventHandler handler, void* userData);
    void unregisterHook(platform::gauge::KeyEventHandler handler);
    bool hasHook() const { return hook_ != nullptr; }

    void setSimulationSink(SimulationSink sink) { sink_ = std::move(sink); }

    void queue(std::uint32_t id, std::int32_t value, EventOrigin origin);

    // Delivers the queue in order; events sent from the hook join its end. A
    // runaway echo between hook and queue is cut off after a bound.
    void deliver(double now);

    // The events in delivery order, the first kMaxLogEntries of them: a long flight goes on
    // past it, and the tally below still counts every event.
    static constexpr std::size_t kMaxLogEntries = 200000;
    const std::vector<LoggedEvent>& log() const { return log_; }
    void clearLog() {
        log_.clear();
        unlisted_ = 0;
    }
    int countOf(std::uint32_t id) const;
    // Events delivered but not in the log because it was full.
    std::uint64_t unlisted() const { return unlisted_; }
    std::uint64_t delivered() const { return log_.size() + unlisted_; }

    // Every event the module sent, counted by id and by id and value, for as long as the host
    // runs: a point of a flight keeps a copy, and the events since are the difference. A module
    // sending ever new values fills the by-value count; what is past its bound is not counted.
    struct Tally {
        static constexpr std::size_t kMaxPairs = 250000;
        std::map<std::uint32_t, std::uint64_t> byId;
        std::map<std::pair<std::uint32_t, std::int32_t>, std::uint64_t> byIdValue;
        bool everyValue = true;   // false once a pair was left uncounted
        void add(std::uint32_t id, std::int32_t value);
        // Events of the id (and value) counted since `earlier`; false when the value's count is not kept.
        bool since(const Tally& earlier, std::uint32_t id, const std::int32_t* value, std::uint64_t* count) const;
    };
    const Tally& moduleTally() const { return moduleTally_; }

private:
    struct Pending {
        std::uint32_t id;
        std::int32_t value;
        EventOrigin origin;
    };
    platform::gauge::KeyEventHandler hook_ = nullptr;
    void* hookData_ = nullptr;
    SimulationSink sink_;
    std::deque<Pending> pending_;
    std::vector<LoggedEvent> log_;
    std::uint64_t unlisted_ = 0;
    Tally moduleTally_;
    bool delivering_ = false;
};

}  // namespace host
