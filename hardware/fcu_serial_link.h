#pragma once
// The serial transport of the hardware flight control unit: one COM port,
// opened on first use with the unit's line settings, carrying ASCII tokens
// each ended by a NUL byte in both directions.
//
// Reading hands on every NUL-ended token a read brings, in order, and keeps an
// unfinished tail for the next read; a tail that grows past 40 bytes without
// its NUL is dropped. A port that cannot be opened is tried again at most once
// a second. One thread reads while another writes.
#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "platform/serial/serial_port.h"

class FcuSerialLink {
public:
    static constexpr std::size_t kBufferBytes = 60;
    static constexpr int kTailLimit = 40;          // an unfinished token longer than this is dropped
    static constexpr std::size_t kReadBytes = 20;
    static constexpr int kReadTimeoutMs = 5;
    static constexpr int kWriteTimeoutMs = 10;
    static constexpr double kOpenRetrySeconds = 1.0;
    // Monotonic seconds; the retry of a failed open waits on it.
    using Clock = double (*)();

    explicit FcuSerialLink(int port, Clock clock = nullptr);
    ~FcuSerialLink();
    FcuSerialLink(const FcuSerialLink&) = delete;
    FcuSerialLink& operator=(const FcuSerialLink&) = delete;

    // Opens and configures the port; a failed try holds the next one back for a second.
    bool open();
    // The token's characters and its NUL in one write; true only when all went out.
    bool writeToken(const char* token);
    // The next complete token, or none.
    std::optional<std::string> readToken();
    void close();

    int port() const { return port_; }
    bool isOpen() const { return open_.load(std::memory_order_acquire); }
    // "\\.\COM<n>" for the port.
    static std::string deviceName(int port);

private:
    bool ensureOpen();
    // Moves every NUL-ended token of the buffer to the ready list, the tail to the buffer's start.
    void splitTokens();

    int port_;
    Clock clock_;
    platform::serial::SerialPort serial_;
    std::atomic<bool> open_{false};
    std::mutex openLock_;
    double nextOpenTry_ = 0.0;     // under openLock_
    bool tried_ = false;           // under openLock_
    // The reader's alone.
    char buffer_[kBufferBytes] = {};
    int receivePosition_ = 0;
    std::deque<std::string> ready_;
};
