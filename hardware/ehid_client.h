#pragma once
// The one connection to the local cockpit-hardware server: packets out for
// the MCDU, the ECAM control panel and the radio management panel; their key
// and knob packets in, handed to the panel thread one per 50 ms timer tick
// and routed to the device they belong to. The link's own thread connects
// (with a short time-out), sends and receives, so the panel thread never
// waits on the server: a send only queues the packet, and a server that
// stops reading loses its oldest screen updates, never the frame.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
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
    // A server on this machine answers a connect at once; one that does not
    // (its accept queue full) is given up after this.
    static constexpr int kConnectTimeoutMilliseconds = 500;
    // Packets waiting to go out; beyond them the oldest screen update goes
    // (the oldest packet when none waits).
    static constexpr std::size_t kSendQueueLimit = 256;
    // How long a stop lets the queued packets (the RMP's blanking) go out.
    static constexpr int kStopFlushMilliseconds = 200;
    // The longest a packet may take from its first bytes to its last: a peer
    // that sends one byte now and then never holds the link half open.
    static constexpr int kPacketCompletionMilliseconds = 2000;
    // A flood or a server that stops reading is traced at most once in this
    // time, with the packets dropped so far (not once a frame).
    static constexpr std::chrono::milliseconds kDropTraceInterval{1000};
    // Packets waiting for the timer; more are dropped until it catches up.
    static constexpr std::size_t kQueueLimit = 128;

    // Starts the timer and the link's thread, which connects to 127.0.0.1 on
    // the port; nothing of it waits. A port no server can have makes neither.
    explicit EhidClient(int port);
    virtual ~EhidClient();
    EhidClient(const EhidClient&) = delete;
    EhidClient& operator=(const EhidClient&) = delete;

    // Queues the packet for the link's thread, in order; false (traced) when
    // the connection failed or has ended.
    bool sendPacket(const EhidPacket& packet);
    // The oldest received packet, taken from the queue; false when none waits.
    bool popPacket(EhidPacket& out);
    // Takes one packet and routes it to the MCDU, the ECAM control panel or the RMP.
    void dispatchNextPacket();
    // Routes one packet as the dispatch does (on the panel thread).
    void handlePacket(const EhidPacket& packet);
    void startTimer();
    // The timer's tick: the MCDU draw, the ECAM panel light, one packet.
    void onTimer();
    // Module shutdown: the receive thread ends, the server reads end of stream, the timer stops.
    void stop();

    // The MCDU display that key packets and the timer's draws go to; null for none.
    void setMcduDisplay(McduDisplay* display) { mcduDisplay_ = display; }
    McduDisplay* getMcduDisplay() const { return mcduDisplay_; }

    // True once the connect succeeded and while the connection lasts.
    bool isConnected() const { return state_.load() == State::Connected; }
    // True when the connect has failed or the connection has ended.
    bool hasEnded() const { return state_.load() == State::Ended; }
    bool hasReceiveThread() const { return thread_.joinable(); }
    std::uint32_t timerId() const { return timerId_; }
    std::size_t queuedPackets() const;
    // Packets read off the connection so far, queued or dropped.
    std::size_t receivedPackets() const;
    // Packets waiting to go out, and those dropped so far because the server did not take them.
    std::size_t pendingSends() const;
    std::size_t droppedSends() const;

private:
    enum class State { Connecting, Connected, Ended };
    void linkLoop(int port);
    // One pass of the loop; false when the loop must end.
    bool linkPass();
    bool receive();
    // Sends what the socket takes now; false when the connection failed.
    bool flushSends();
    void queuePacket(const EhidPacket& packet);

    platform::net::LoopbackSocket socket_;
    std::thread thread_;
    mutable std::mutex queueLock_;
    std::atomic<bool> running_{false};
    // Holds even when stop comes before the thread has run.
    std::atomic<bool> stopRequested_{false};
    std::atomic<State> state_{State::Connecting};
    EhidFrameReader reader_;   // the link thread's alone, as are the time and the bytes below
    std::chrono::steady_clock::time_point partialSince_;
    std::string sending_;      // the packet going out, from its first byte not yet taken
    std::deque<EhidPacket> queue_;
    bool dropping_ = false;    // under the lock: a burst beyond the limit is traced once
    std::size_t received_ = 0; // under the lock, as are the two below
    std::size_t droppedReceives_ = 0;
    std::chrono::steady_clock::time_point receiveDropTraced_{};
    mutable std::mutex sendLock_;
    std::deque<EhidPacket> sends_;   // under the send lock, as are the two below
    std::size_t droppedSends_ = 0;
    bool droppingSends_ = false;
    std::chrono::steady_clock::time_point sendDropTraced_{};
    std::uint32_t timerId_ = 0;
    McduDisplay* mcduDisplay_ = nullptr;
};

// The timer callback.
void onEhidTimer(void* client);
