#include "hardware/ehid_client.h"

#include <chrono>

#include "hardware/hardware_presence.h"
#include "hardware/rmp_hardware.h"
#include "platform/crt/trace.h"
#include "platform/win/panel_timer.h"

using platform::crt::traceMessage;
using platform::net::LoopbackSocket;

namespace {
EhidMcduHooks mcduHooks;
}  // namespace

void setEhidMcduHooks(EhidMcduHooks hooks) { mcduHooks = hooks; }

void onEhidTimer(void* client) {
    if (client) static_cast<EhidClient*>(client)->onTimer();
}

EhidClient::EhidClient(int port) {
    if (!socket_.open()) {
        traceMessage("[EHID] Failed to open EHID socket");
        return;
    }
    if (!socket_.connect(port)) {
        traceMessage("[EHID] Connect server socket port %d failed with %d", port, LoopbackSocket::lastError());
        socket_.close();
        return;
    }
    connected_ = true;
    socket_.setSendTimeout(kSendTimeoutMilliseconds);
    timerId_ = 0;
    mcduDisplay_ = nullptr;
    startTimer();
    thread_ = std::thread([this] { receiveLoop(); });
}

EhidClient::~EhidClient() {
    if (!stopRequested_.load()) stop();
    // The thread ends within one wait once woken; it is never killed.
    if (thread_.joinable()) thread_.join();
    socket_.close();
}

bool EhidClient::sendPacket(const EhidPacket& packet) {
    const std::string bytes = packet.serialize();
    const std::size_t length = packet.getLength();
    long sent = -1;
    if (length >= EhidPacket::kHeaderBytes && length <= bytes.size()) sent = socket_.send(bytes.data(), length);
    if (sent != static_cast<long>(length) || length < EhidPacket::kHeaderBytes) {
        traceMessage("[EHID] Send faliled with error cond %d", LoopbackSocket::lastError());
        return false;
    }
    return true;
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

void EhidClient::queuePacket(const EhidPacket& packet) {
    bool traceDrop = false;
    {
        std::lock_guard lock(queueLock_);
        if (queue_.size() >= kQueueLimit) {
            traceDrop = !dropping_;
            dropping_ = true;
        } else {
            queue_.push_back(packet);
            dropping_ = false;
        }
    }
    if (traceDrop) traceMessage("[EHID] Receive queue full, dropping packets");
}

void EhidClient::dispatchNextPacket() {
    EhidPacket packet;
    if (!popPacket(packet)) return;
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
    if (isRmpHardwarePresent() && (code & ehid_code::kDeviceMask) == ehid_code::kRmpDevice) {
        handleRmpHardwareInput(code, value);
    }
}

void EhidClient::startTimer() {
    if (timerId_ == 0) timerId_ = platform::win::setPanelTimer(kTimerMilliseconds, onEhidTimer, this);
}

void EhidClient::onTimer() {
    if (isMcduHardwarePresent() && mcduDisplay_ && mcduHooks.draw) mcduHooks.draw(mcduDisplay_);
    // Each device takes part only while it is registered.
    if (isEcamControlPanelHardwarePresent()) sendEcamPanelLight();
    dispatchNextPacket();
}

void EhidClient::stop() {
    stopRequested_.store(true);
    running_.store(false);
    socket_.shutdownSend();
    socket_.wake();
    if (timerId_ != 0) platform::win::killPanelTimer(timerId_);
    timerId_ = 0;
}

void EhidClient::receiveLoop() {
    running_.store(true);
    traceMessage("[EHID] EHID Thread up und running");
    do {
        if (!receivePass()) break;
    } while (!stopRequested_.load());
    running_.store(false);
    // No reconnection: whatever ended the loop ends the connection both ways.
    socket_.shutdownBoth();
    traceMessage("exiting EHID Thread");
}

bool EhidClient::receivePass() {
    using Clock = std::chrono::steady_clock;
    const auto incomplete = [this] {
        traceMessage("Got incomplete packet. Expecting %d Bytes, got only %d", static_cast<int>(reader_.expectedLength()),
                     static_cast<int>(reader_.pending()));
    };
    const int ready = socket_.waitReadable(kWaitMilliseconds);
    if (ready < 0) {
        traceMessage("[EHID] Client Thread select failed with %d", LoopbackSocket::lastError());
        return false;
    }
    if (ready == 0) {
        // A packet begun and never finished leaves the stream unframed: end it.
        if (reader_.pending() > 0 && Clock::now() - partialSince_ > std::chrono::milliseconds(kPacketCompletionMilliseconds)) {
            incomplete();
            return false;
        }
        return true;
    }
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
    }
    // The rest of a packet begun must follow within the completion time of the last bytes.
    if (reader_.pending() > 0) partialSince_ = Clock::now();
    return true;
}
