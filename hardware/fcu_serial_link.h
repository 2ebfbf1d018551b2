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
#include <mutex>
#include <optional>
#include <string>

#include "hardware/fcu_token_reader.h"
#include "platform/serial/serial_port.h"

class FcuSerialLink {
public:
    static constexpr std::size_t kReadBytes = FcuTokenReader::kReadBytes;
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
    // Closes the port and forgets a half-read token; only while no thread reads.
    void close();

    int port() const { return port_; }
    bool isOpen() const { return open_.load(std::memory_order_acquire); }
    // True once a read or a write found the line gone (the terminal hung up):
    // the port answers nothing more until it is closed and opened again.
    bool isLineLost() const { return lost_.load(std::memory_order_acquire); }
    // "\\.\COM<n>" for the port.
    static std::string deviceName(int port);

private:
    bool ensureOpen();

    int port_;
    Clock clock_;
    platform::serial::SerialPort serial_;
    std::atomic<bool> open_{false};
    std::atomic<bool> lost_{false};
    std::mutex openLock_;
    double nextOpenTry_ = 0.0;     // under openLock_
    bool tried_ = false;           // under openLock_
    FcuTokenReader reader_;   // the reading thread's alone
};
