#pragma once
// A hardware server for the tests: listens on 127.0.0.1 (a port of the
// system's choosing), takes the module's one connection, sends it bytes and
// reads its packets back, framed by their length fields.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/ehid_packet.h"

namespace ehid_test {

class FakeEhidServer {
public:
    FakeEhidServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener_, 4) != 0) {
            return;
        }
        socklen_t n = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~FakeEhidServer() {
        closePeer();
        if (listener_ >= 0) ::close(listener_);
    }
    FakeEhidServer(const FakeEhidServer&) = delete;
    FakeEhidServer& operator=(const FakeEhidServer&) = delete;

    int port() const { return port_; }
    bool connected() const { return peer_ >= 0; }

    // Takes the connection the module made (it waits in the listen queue).
    bool accept(int timeoutMs = 2000) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) != 1) return false;
        peer_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return peer_ >= 0;
    }
    bool sendBytes(std::string_view bytes) {
        return peer_ >= 0 && ::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<long>(bytes.size());
    }
    bool sendPacket(const EhidPacket& packet) { return sendBytes(packet.serialize().substr(0, packet.getLength())); }
    // A value packet as the hardware sends its keys and knobs.
    bool sendValue(std::uint32_t code, std::uint32_t value) { return sendPacket(EhidPacket(1, code, value)); }
    void closePeer() {
        if (peer_ >= 0) ::close(peer_);
        peer_ = -1;
    }

    // The module's next packet, or none within the time (or at end of stream).
    std::optional<EhidPacket> readPacket(int timeoutMs = 2000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (pending_.size() >= 4) {
                const std::size_t length = static_cast<std::uint8_t>(pending_[2]) << 8 | static_cast<std::uint8_t>(pending_[3]);
                if (length >= 8 && pending_.size() >= length) {
                    EhidPacket p(reinterpret_cast<const std::uint8_t*>(pending_.data()), length);
                    pending_.erase(0, length);
                    return p;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !fill(static_cast<int>(left.count()))) return std::nullopt;
        }
    }
    // Every packet until the module is quiet for `quietMs`.
    std::vector<EhidPacket> readQuiet(int quietMs = 150) {
        std::vector<EhidPacket> out;
        while (auto p = readPacket(quietMs)) out.push_back(*p);
        return out;
    }
    // True when the module ended its sending side within the time.
    bool readsEndOfStream(int timeoutMs = 2000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{peer_, POLLIN, 0};
            if (::poll(&p, 1, 50) != 1) continue;
            char buf[4096];
            const long n = ::recv(peer_, buf, sizeof buf, 0);
            if (n == 0) return true;
            if (n < 0) return false;
            pending_.append(buf, static_cast<std::size_t>(n));
        }
        return false;
    }

private:
    bool fill(int timeoutMs) {
        pollfd p{peer_, POLLIN, 0};
        if (peer_ < 0 || ::poll(&p, 1, timeoutMs) != 1) return false;
        char buf[4096];
        const long n = ::recv(peer_, buf, sizeof buf, 0);
        if (n <= 0) return false;
        pending_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    int listener_ = -1, peer_ = -1, port_ = 0;
    std::string pending_;
};

// A packet's bytes as the hardware reads them.
inline std::string wire(const EhidPacket& p) { return p.serialize().substr(0, p.getLength()); }

}  // namespace ehid_test
