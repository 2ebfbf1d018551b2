/*
 * Runs one TCP connection to a port on this machine, with waits that other threads can cut short.
 * open makes the socket, connectWithin connects it within a time limit, and then waitEvents tells
 * when sendNow or receive can move bytes. Two pipes are polled beside the socket: a byte from wake
 * is never read back, so it ends all later waits, while bytes from notify are drained and end one
 * wait. Failures leave their code in a per-thread variable that lastError returns.
 */
#include "platform/net/loopback_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace platform::net {

namespace {
// Per thread, so a sender and a receiver on different threads don't overwrite each other's code;
// it must be read on the thread whose call failed.
thread_local int lastSocketError = 0;
long fail() {
    lastSocketError = errno;
    return -1;
}
bool failed() {
    lastSocketError = errno;
    return false;
}
// One non-blocking send or receive: the bytes moved, kNothingYet when none
// could move now, -1 with the error (missing when the socket is not open).
template <typename Call>
long transferNow(int fd, int missing, Call call) {
    if (fd < 0) {
        lastSocketError = missing;
        return -1;
    }
    long n;
    do {
        n = call();
    } while (n < 0 && errno == EINTR);
    // A result of 0 passes through unchanged; from recv on a stream it means the peer has finished
    // sending.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return LoopbackSocket::kNothingYet;
    return n < 0 ? fail() : n;
}
}  // namespace

LoopbackSocket::LoopbackSocket() {
    int fds[2];
    // Non-blocking ends matter: the drain loop in waitEvents stops when the pipe is empty, and
    // notify returns at once when it is full.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        noticeRead_ = fds[0];
        noticeWrite_ = fds[1];
    }
}

LoopbackSocket::~LoopbackSocket() {
    close();
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (wakeWrite_ >= 0) ::close(wakeWrite_);
    if (noticeRead_ >= 0) ::close(noticeRead_);
    if (noticeWrite_ >= 0) ::close(noticeWrite_);
}

bool LoopbackSocket::open() {
    if (fd_ >= 0) return true;
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd_ < 0) fail();
    return fd_ >= 0;
}

bool LoopbackSocket::connectWithin(int port, int milliseconds) {
    if (fd_ < 0) {
        lastSocketError = EBADF;
        return false;
    }
    // Checked before the cast to 16 bits, which would turn 65537 into port 1.
    if (port <= 0 || port > 65535) {
        lastSocketError = ECONNREFUSED;
        return false;
    }
    // connect must return at once for the time limit to hold. The socket stays non-blocking
    // afterwards.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) != 0) return failed();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    // In both cases the connection goes on being made in the background, so its end is awaited
    // with poll instead of calling connect again.
    if (errno != EINPROGRESS && errno != EINTR) return failed();
    pollfd watch[2] = {{fd_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
    int r;
    do {
        r = ::poll(watch, wakeRead_ >= 0 ? 2 : 1, milliseconds);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return failed();
    if (!(watch[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
        lastSocketError = ETIMEDOUT;   // the time is up, or the link is stopping
        return false;
    }
    // Being writable only says the attempt has ended; SO_ERROR tells whether it succeeded.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return failed();
    if (error != 0) {
        lastSocketError = error;
        return false;
    }
    return true;
}

void LoopbackSocket::wake() {
    if (wakeWrite_ < 0) return;
    const char byte = 1;
    // The pipe stays readable once written: every later wait returns at once.
    [[maybe_unused]] const long n = ::write(wakeWrite_, &byte, 1);
}

void LoopbackSocket::notify() {
    if (noticeWrite_ < 0) return;
    const char byte = 1;
    // A full pipe already holds a notice.
    [[maybe_unused]] const long n = ::write(noticeWrite_, &byte, 1);
}

int LoopbackSocket::waitEvents(bool wantWrite, int milliseconds) {
    if (fd_ < 0) {
        lastSocketError = EBADF;
        return -1;
    }
    // poll skips entries with a negative descriptor, so a missing pipe does no harm here.
    pollfd watch[3] = {{fd_, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0},
                       {wakeRead_, POLLIN, 0},
                       {noticeRead_, POLLIN, 0}};
    const int r = ::poll(watch, 3, milliseconds);
    if (r < 0) {
        if (errno == EINTR) return 0;
        fail();
        return -1;
    }
    // Drained before any return below, or an old notice would end the next wait too.
    if (watch[2].revents & POLLIN) {
        char drain[64];
        while (::read(noticeRead_, drain, sizeof drain) > 0) {
        }
    }
    // A wake outranks socket events, and a notice alone also ends in 0, since no socket bit is
    // set.
    if (r == 0 || (watch[1].revents & POLLIN)) return 0;
    if (watch[0].revents & POLLNVAL) {
        lastSocketError = EBADF;
        return -1;
    }
    int events = 0;
    // A hang-up or error counts as readable so that the caller goes on to receive and learns of it
    // there.
    if (watch[0].revents & (POLLIN | POLLHUP | POLLERR)) events |= kReadable;
    if (watch[0].revents & (POLLOUT | POLLERR)) events |= kWritable;
    return events;
}

long LoopbackSocket::sendNow(const void* bytes, std::size_t count) {
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a SIGPIPE
    // that could end the process.
    return transferNow(fd_, ENOTCONN, [&] { return ::send(fd_, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT); });
}

long LoopbackSocket::receive(void* bytes, std::size_t count) {
    return transferNow(fd_, EBADF, [&] { return ::recv(fd_, bytes, count, MSG_DONTWAIT); });
}

void LoopbackSocket::shutdownSend() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
}

void LoopbackSocket::shutdownBoth() {
    // The descriptor stays open and keeps its number until close.
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

void LoopbackSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the socket as closed, so a second close does nothing and open can make a new one; the
    // pipes stay for it.
    fd_ = -1;
}

int LoopbackSocket::lastError() { return lastSocketError; }

}  // namespace platform::net
