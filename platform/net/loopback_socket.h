#pragma once
// A TCP stream to a server on this machine (127.0.0.1), in place of the
// platform's socket layer. One thread may send while another receives; a
// send never raises a signal when the peer has gone and never waits, so a
// peer that stops reading cannot hold the caller. A link that runs a thread
// of its own connects with a time-out and waits for reading, writing and a
// notice from another thread in one call.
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
    // Connects to 127.0.0.1 on the port; false (with lastError) on failure,
    // also when the time has passed first (a server whose accept queue is
    // full never answers) or at a wake. The socket is left non-blocking.
    bool connectWithin(int port, int milliseconds);
    bool isOpen() const { return fd_ >= 0; }

    // Ends the connect or wait under way and every later one at once; safe from any thread.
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
    // Does not wait. Bytes taken (at most count): 0 when the peer closed, -1
    // on failure, kNothingYet when no byte waits.
    static constexpr long kNothingYet = -2;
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
};

}  // namespace platform::net
