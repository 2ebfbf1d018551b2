/*
 * Opens the port on the first write or read and carries tokens over it. Outgoing text goes to the
 * port together with its NUL, while incoming bytes pass through the token reader, which hands back
 * whole tokens. A negative result in either direction sets the lost flag, which then stays set
 * until close.
 */
#include "hardware/fcu_serial_link.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FcuSerialLink::FcuSerialLink(int port, Clock clock) : port_(port), clock_(clock ? clock : steadySeconds) {}

FcuSerialLink::~FcuSerialLink() { close(); }

std::string FcuSerialLink::deviceName(int port) {
    char name[32];
    std::snprintf(name, sizeof name, "\\\\.\\COM%d", port);
    return name;
}

bool FcuSerialLink::open() {
    std::lock_guard lock(openLock_);
    if (open_.load(std::memory_order_relaxed)) return true;
    const double now = clock_();
    // The first attempt goes through whatever the clock reads; after a failure at 10.0 the next
    // waits until 11.0.
    if (tried_ && now < nextOpenTry_) return false;
    tried_ = true;
    nextOpenTry_ = now + kOpenRetrySeconds;
    if (!serial_.open(deviceName(port_).c_str(), kReadTimeoutMs, kWriteTimeoutMs)) return false;
    open_.store(true, std::memory_order_release);
    return true;
}

bool FcuSerialLink::ensureOpen() { return isOpen() || open(); }

bool FcuSerialLink::writeToken(const char* token) {
    if (!token || !ensureOpen()) return false;
    const std::size_t length = std::strlen(token) + 1;
    const long n = serial_.write(token, length);
    if (n < 0) lost_.store(true, std::memory_order_release);
    // A short write also gives false, but without marking the line lost.
    return n == static_cast<long>(length);
}

std::optional<std::string> FcuSerialLink::readToken() {
    // Tokens left from an earlier read go out first, without touching the port.
    if (!reader_.hasToken()) {
        if (!ensureOpen()) return std::nullopt;
        const long n = serial_.read(reader_.readSpace(), kReadBytes);
        if (n < 0) lost_.store(true, std::memory_order_release);
        if (n <= 0) return std::nullopt;
        reader_.commit(static_cast<std::size_t>(n));
    }
    return reader_.next();
}

void FcuSerialLink::close() {
    std::lock_guard lock(openLock_);
    serial_.close();
    open_.store(false, std::memory_order_release);
    lost_.store(false, std::memory_order_release);
    // Lets a reopen after this close try at once.
    tried_ = false;
    reader_.reset();
}
