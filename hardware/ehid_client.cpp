/*
 * Exchanges framed packets with a hardware server on the same machine over a loopback socket. A
 * thread of its own connects once and then repeats short passes that write queued packets and
 * split received bytes into packets. The panel timer does the module's side: it draws the MCDU,
 * sends the ECAM panel's light and handles received packets. The two sides meet in two queues,
 * each with its own lock, and in a few atomic flags. Once the link has ended it stays ended; a new
 * connection needs a new client.
 */
#include "hardware/ehid_client.h"

#include <cerrno>
#include <chrono>

#include "hardware/hardware_presence.h"
#include "hardware/rmp_hardware.h"
#include "platform/crt/trace.h"
#include "platform/win/panel_timer.h"

using platform::crt::traceMessage;
using platform::net::LoopbackSocket;

namespace {
// A drop trace is due once kDropTraceInterval has passed since the last one.
bool dropTraceDue(std::chrono::steady_clock::time_point& last) {
    // A time point still at its initial value means that nothing was traced yet, so the first drop
    // is due at once. The time moves on only when a trace is granted. Callers hold the lock of
    // their queue, which also guards the time passed in.
    const auto now = std::chrono::steady_clock::now();
    if (last != std::chrono::steady_clock::time_point{} && now - last < EhidClient::kDropTraceInterval) return false;
    last = now;
    return true;
}

// Shared by all clients and replaced as a whole; each hook is tested before it is called.
EhidMcduHooks mcduHooks;
}  // namespace

void setEhidMcduHooks(EhidMcduHooks hooks) { mcduHooks = hooks; }

// The panel timer carries its owner as an untyped pointer; startTimer passes the client itself, so
// the cast back is to the same type.
void onEhidTimer(void* client) {
    if (client) static_cast<EhidClient*>(client)->onTimer();
}

// Both early exits leave the state at Ended with neither timer nor thread started. The object can
// still be used and destroyed as usual, but sendPacket refuses everything.
EhidClient::EhidClient(int port) {
    if (!socket_.open()) {
        traceMessage("[EHID] Failed to open EHID socket");
        state_.store(State::Ended);
        return;
    }
    if (port <= 0 || port > 65535) {
        traceMessage("[EHID] Connect server socket port %d failed with %d", port, ECONNREFUSED);
        socket_.close();
        state_.store(State::Ended);
        return;
    }
    // Has to be zero before startTimer, which does nothing while an id is held.
    timerId_ = 0;
    mcduDisplay_ = nullptr;
    startTimer();
    // The connect runs on the link's thread: the module's load never waits for the server.
    thread_ = std::thread([this, port] { linkLoop(port); });
}

// The order matters: the stop request lets the thread finish, the join waits for it, and only then
// is the socket closed, so the thread never works on a closed one. Destroying a std::thread that
// is still joinable would end the whole program.
EhidClient::~EhidClient() {
    if (!stopRequested_.load()) stop();
    // The thread ends within one wait once woken; it is never killed.
    if (thread_.joinable()) thread_.join();
    socket_.close();
}

// Only queues the packet: true means accepted, not sent. A packet given while the connect is still
// under way waits in the queue until the link is up.
bool EhidClient::sendPacket(const EhidPacket& packet) {
    const std::size_t length = packet.getLength();
    if (state_.load() == State::Ended || stopRequested_.load() || length < EhidPacket::kHeaderBytes) {
        traceMessage("[EHID] Send faliled with error cond %d", state_.load() == State::Ended ? ENOTCONN : EINVAL);
        return false;
    }
    bool traceDrop = false;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(sendLock_);
        if (sends_.size() >= kSendQueueLimit) {
            // A server that stops reading loses its oldest screen update; the
            // lamps, lights and keys it has not read yet stay in order.
            auto oldest = sends_.begin();
            // Finds the first, and so the oldest, screen packet; without one the very oldest
            // packet goes. From lamp, screen, key, screen the second is erased, and the new packet
            // joins behind lamp, key, screen.
            for (auto it = sends_.begin(); it != sends_.end(); ++it) {
                if (it->getCode() == ehid_code::kMcduScreen) {
                    oldest = it;
                    break;
                }
            }
            sends_.erase(oldest);
            ++droppedSends_;
            // Traces only the start of a run of drops, and not even that if the last trace is too
            // recent. The run lasts until flushSends finds the queue empty. The text is written
            // after the lock is released, so the link's thread does not wait for it.
            traceDrop = !droppingSends_ && dropTraceDue(sendDropTraced_);
            droppingSends_ = true;
            dropped = droppedSends_;
        }
        sends_.push_back(packet);
    }
    if (traceDrop) traceMessage("[EHID] Server not reading, dropping the oldest packets (%zu so far)", dropped);
    // Comes after the push and outside the lock, so a pass it prompts finds the packet queued and
    // the lock free.
    socket_.notify();
    return true;
}

// Leaves out the packet already moved to sending_, which is why the link's thread tests both.
std::size_t EhidClient::pendingSends() const {
    std::lock_guard lock(sendLock_);
    return sends_.size();
}

std::size_t EhidClient::droppedSends() const {
    std::lock_guard lock(sendLock_);
    return droppedSends_;
}

bool EhidClient::popPacket(EhidPacket& out) {
    std::lock_guard lock(queueLock_);
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

std::size_t EhidClient::queuedPackets() const {
    std::lock_guard lock(queueLock_);
    return queue_.size();
}

// Counts arrivals, including those the full queue turned away.
std::size_t EhidClient::receivedPackets() const {
    std::lock_guard lock(queueLock_);
    return received_;
}

void EhidClient::queuePacket(const EhidPacket& packet) {
    bool traceDrop = false;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(queueLock_);
        ++received_;
        // Here the newcomer is dropped and the older packets stay, the reverse of the sending
        // side. The first packet that fits again ends the run of drops.
        if (queue_.size() >= kQueueLimit) {
            ++droppedReceives_;
            traceDrop = !dropping_ && dropTraceDue(receiveDropTraced_);
            dropping_ = true;
            dropped = droppedReceives_;
        } else {
            queue_.push_back(packet);
            dropping_ = false;
        }
    }
    if (traceDrop) traceMessage("[EHID] Receive queue full, dropping packets (%zu so far)", dropped);
}

// Handles at most one packet per call, so a burst is worked off at the timer's pace and the queue
// has to hold the rest.
void EhidClient::dispatchNextPacket() {
    EhidPacket packet;
    if (popPacket(packet)) handlePacket(packet);
}

// Runs on the timer's side, never on the link's thread. A packet whose device is not registered is
// already off the queue and is lost without a trace.
void EhidClient::handlePacket(const EhidPacket& packet) {
    const std::uint32_t code = packet.getCode();
    const std::uint32_t value = packet.getValue();
    if (code == ehid_code::kMcduKey && isMcduHardwarePresent() && mcduDisplay_ && mcduHooks.pressKey) {
        mcduHooks.pressKey(mcduDisplay_, static_cast<int>(value));
    }
    if (isEcamControlPanelHardwarePresent()) {
        if (code >= ehid_code::kEcamPanelKeyFirst && code <= ehid_code::kEcamPanelKeyLast) {
            mapEcamPanelKey(code);
        } else if (code == ehid_code::kEcamPanelUpperKnob) {
            setEwdBrightnessFromPanel(value);
        } else if (code == ehid_code::kEcamPanelLowerKnob) {
            setSdBrightnessFromPanel(value);
        }
    }
    // The mask picks the device out of the code, while the handler gets the whole code to tell the
    // device's inputs apart.
    if (isRmpHardwarePresent() && (code & ehid_code::kDeviceMask) == ehid_code::kRmpDevice) {
        handleRmpHardwareInput(code, value);
    }
}

void EhidClient::startTimer() {
    if (timerId_ == 0) timerId_ = platform::win::setPanelTimer(kTimerMilliseconds, onEhidTimer, this);
}

void EhidClient::onTimer() {
    // A connect that failed (or a connection that ended) leaves no timer running.
    if (hasEnded() && timerId_ != 0) {
        platform::win::killPanelTimer(timerId_);
        timerId_ = 0;
    }
    if (isMcduHardwarePresent() && mcduDisplay_ && mcduHooks.draw) mcduHooks.draw(mcduDisplay_);
    // Each device takes part only while it is registered.
    if (isEcamControlPanelHardwarePresent()) sendEcamPanelLight();
    dispatchNextPacket();
}

// The request is set before the wake, so the woken thread sees it and leaves its loop. It also
// makes sendPacket refuse, which fixes what remains to be flushed. The call does not wait for the
// thread; the destructor does.
void EhidClient::stop() {
    stopRequested_.store(true);
    running_.store(false);
    // The link's thread sends what is queued (bounded), then ends the stream.
    socket_.wake();
    if (timerId_ != 0) platform::win::killPanelTimer(timerId_);
    timerId_ = 0;
}

void EhidClient::linkLoop(int port) {
    running_.store(true);
    if (!socket_.connectWithin(port, kConnectTimeoutMilliseconds)) {
        traceMessage("[EHID] Connect server socket port %d failed with %d", port, LoopbackSocket::lastError());
        state_.store(State::Ended);
        running_.store(false);
        socket_.shutdownBoth();
        traceMessage("exiting EHID Thread");
        return;
    }
    state_.store(State::Connected);
    traceMessage("[EHID] EHID Thread up und running");
    // Stays true when the loop ends by a stop request, with the stream still usable for a last
    // flush. A failed pass clears it, and the flush is skipped.
    bool open = true;
    while (!stopRequested_.load()) {
        if (!linkPass()) {
            open = false;
            break;
        }
    }
    if (open) {
        // What the module queued before its stop (the RMP's blanking) still goes out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopFlushMilliseconds);
        // Sends do not block, so the loop tries again every millisecond until everything is out,
        // an error occurs or the deadline passes. The flush comes first in the condition and so
        // runs at least once.
        while (flushSends() && (!sending_.empty() || pendingSends() > 0) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Closes only the sending direction, so the server can read what was flushed and then sees
        // the end of the stream.
        socket_.shutdownSend();
    }
    state_.store(State::Ended);
    running_.store(false);
    // No reconnection: whatever ended the loop ends the connection both ways.
    if (!open) socket_.shutdownBoth();
    traceMessage("exiting EHID Thread");
}

bool EhidClient::linkPass() {
    using Clock = std::chrono::steady_clock;
    // Write readiness is asked for only when something waits to go out. An idle socket is nearly
    // always writable, so asking each time would end the wait at once and keep the thread
    // spinning.
    const bool wantWrite = !sending_.empty() || pendingSends() > 0;
    const int events = socket_.waitEvents(wantWrite, kWaitMilliseconds);
    if (events < 0) {
        traceMessage("[EHID] Client Thread select failed with %d", LoopbackSocket::lastError());
        return false;
    }
    if (wantWrite && !flushSends()) return false;
    if ((events & LoopbackSocket::kReadable) && !receive()) return false;
    // A packet begun and not finished in time leaves the stream unframed: end it.
    if (reader_.pending() > 0 && Clock::now() - partialSince_ > std::chrono::milliseconds(kPacketCompletionMilliseconds)) {
        traceMessage("Got incomplete packet. Expecting %d Bytes, got only %d", static_cast<int>(reader_.expectedLength()),
                     static_cast<int>(reader_.pending()));
        return false;
    }
    return true;
}

// Writes until the queue is empty or the socket takes no more. A new packet is fetched only when
// sending_ is empty, so a half-written packet is finished before the next begins. True means the
// link is still good, not that everything went out.
bool EhidClient::flushSends() {
    for (;;) {
        if (sending_.empty()) {
            std::lock_guard lock(sendLock_);
            if (sends_.empty()) {
                droppingSends_ = false;
                return true;
            }
            const EhidPacket& next = sends_.front();
            // Cuts the serialized bytes to the length the packet states. The copy has to come
            // before pop_front, which destroys the element that next refers to.
            sending_ = next.serialize().substr(0, next.getLength());
            sends_.pop_front();
        }
        const long n = socket_.sendNow(sending_.data(), sending_.size());
        if (n == LoopbackSocket::kNothingYet) return true;
        if (n <= 0) {
            traceMessage("[EHID] Send faliled with error cond %d", LoopbackSocket::lastError());
            return false;
        }
        // Keeps the part not yet taken: if the socket accepts 60 of 100 bytes, the other 40 are
        // tried next.
        sending_.erase(0, static_cast<std::size_t>(n));
    }
}

// Reads once per pass and queues each packet this completes. False ends the connection: the server
// closed it, the read failed or a length could not be framed.
bool EhidClient::receive() {
    using Clock = std::chrono::steady_clock;
    const auto incomplete = [this] {
        traceMessage("Got incomplete packet. Expecting %d Bytes, got only %d", static_cast<int>(reader_.expectedLength()),
                     static_cast<int>(reader_.pending()));
    };
    const long n = socket_.receive(reader_.space(), reader_.spaceSize());
    if (n == LoopbackSocket::kNothingYet) return true;
    if (n == 0) {
        if (reader_.pending() > 0) incomplete();
        return false;
    }
    if (n < 0) {
        traceMessage("EHID Thread recv data failed with %d", LoopbackSocket::lastError());
        return false;
    }
    // Has to be noted before commit adds the new bytes. Together with completed it tells whether
    // the bytes left over start a new packet: a read that finishes one packet and begins another
    // restarts the clock, while one that only adds to the same packet does not.
    const bool wasPartial = reader_.pending() > 0;
    bool completed = false;
    reader_.commit(static_cast<std::size_t>(n));
    EhidPacket packet;
    for (;;) {
        const EhidFrameReader::Next next = reader_.next(packet);
        if (next == EhidFrameReader::Next::NeedMore) break;
        if (next == EhidFrameReader::Next::BadLength) {
            traceMessage("[EHID] Packet length %d cannot be framed, connection closed",
                         static_cast<int>(reader_.expectedLength()));
            return false;
        }
        queuePacket(packet);
        completed = true;
    }
    // A packet's time runs from its first bytes, not from the last ones read.
    if (reader_.pending() > 0 && (!wasPartial || completed)) partialSince_ = Clock::now();
    return true;
}
