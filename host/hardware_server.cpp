/*
 * Serves one loopback TCP client at a time without blocking or threads. poll accepts the client,
 * gathers its bytes in pending_ and cuts them into packets by their length field; take then sorts
 * each packet by code into the screen, the windows, the lights or a general map of values. The
 * accessors only read that stored state, so they show what had arrived by the last poll, and send
 * polls first itself.
 */
#include "host/hardware_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace host {

namespace {
constexpr std::uint32_t kRmpBase = 0x30300000;
constexpr std::uint32_t kScreen = 0x31183301, kEcamLight = 0x30288101, kAcPower = 0x00089000;
constexpr std::uint32_t kLeftWindow = 0x30383001, kRightWindow = 0x30383002;
// No real packet comes near it; a longer one ends the connection.
constexpr std::size_t kLongestPacket = 0xFFFF;

// Reads a big-endian number; bytes past the end of the string count as zero.
std::uint32_t be32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | (at + i < s.size() ? static_cast<std::uint8_t>(s[at + i]) : 0u);
    return v;
}
}  // namespace

HardwareServer::HardwareServer() {
    std::memset(screen_, ' ', sizeof screen_);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) return;
    // The port stays zero, so the system picks a free one, and getsockname below reads back which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        ::close(listener_);
        // Marks the server as not listening, which also stops poll from accepting and the
        // destructor from closing the descriptor twice.
        listener_ = -1;
        return;
    }
    port_ = ntohs(a.sin_port);
}

HardwareServer::~HardwareServer() {
    if (peer_ >= 0) ::close(peer_);
    if (listener_ >= 0) ::close(listener_);
}

void HardwareServer::poll() {
    // With nobody waiting, accept4 returns -1 at once and peer_ stays unconnected. A second client
    // is not accepted while one is connected.
    if (peer_ < 0 && listener_ >= 0) peer_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer_ < 0) return;
    char buffer[8192];
    // Reads until the socket has no more to give. A negative result, as when nothing is waiting,
    // ends the loop with the connection kept.
    for (;;) {
        const long n = ::recv(peer_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            if (n == 0) {   // the module closed its side
                ::close(peer_);
                // The loop below still handles complete packets that came before the close.
                peer_ = -1;
            }
            break;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    while (pending_.size() >= 4) {
        // The length is big-endian and counts the whole packet, header included: bytes 0 and 12
        // mean 12 bytes, of which 8 are id, length and code.
        const std::size_t length = static_cast<std::uint8_t>(pending_[2]) << 8 | static_cast<std::uint8_t>(pending_[3]);
        if (length < 8 || length > kLongestPacket) {
            // Without a usable length the start of the next packet is unknown, so all pending
            // bytes are dropped. A length of 0 would also keep this loop from ever ending.
            ++refused_;
            pending_.clear();
            break;
        }
        // The rest of this packet has yet to arrive; its first part waits for a later poll.
        if (pending_.size() < length) break;
        take(pending_.substr(0, length));
        pending_.erase(0, length);
    }
}

// Polling first lets a client that has just connected receive the packet. False means no client or
// a write that did not take all 12 bytes.
bool HardwareServer::send(std::uint32_t code, std::uint32_t value) {
    poll();
    if (peer_ < 0) return false;
    const std::uint8_t bytes[12] = {0, 1, 0, 12,
                                    static_cast<std::uint8_t>(code >> 24), static_cast<std::uint8_t>(code >> 16),
                                    static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code),
                                    static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                    static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    // MSG_NOSIGNAL turns a write to a closed connection into an error result; otherwise SIGPIPE
    // could end the process.
    return ::send(peer_, bytes, sizeof bytes, MSG_NOSIGNAL) == static_cast<long>(sizeof bytes);
}

// Needs at least 8 bytes, which the length check in poll ensures.
void HardwareServer::take(const std::string& packet) {
    ++packets_;
    const std::uint32_t id = static_cast<std::uint8_t>(packet[0]) << 8 | static_cast<std::uint8_t>(packet[1]);
    const std::uint32_t code = be32(packet, 4);
    // A greeting is known by its id alone, so its code and payload are not looked at.
    if (id == 0x101) {
        ++greetings_;
        return;
    }
    // The payload is prepared both as text and as a number, and the code decides which is used.
    // Under 4 payload bytes the number is 0.
    const std::string text = packet.size() > 8 ? packet.substr(8) : std::string();
    const std::uint32_t value = packet.size() >= 12 ? be32(packet, 8) : 0;
    if (code == kScreen) {
        applyScreen(text);
    } else if (code == kLeftWindow || code == kRightWindow) {
        std::string shown(text.c_str());   // the window's text ends at its first NUL
        (code == kLeftWindow ? leftWindow_ : rightWindow_) = shown;
    } else if (code == kEcamLight) {
        ecamLight_ = static_cast<int>(value);
    } else if (code == kAcPower) {
        acPower_ = static_cast<int>(value);
    } else {
        // Lamps and light levels land here under their full code, the latest value replacing the
        // one before.
        values_[code] = static_cast<int>(value);
    }
}

// The cursor is kept between packets, so text without a position continues where the last packet
// stopped.
void HardwareServer::applyScreen(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 0) continue;
        if (c != 27) {
            // Characters outside the screen are dropped but still move the cursor; nothing wraps
            // to the next row.
            if (row_ >= 0 && row_ < kRows && column_ >= 0 && column_ < kColumns) screen_[row_][column_] = c;
            ++column_;
            continue;
        }
        // ESC "[" numbers and a final letter.
        std::size_t j = i + 1;
        if (j >= text.size() || text[j] != '[') continue;
        // Column comes first: in ESC [5;2H the semicolon makes count 1 and the trailing digits
        // make it 2, so the cursor goes to column 5, row 2, both counted from zero.
        int numbers[2] = {0, 0}, count = 0;
        bool digits = false;
        for (++j; j < text.size(); ++j) {
            const char d = text[j];
            if (d >= '0' && d <= '9') {
                if (count < 2) numbers[count] = numbers[count] * 10 + (d - '0');
                digits = true;
            } else if (d == ';') {
                ++count;
            } else {
                break;
            }
        }
        // A sequence cut off by the end of the packet is abandoned, not continued in the next.
        if (j >= text.size()) break;
        if (digits) ++count;
        const char final = text[j];
        if (final == 'H' && count == 2) {
            column_ = numbers[0];
            row_ = numbers[1];
        } else if (final == 'J' && numbers[0] == 2) {
            std::memset(screen_, ' ', sizeof screen_);
        } else if (final == 'J' && numbers[0] == 3) {
            // Blanks the bottom row only; neither form of J moves the cursor.
            std::memset(screen_[kRows - 1], ' ', kColumns);
        }
        i = j;
    }
}

std::string HardwareServer::screenRow(int row) const {
    if (row < 0 || row >= kRows) return {};
    std::string s(screen_[row], kColumns);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

int HardwareServer::lamp(std::uint32_t offset) const {
    auto it = values_.find(kRmpBase + offset);
    // -1 tells a lamp that was never sent from one that was sent 0.
    return it == values_.end() ? -1 : it->second;
}

std::string HardwareServer::window(bool left) const {
    std::string s = left ? leftWindow_ : rightWindow_;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

int HardwareServer::lightLevel(std::uint32_t offset) const { return lamp(offset); }

}  // namespace host
