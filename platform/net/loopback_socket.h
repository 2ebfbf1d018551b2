#pragma once
// A TCP stream to a server on this machine (127.0.0.1), in place of the
// platform's socket layer. One thread may send while another receives; a
// send never raises a signal when the peer has gone and gives up after the
// send time-out, so a peer that stops reading cannot hold the caller.
#include <cstddef>

namespace platform::net {

class LoopbackSocket {
public:
    LoopbackSocket();
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    // Opens the socket; false (with lastError) when none can be had.
    bool open();
    // Connects to 127.0.0.1 on the port; false (with lastError) on failure.
    bool connect(int port);
    bool isOpen() const { return fd_ >= 0; }

    // Bytes sent (all or fewer), or -1 with lastError.
    long send(const void* bytes, std::size_t count);
    void setSendTimeout(int milliseconds);
    // 1 readable (or closed by the peer), 0 time-out or woken, -1 failure.
    int waitReadable(int milliseconds);
    // Ends a waitReadable now and every later one at once; safe from any thread.
    void wake();
    // Neither waits. Bytes looked at without taking them, or taken (at most
    // count): 0 when the peer closed, -1 on failure, kNothingYet when no byte waits.
    static constexpr long kNothingYet = -2;
    long peek(void* bytes, std::size_t count);
    long receive(void* bytes, std::size_t count);
    // The peer reads end of stream; receiving goes on.
    void shutdownSend();
    // Both directions end: later sends and receives fail at once.
    void shutdownBoth();
    void close();

    // The error number of this thread's last failed socket call.
    static int lastError();

private:
    int fd_ = -1;
    int wakeRead_ = -1, wakeWrite_ = -1;
    int sendTimeoutMs_ = 0;
};

}  // namespace platform::net
