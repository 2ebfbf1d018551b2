#pragma once
// A TCP stream to a server on this machine (127.0.0.1), in place of the
// platform's socket layer. One thread may send while another receives; a
// send never raises a signal when the peer has gone and gives up after the
// send time-out, so a peer that stops reading cannot hold the caller. A
// link that runs a thread of its own connects with a time-out and waits for
// reading, writing and a notice from another thread in one call.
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
    // The same, giving up after the time (a server whose accept queue is
    // full never answers) or at a wake; the socket is left non-blocking.
    bool connectWithin(int port, int milliseconds);
    bool isOpen() const { return fd_ >= 0; }

    // Bytes sent (all or fewer), or -1 with lastError.
    long send(const void* bytes, std::size_t count);
    void setSendTimeout(int milliseconds);
    // 1 readable (or closed by the peer), 0 time-out or woken, -1 failure.
    int waitReadable(int milliseconds);
    // Ends a waitReadable now and every later one at once; safe from any thread.
    void wake();
    // Ends the next (or the current) waitEvents once; safe from any thread.
    void notify();
    // Waits for the socket to read (or close) and, with wantWrite, to take
    // bytes, for a notice or the wake: a mask of kReadable and kWritable (0 on
    // a time-out, notice or wake), -1 on failure. A notice is used up.
    static constexpr int kReadable = 1, kWritable = 2;
    int waitEvents(bool wantWrite, int milliseconds);
    // Sends without waiting: bytes taken (all or fewer), kNothingYet when the
    // socket takes none now, -1 with lastError.
    long sendNow(const void* bytes, std::size_t count);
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
    int noticeRead_ = -1, noticeWrite_ = -1;
    int sendTimeoutMs_ = 0;
};

}  // namespace platform::net
