#pragma once
// The one connection to the local cockpit-hardware server: packets out for
// the MCDU, the ECAM control panel and the radio management panel; their key
// and knob packets in on a receive thread of its own, handed to the panel
// thread one per 50 ms timer tick and routed to the device they belong to.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "hardware/ehid_frame_reader.h"
#include "hardware/ehid_packet.h"
#include "platform/net/loopback_socket.h"

class McduDisplay;

// The MCDU's part, installed by the MCDU code: the timer's draw of a
// registered display (which sends its screen) and a key from the hardware.
struct EhidMcduHooks {
    void (*draw)(McduDisplay* display) = nullptr;
    void (*pressKey)(McduDisplay* display, int code) = nullptr;
};
void setEhidMcduHooks(EhidMcduHooks hooks);

class EhidClient {
public:
    static constexpr std::uint32_t kTimerMilliseconds = 50;
    static constexpr int kWaitMilliseconds = 200;
    // The longest a send may hold the panel thread when the server stops reading.
    static constexpr int kSendTimeoutMilliseconds = 200;
    // The longest the rest of a packet may take once its first bytes are in.
    static constexpr int kPacketCompletionMilliseconds = 2000;
    // Packets waiting for the timer; more are dropped until it catches up.
    static constexpr std::size_t kQueueLimit = 128;

    // Connects to 127.0.0.1 on the port and starts the timer and the receive thread.
    explicit EhidClient(int port);
    virtual ~EhidClient();
    EhidClient(const EhidClient&) = delete;
    EhidClient& operator=(const EhidClient&) = delete;

    // True when the whole packet went out.
    bool sendPacket(const EhidPacket& packet);
    // The oldest received packet, taken from the queue; false when none waits.
    bool popPacket(EhidPacket& out);
    // Takes one packet and routes it to the MCDU, the ECAM control panel or the RMP.
    void dispatchNextPacket();
    void startTimer();
    // The timer's tick: the MCDU draw, the ECAM panel light, one packet.
    void onTimer();
    // Module shutdown: the receive thread ends, the server reads end of stream, the timer stops.
    void stop();

    // The MCDU display that key packets and the timer's draws go to; null for none.
    void setMcduDisplay(McduDisplay* display) { mcduDisplay_ = display; }
    McduDisplay* getMcduDisplay() const { return mcduDisplay_; }

    bool isConnected() const { return connected_; }
    bool hasReceiveThread() const { return thread_.joinable(); }
    std::uint32_t timerId() const { return timerId_; }
    std::size_t queuedPackets() const;

private:
    void receiveLoop();
    // One pass of the loop; false when the loop must end.
    bool receivePass();
    void queuePacket(const EhidPacket& packet);

    platform::net::LoopbackSocket socket_;
    std::thread thread_;
    mutable std::mutex queueLock_;
    std::atomic<bool> running_{false};
    // Holds even when stop comes before the thread has run.
    std::atomic<bool> stopRequested_{false};
    EhidFrameReader reader_;   // the receive thread's alone, as is the time below
    std::chrono::steady_clock::time_point partialSince_;
    std::deque<EhidPacket> queue_;
    bool dropping_ = false;    // under the lock: a burst beyond the limit is traced once
    std::uint32_t timerId_ = 0;
    McduDisplay* mcduDisplay_ = nullptr;
    bool connected_ = false;
};

// The timer callback.
void onEhidTimer(void* client);
