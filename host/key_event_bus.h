#pragma once
// Key events: one hook the module registers, a queue delivered after each
// callback returns (first to the hook, then to the simulation), and a log.
#include <cstdint>
#include <deque>
#include <functional>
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

    const std::vector<LoggedEvent>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    int countOf(std::uint32_t id) const;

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
    bool delivering_ = false;
};

}  // namespace host
